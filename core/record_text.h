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
// the record is left out, a text cut short is read up to its last whole member,
// and a value that cannot be read (1e400, NaN, a wrong type) costs its member
// alone, or its entry alone in a list. A record type may check its values once
// read (`static void checkRead(R&, RecordReport&)`). parseRecordText is pure (no
// files, no log), so it can be fuzzed on its own.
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

template <class R>
struct RecordParse : RecordReport {
  std::optional<R> record;  // empty when nothing of the record can be read: the text is damaged
  std::string damage;       // what is wrong with a damaged text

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

namespace detail {

// Mends what keeps a strict JSON reader from a text without touching its
// structure: bytes that are not UTF-8 and escaped lone surrogates become U+FFFD,
// raw control characters inside texts are escaped. Each kind of mend adds one
// line to `repairs`; a valid JSON text comes back unchanged.
std::string mendText(std::string_view text, std::vector<std::string>& repairs);

enum class ValueKind { Object, Array, Text, Scalar };

// One value as it stands in the text; a scalar is a number, true, false, null
// or an unreadable word (NaN).
struct ScannedValue {
  ValueKind kind = ValueKind::Scalar;
  std::string_view text;
};

struct ScannedMember {
  std::string name;  // decoded; empty when the name itself cannot be read
  ScannedValue value;
};

// The members of the object a text starts with, found without reading their
// values, so that one bad value or a cut costs no other member.
struct ScannedObject {
  std::string notAnObject;             // set when the text does not start with an object: what it is
  std::vector<ScannedMember> members;  // the whole members, in the text's order
  bool complete = false;               // the object's closing brace was reached
  bool endOfText = false;              // not complete because the text ends (else: unreadable text)
  std::size_t trailingBytes = 0;       // bytes after the object that are not blanks
};

ScannedObject scanObject(std::string_view text);
// The entries of a whole array value.
std::vector<ScannedValue> scanArray(std::string_view arrayText);
// Reads a scalar or a text with the JSON parser. On failure returns a discarded
// value and says why ("is outside every number range (1e400)").
Json parseValue(const ScannedValue& value, std::string& problem);

bool readValue(const ScannedValue& v, bool& out, std::string& problem);
bool readValue(const ScannedValue& v, std::int32_t& out, std::string& problem);
bool readValue(const ScannedValue& v, std::string& out, std::string& problem);
// A list whose bad entries take 0, each listed in `entries` (index, problem).
bool readValue(const ScannedValue& v, std::vector<std::int32_t>& out, std::string& problem,
               std::vector<std::pair<int, std::string>>& entries);

template <class R, class V>
void readMember(const ScannedObject& object, const RecordMember<R, V>& m, R& record, RecordReport& report,
                int& membersRead) {
  static_assert(std::is_same_v<V, bool> || std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::string> ||
                    std::is_same_v<V, std::vector<std::int32_t>>,
                "record fields are booleans, 32-bit integers, texts or lists of 32-bit integers");
  // The last of members with the same name counts, as in a JSON object.
  const ScannedMember* found = nullptr;
  for (const ScannedMember& s : object.members) {
    if (s.name == m.name) found = &s;
  }
  if (!found) {
    report.fallbacks.push_back({std::string(m.name), -1, "is missing", {}});
    return;
  }
  V value{};
  std::string problem;
  bool ok = false;
  if constexpr (std::is_same_v<V, std::vector<std::int32_t>>) {
    std::vector<std::pair<int, std::string>> entries;
    ok = readValue(found->value, value, problem, entries);
    for (auto& [index, why] : entries) report.fallbacks.push_back({std::string(m.name), index, std::move(why), {}});
  } else {
    ok = readValue(found->value, value, problem);
  }
  if (ok) {
    record.*(m.field) = std::move(value);
    ++membersRead;
  } else {
    report.fallbacks.push_back({std::string(m.name), -1, std::move(problem), {}});
  }
}

// The repair lines of a scan that stopped before the object's end, and of text after it.
std::string describeCut(const ScannedObject& object);
std::string describeTrailing(const ScannedObject& object);
bool isBlank(std::string_view text);

}  // namespace detail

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
  const std::string mended = detail::mendText(text, out.repairs);
  const detail::ScannedObject object = detail::scanObject(mended);
  if (!object.notAnObject.empty()) return damaged(object.notAnObject);
  R record{};
  int membersRead = 0;
  std::apply([&](const auto&... m) { (detail::readMember(object, m, record, out, membersRead), ...); }, R::members());
  if (membersRead == 0) return damaged("no member of the record can be read");
  if (!object.complete) out.repairs.push_back(detail::describeCut(object));
  if (object.trailingBytes > 0) out.repairs.push_back(detail::describeTrailing(object));
  if constexpr (CheckedRecord<R>) R::checkRead(record, out);
  out.record = std::move(record);
  return out;
}

}  // namespace tp
