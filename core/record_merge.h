#pragma once
// Making a damaged record whole from other copies of it, member by member: the
// newest value read intact wins.
//
// A member the save holds intact is the save's. A member it lost (missing,
// cut, out of range, not a number) comes from the newest copy that holds it
// intact. A list keeps the save's intact entries and takes each entry the
// save lost, those past a cut included, from the newest copy that has it:
// entries are only ever appended, so an older copy's entry for the same index
// is still right. What no copy holds keeps what the save's reading gave (its
// fresh value, 0 for an entry), or the fresh value when there is no save.
// mergeRecord is pure (no files, no log), so it can be fuzzed on its own.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/record_text.h"

namespace tp {

// A usable reading of one copy of the record.
template <SavableRecord R>
struct RecordCopy {
  std::string name;  // the file it was read from
  const RecordParse<R>* read = nullptr;
};

template <SavableRecord R>
struct MergedRecord {
  R record;
  // For each member, where its value came from: "Posts (2) comes from
  // QBPlayerSave.json.bak".
  std::vector<std::string> origins;
  // The files the members came from, in the order save, copies.
  std::vector<std::string> sources;
  // Some member (or entry) is in no file: it took its fresh value (0).
  bool anyFresh = false;
  // What the record's own checks found on the whole (a list made up to its count).
  RecordReport checks;
};

namespace detail {

// No source: the value is the save's reading (or fresh without a save).
inline constexpr int kNoSource = -1;

inline std::string shown(bool v) {
  return v ? "true" : "false";
}
inline std::string shown(std::int32_t v) {
  return std::to_string(v);
}
inline std::string shown(const std::string& v) {
  constexpr std::size_t kShown = 24;
  return "\"" + (v.size() <= kShown ? v : v.substr(0, kShown) + "...") + "\"";
}

// "entries 0-2", "entry 3"
inline std::string entriesText(std::size_t from, std::size_t to) {
  return from == to ? "entry " + std::to_string(from) : "entries " + std::to_string(from) + "-" + std::to_string(to);
}

template <SavableRecord R>
struct MergeSources {
  const RecordCopy<R>* save;
  const std::vector<RecordCopy<R>>& copies;
  // Source k: 0 is the save, k > 0 the copy k - 1.
  const RecordCopy<R>& at(int k) const { return k == 0 ? *save : copies[static_cast<std::size_t>(k - 1)]; }
  int count() const { return 1 + static_cast<int>(copies.size()); }
  bool has(int k) const { return k > 0 || save; }
};

template <class R, class V>
void mergeMember(const RecordMember<R, V>& m, std::size_t index, const MergeSources<R>& from, MergedRecord<R>& out,
                 std::vector<int>& usedSources, bool& anyFresh) {
  const std::string member(m.name);
  const auto readOf = [&](int k) -> const MemberRead& { return from.at(k).read->members[index]; };
  const auto valueOf = [&](int k) -> const V& { return *from.at(k).read->record.*(m.field); };
  if constexpr (std::is_same_v<V, std::vector<std::int32_t>>) {
    // Each entry from the first source that holds it: the save, then the copies, newest first.
    std::vector<std::int32_t> values;
    std::vector<int> source;
    const auto holder = [&](std::size_t i) {
      for (int k = 0; k < from.count(); ++k) {
        if (!from.has(k)) continue;
        const MemberRead& r = readOf(k);
        if (i < r.entries.size() && r.entries[i]) return k;
      }
      return kNoSource;
    };
    std::size_t length = from.save ? readOf(0).entries.size() : 0;
    if (!from.save || readOf(0).cutShort) {
      for (int k = 1; k < from.count(); ++k) length = std::max(length, readOf(k).entries.size());
    }
    for (std::size_t i = 0; i < length; ++i) {
      const int k = holder(i);
      values.push_back(k == kNoSource ? 0 : valueOf(k)[i]);
      source.push_back(k);
    }
    out.record.*(m.field) = std::move(values);
    // One phrase for each run of entries from the same source.
    std::string text;
    for (std::size_t i = 0; i < source.size();) {
      std::size_t j = i;
      while (j + 1 < source.size() && source[j + 1] == source[i]) ++j;
      text += text.empty() ? " " : ", ";
      text += entriesText(i, j) +
              (source[i] == kNoSource ? " are 0 (no copy holds them)" : " from " + from.at(source[i]).name);
      if (source[i] != kNoSource) usedSources.push_back(source[i]);
      if (source[i] == kNoSource) anyFresh = true;
      i = j + 1;
    }
    if (!source.empty()) {
      out.origins.push_back(member + ":" + text);
    } else if (from.save && readOf(0).intact) {
      usedSources.push_back(0);
      out.origins.push_back(member + " (empty) comes from " + from.save->name);
    } else {
      anyFresh = true;
      out.origins.push_back(member + " is in no copy; it is empty");
    }
  } else {
    int k = kNoSource;
    for (int s = 0; s < from.count() && k == kNoSource; ++s) {
      if (from.has(s) && readOf(s).intact) k = s;
    }
    if (k != kNoSource) {
      out.record.*(m.field) = valueOf(k);
      usedSources.push_back(k);
      out.origins.push_back(member + " (" + shown(valueOf(k)) + ") comes from " + from.at(k).name);
      return;
    }
    anyFresh = true;
    if (from.save) {
      out.record.*(m.field) = valueOf(0);
      out.origins.push_back(member + " is in no copy; it keeps " + shown(valueOf(0)) + " as " + from.save->name +
                            " was read");
    } else {
      out.origins.push_back(member + " is in no copy; it takes its fresh value");
    }
  }
}

}  // namespace detail

// The record made from `save` (null when the save gives none) and its copies,
// newest first.
template <SavableRecord R>
MergedRecord<R> mergeRecord(const RecordCopy<R>* save, const std::vector<RecordCopy<R>>& copies) {
  MergedRecord<R> out;
  const detail::MergeSources<R> from{save, copies};
  std::vector<int> used;
  bool anyFresh = false;
  std::size_t k = 0;
  std::apply([&](const auto&... m) { (detail::mergeMember(m, k++, from, out, used, anyFresh), ...); }, R::members());
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  for (const int k : used) out.sources.push_back(from.at(k).name);
  out.anyFresh = anyFresh;
  if constexpr (CheckedRecord<R>) R::checkRead(out.record, out.checks);
  return out;
}

}  // namespace tp
