#pragma once
// The text form of a saved record: a JSON object with one member per field,
// pretty-printed with four blanks. A record type lists its fields once:
//
//   struct Settings {
//     bool music = true;
//     static constexpr auto members() { return std::make_tuple(recordMember("music", &Settings::music)); }
//   };
//
// Fields are booleans, 32-bit integers, texts or lists of 32-bit integers.
//
// Reading is lenient, so one bad byte never costs the player the whole record:
// bytes that are not UTF-8 and lone surrogate escapes become U+FFFD, text after
// the record is left out, a text cut short is read up to its last whole member
// (a list up to its last whole entry), reading goes on at the next member after
// text it cannot read, and a value that cannot be read (1e400, NaN, a wrong
// type) costs its member alone, or its entry alone in a list. Of a member given
// twice, the last readable value counts. Lists keep at most kMaxListEntries
// entries. A record type may check its values once read (`static void
// checkRead(R&, RecordReport&)`). Every read says, member by member, what it
// holds intact (MemberRead), so that a damaged save can be made whole from its
// copies. parseRecordText is pure (no files, no log), so it can be fuzzed on its
// own.
//
// [SECTION] field lists   [SECTION] what a read found   [SECTION] writing
// [SECTION] reading

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace tp {

using Json = nlohmann::ordered_json;

// [SECTION] field lists

template <class R, class V>
struct RecordMember {
  std::string_view name;
  V R::*field;
};

template <class R, class V>
constexpr RecordMember<R, V> recordMember(std::string_view name, V R::*field) {
  return {name, field};
}

template <class R>
concept SavableRecord = std::default_initializable<R> && requires {
  R::members();
};

// [SECTION] what a read found

// A member, or one entry of a list member, that lost the value the file gave it.
struct MemberFallback {
  std::string member;
  int entry = -1;       // the list entry; -1 for the whole member
  std::string problem;  // "is missing", "is outside the 32-bit range", ...
  std::string outcome;  // what it holds instead; empty: its fresh value (an entry: 0)

  // "LikeScore entry 1 is outside the 32-bit range; it takes 0"
  std::string describe() const;
};

struct RecordReport {
  // What was mended in the text before its members were read.
  std::vector<std::string> repairs;
  // Values of the file that were replaced.
  std::vector<MemberFallback> fallbacks;
  // Things worth a log line that lose nothing of the file (a list made up to its count).
  std::vector<std::string> notes;
};

// What a text holds of one member, for making a damaged record whole from
// other copies of it.
struct MemberRead {
  // The value was read whole and sound: nothing of it was cut, mended, out of
  // range or refused by the record's own checks.
  bool intact = false;
  // A list: one flag for each whole entry read, true where the entry holds its
  // value (a bad entry reads as 0 and is false). `cutShort` when the list's end
  // was lost (cut, broken off, or the whole list missing or unreadable), so
  // that entries past these may have been there.
  std::vector<bool> entries;
  bool cutShort = false;
};

template <class R>
struct RecordParse : RecordReport {
  std::optional<R> record;  // empty when nothing of the record can be read: the text is damaged
  std::string damage;       // what is wrong with a damaged text
  // One for each member, in the order of R::members().
  std::vector<MemberRead> members;

  // The record reads as written: nothing was mended or replaced.
  bool clean() const { return record && repairs.empty() && fallbacks.empty(); }
};

// A record type that checks the values it was read with, for rules the types
// alone cannot hold (a count that must not be negative, ...).
template <class R>
concept CheckedRecord = requires(R& record, RecordReport& report) {
  R::checkRead(record, report);
};

// [SECTION] writing

template <SavableRecord R>
Json recordToJson(const R& record) {
  Json out = Json::object();
  std::apply([&](const auto&... m) { ((out[std::string(m.name)] = record.*(m.field)), ...); }, R::members());
  return out;
}

// The save layout: braces on their own lines, one member per line, four blanks.
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
template <SavableRecord R>
std::string recordToText(const R& record) {
  return recordToJson(record).dump(4, ' ', false, Json::error_handler_t::replace);
}

// [SECTION] reading

// A list read from a text keeps at most this many entries. The largest save the
// game writes stays far inside the reader's limit on a file's size
// (SaveFile::kMaxBytes): two full lists of the widest numbers take about 42 MB.
inline constexpr std::size_t kMaxListEntries = 1'000'000;

namespace detail {

// Where a text was mended: offsets into the mended text, rising.
using MendedAt = std::vector<std::size_t>;

// Mends what keeps a strict JSON reader from a text without touching its
// structure: bytes that are not UTF-8 and escaped lone surrogates become U+FFFD,
// raw control characters inside texts are escaped (not tabs and line breaks,
// which are blanks between values: a damaged quote must not turn the record's
// line breaks into escapes). Each kind of mend adds one line to `repairs`, and
// every mend its offset to `mendedAt`; a valid JSON text comes back unchanged.
std::string mendText(std::string_view text, std::vector<std::string>& repairs, MendedAt* mendedAt = nullptr);

enum class ValueKind { Object, Array, Text, Scalar };

// One value as it stands in the text; a scalar is a number, true, false, null
// or an unreadable word (NaN).
struct ScannedValue {
  ValueKind kind = ValueKind::Scalar;
  std::string_view text;
  // An array whose end was lost: the text was cut or broken inside it, and
  // `text` runs from its opening bracket to that point.
  bool partial = false;
  // A member's number, word or text that something other than a blank, a
  // comma or the closing brace follows: damage may have taken part of it.
  bool endsBadly = false;
};

struct ScannedMember {
  std::string name;  // decoded; empty when the name itself cannot be read
  ScannedValue value;
};

// Text that could not be read between two members; reading went on after it.
struct ScanGap {
  std::string after;      // the member before it; empty at the record's start
  std::string resumesAt;  // the member reading went on with
};

// The members of the object a text starts with, found without reading their
// values, so that one bad value, one bad byte between members or a cut costs
// no other member.
struct ScannedObject {
  std::string notAnObject;             // set when the text holds no object: what it is
  std::string lostStart;               // set when members follow a damaged start: what it is
  std::vector<ScannedMember> members;  // the whole members, in the text's order
  std::vector<ScanGap> gaps;
  bool complete = false;          // the object's closing brace was reached
  bool endOfText = false;         // not complete because the text ends (else: unreadable text)
  std::size_t trailingBytes = 0;  // bytes after the object that are not blanks
};

ScannedObject scanObject(std::string_view text);

// The entries of an array value: all of them when it is whole, the whole ones
// when it is partial (an entry is whole when something other than its own
// characters follows it). Entries past `limit` are not kept.
struct ScannedList {
  std::vector<ScannedValue> entries;
  bool overLimit = false;  // there were more than `limit`
};
ScannedList scanArray(const ScannedValue& array, std::size_t limit = kMaxListEntries);
// Reads a scalar or a text with the JSON parser. On failure returns a discarded
// value and says why ("is outside every number range (1e400)").
Json parseValue(const ScannedValue& value, std::string& problem);

bool readValue(const ScannedValue& v, bool& out, std::string& problem);
bool readValue(const ScannedValue& v, std::int32_t& out, std::string& problem);
bool readValue(const ScannedValue& v, std::string& out, std::string& problem);

// A list read from its array: bad entries take 0, each listed in `badEntries`.
struct ListRead {
  std::vector<std::int32_t> values;
  std::vector<bool> held;  // per entry: read as written
  std::vector<std::pair<int, std::string>> badEntries;
  bool overLimit = false;
};
bool readValue(const ScannedValue& v, ListRead& out, std::string& problem, const MendedAt& mendedAt,
               std::string_view mended);

// Whether a mend lies inside `part`, a piece of the mended text `whole`.
bool wasMended(const MendedAt& mendedAt, std::string_view whole, std::string_view part);

// The repair lines of a scan: a lost start, gaps, a stop before the object's
// end, and text after it.
std::string describeLostStart(const ScannedObject& object);
std::string describeGap(const ScanGap& gap);
std::string describeCut(const ScannedObject& object);
std::string describeTrailing(const ScannedObject& object);
std::string describeGiven(std::string_view member, int times);
bool isBlank(std::string_view text);

// One reading of a member's value: what it gives and how sound it is.
template <class V>
struct MemberAttempt {
  V value{};
  MemberRead read;
  std::string problem;                                  // when unreadable
  std::vector<std::pair<int, std::string>> badEntries;  // a list's
  bool overLimit = false;
  bool partial = false;
  bool ok = false;
  // Readable and whole beats readable with losses beats unreadable.
  int rank() const { return !ok ? 0 : read.intact ? 2 : 1; }
};

template <class V>
MemberAttempt<V> attemptMember(const ScannedValue& v, const MendedAt& mendedAt, std::string_view mended) {
  MemberAttempt<V> a;
  if constexpr (std::is_same_v<V, std::vector<std::int32_t>>) {
    ListRead list;
    a.ok = readValue(v, list, a.problem, mendedAt, mended);
    a.read.cutShort = !a.ok || v.partial;
    if (a.ok) {
      a.value = std::move(list.values);
      a.read.entries = std::move(list.held);
      a.badEntries = std::move(list.badEntries);
      a.overLimit = list.overLimit;
      a.partial = v.partial;
      a.read.intact = !v.partial && !list.overLimit && a.badEntries.empty();
    }
  } else if (v.endsBadly) {
    a.problem = "runs into damaged text (" + std::string(v.text.substr(0, 24)) + ")";
  } else {
    a.ok = readValue(v, a.value, a.problem);
    // A mended value is read, but it is not what was written.
    a.read.intact = a.ok && !wasMended(mendedAt, mended, v.text);
  }
  return a;
}

template <class R, class V>
void readMember(const ScannedObject& object, const RecordMember<R, V>& m, R& record, RecordReport& report,
                MemberRead& read, int& membersRead, const MendedAt& mendedAt, std::string_view mended) {
  static_assert(std::is_same_v<V, bool> || std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::string> ||
                    std::is_same_v<V, std::vector<std::int32_t>>,
                "record fields are booleans, 32-bit integers, texts or lists of 32-bit integers");
  constexpr bool kList = std::is_same_v<V, std::vector<std::int32_t>>;
  // Of a member given more than once, the best reading counts, the last of
  // equals (as in a JSON object): a readable value beats an unreadable one.
  std::optional<MemberAttempt<V>> best;
  int given = 0;
  for (const ScannedMember& s : object.members) {
    if (s.name != m.name) continue;
    ++given;
    MemberAttempt<V> attempt = attemptMember<V>(s.value, mendedAt, mended);
    if (!best || attempt.rank() >= best->rank()) best = std::move(attempt);
  }
  if (!best) {
    read.cutShort = kList;
    report.fallbacks.push_back({std::string(m.name), -1, "is missing", {}});
    return;
  }
  if (given > 1) {
    report.repairs.push_back(describeGiven(m.name, given));
  }
  read = best->read;
  if (!best->ok) {
    report.fallbacks.push_back({std::string(m.name), -1, std::move(best->problem), {}});
    return;
  }
  if constexpr (kList) {
    for (auto& [index, why] : best->badEntries) report.fallbacks.push_back({std::string(m.name), index, why, {}});
    const std::size_t kept = best->value.size();
    if (best->partial) {
      report.fallbacks.push_back(
          {std::string(m.name), -1, "is cut short",
           "it keeps its " + std::to_string(kept) + (kept == 1 ? " whole entry" : " whole entries")});
    }
    if (best->overLimit) {
      report.fallbacks.push_back({std::string(m.name), -1,
                                  "has more than " + std::to_string(kMaxListEntries) + " entries",
                                  "it keeps its first " + std::to_string(kMaxListEntries)});
    }
  }
  record.*(m.field) = std::move(best->value);
  ++membersRead;
}

}  // namespace detail

// The index of a member in R::members(), or -1.
template <SavableRecord R>
int memberIndex(std::string_view name) {
  int index = -1;
  int k = 0;
  const auto visit = [&](std::string_view memberName) {
    if (index < 0 && memberName == name) index = k;
    ++k;
  };
  std::apply([&](const auto&... m) { (visit(m.name), ...); }, R::members());
  return index;
}

template <SavableRecord R>
constexpr std::size_t memberCount() {
  return std::tuple_size_v<decltype(R::members())>;
}

// Reads a record from its text. A text from which no member of the record can
// be read (empty, not an object, ...) is damaged: no record. Otherwise every
// member that is missing, of the wrong type or out of range keeps its fresh
// value and is listed in `fallbacks`, and what was mended is listed in
// `repairs`; unknown members are ignored. Never throws for any text.
template <SavableRecord R>
RecordParse<R> parseRecordText(std::string_view text) {
  RecordParse<R> out;
  const auto damaged = [](std::string why) {
    RecordParse<R> d;
    d.damage = std::move(why);
    return d;
  };
  if (detail::isBlank(text)) return damaged("it is empty");
  detail::MendedAt mendedAt;
  const std::string mended = detail::mendText(text, out.repairs, &mendedAt);
  const detail::ScannedObject object = detail::scanObject(mended);
  if (!object.notAnObject.empty()) return damaged(object.notAnObject);
  R record{};
  int membersRead = 0;
  out.members.resize(memberCount<R>());
  std::size_t k = 0;
  std::apply(
      [&](const auto&... m) {
        (detail::readMember(object, m, record, out, out.members[k++], membersRead, mendedAt, mended), ...);
      },
      R::members());
  if (membersRead == 0) return damaged("no member of the record can be read");
  if (!object.lostStart.empty()) out.repairs.push_back(detail::describeLostStart(object));
  for (const detail::ScanGap& gap : object.gaps) out.repairs.push_back(detail::describeGap(gap));
  if (!object.complete) out.repairs.push_back(detail::describeCut(object));
  if (object.trailingBytes > 0) out.repairs.push_back(detail::describeTrailing(object));
  if constexpr (CheckedRecord<R>) {
    // A value the record's checks refuse or change is not intact.
    const std::size_t before = out.fallbacks.size();
    R::checkRead(record, out);
    for (std::size_t i = before; i < out.fallbacks.size(); ++i) {
      const int index = memberIndex<R>(out.fallbacks[i].member);
      if (index >= 0 && out.fallbacks[i].entry < 0) out.members[static_cast<std::size_t>(index)].intact = false;
    }
  }
  out.record = std::move(record);
  return out;
}

// The record of a reading with its lists as the text gave them: only the
// entries read, none added by the record's own checks.
template <SavableRecord R>
R asWritten(const RecordParse<R>& parsed) {
  R out = parsed.record.value_or(R{});
  std::size_t k = 0;
  const auto trim = [&](const auto& m) {
    using V = std::remove_cvref_t<decltype(out.*(m.field))>;
    if constexpr (std::is_same_v<V, std::vector<std::int32_t>>) {
      auto& list = out.*(m.field);
      const std::size_t read = k < parsed.members.size() ? parsed.members[k].entries.size() : list.size();
      if (list.size() > read) list.resize(read);
    }
    ++k;
  };
  std::apply([&](const auto&... m) { (trim(m), ...); }, R::members());
  return out;
}

}  // namespace tp
