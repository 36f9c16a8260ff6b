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
// parseRecordText is pure (no files, no log), so it can be fuzzed on its own.
//
// [SECTION] field lists   [SECTION] writing   [SECTION] reading

#include <algorithm>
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
concept SaveRecord = std::default_initializable<R> && requires {
  R::members();
};

// A save file nested deeper than this is damaged: the game's records are two levels deep.
inline constexpr int kMaxRecordDepth = 64;

// One field that took its fresh value while reading, and why.
struct MemberFallback {
  std::string member;
  std::string problem;  // "is missing", "is outside the 32-bit range", ...
};

template <class R>
struct RecordParse {
  std::optional<R> record;  // empty when the text is not a JSON object: it is damaged
  std::string damage;       // what is wrong with a damaged text
  std::vector<MemberFallback> fallbacks;
};

// [SECTION] writing

template <SaveRecord R>
Json recordToJson(const R& record) {
  Json out = Json::object();
  std::apply([&](const auto&... m) { ((out[std::string(m.name)] = record.*(m.field)), ...); }, R::members());
  return out;
}

// The save layout: braces on their own lines, one member per line, four blanks.
// Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
template <SaveRecord R>
std::string recordToText(const R& record) {
  return recordToJson(record).dump(4, ' ', false, Json::error_handler_t::replace);
}

// [SECTION] reading

namespace detail {

// Deepest nesting of objects and arrays; stops counting past `limit`.
inline int jsonNesting(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

inline bool readValue(const Json& j, bool& out, std::string& problem) {
  if (!j.is_boolean()) {
    problem = "is not true or false";
    return false;
  }
  out = j.get<bool>();
  return true;
}

// Whole numbers in the 32-bit range only; nothing is cut to fit.
inline bool readValue(const Json& j, std::int32_t& out, std::string& problem) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) {
      problem = "is outside the 32-bit range";
      return false;
    }
    out = static_cast<std::int32_t>(j.get<std::uint64_t>());
    return true;
  }
  if (j.is_number_integer()) {
    const std::int64_t v = j.get<std::int64_t>();
    if (v < lo || v > hi) {
      problem = "is outside the 32-bit range";
      return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
  }
  if (j.is_number_float()) {
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::trunc(v) != v) {
      problem = "is not a whole number";
      return false;
    }
    if (v < static_cast<double>(lo) || v > static_cast<double>(hi)) {
      problem = "is outside the 32-bit range";
      return false;
    }
    out = static_cast<std::int32_t>(v);
    return true;
  }
  problem = "is not a number";
  return false;
}

inline bool readValue(const Json& j, std::string& out, std::string& problem) {
  if (!j.is_string()) {
    problem = "is not a text";
    return false;
  }
  out = j.get<std::string>();
  return true;
}

inline bool readValue(const Json& j, std::vector<std::int32_t>& out, std::string& problem) {
  if (!j.is_array()) {
    problem = "is not a list";
    return false;
  }
  std::vector<std::int32_t> values;
  values.reserve(j.size());
  for (size_t i = 0; i < j.size(); ++i) {
    std::int32_t v = 0;
    std::string why;
    if (!readValue(j[i], v, why)) {
      problem = "has an entry " + std::to_string(i) + " that " + why;
      return false;
    }
    values.push_back(v);
  }
  out = std::move(values);
  return true;
}

template <class R, class V>
void readMember(const Json& object, const RecordMember<R, V>& m, R& record, std::vector<MemberFallback>& fallbacks) {
  static_assert(std::is_same_v<V, bool> || std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::string> ||
                    std::is_same_v<V, std::vector<std::int32_t>>,
                "record fields are booleans, 32-bit integers, texts or lists of 32-bit integers");
  const auto it = object.find(std::string(m.name));
  if (it == object.end()) {
    fallbacks.push_back({std::string(m.name), "is missing"});
    return;
  }
  V value{};
  std::string problem;
  if (readValue(*it, value, problem)) {
    record.*(m.field) = std::move(value);
  } else {
    fallbacks.push_back({std::string(m.name), std::move(problem)});
  }
}

}  // namespace detail

// Reads a record from its text. A text that is not a JSON object is damaged (no
// record). In an object, every field that is missing, of the wrong type or out of
// range keeps its fresh value and is listed in `fallbacks`; unknown members are
// ignored. Never throws for any text.
template <SaveRecord R>
RecordParse<R> parseRecordText(std::string_view text) {
  RecordParse<R> out;
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    out.damage = "it is empty";
    return out;
  }
  if (detail::jsonNesting(text, kMaxRecordDepth) > kMaxRecordDepth) {
    out.damage = "it is nested deeper than " + std::to_string(kMaxRecordDepth) + " levels";
    return out;
  }
  const Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    out.damage = "it is not JSON";
    return out;
  }
  if (!parsed.is_object()) {
    out.damage = std::string("it is not a JSON object but ") + parsed.type_name();
    return out;
  }
  R record{};
  std::apply([&](const auto&... m) { (detail::readMember(parsed, m, record, out.fallbacks), ...); }, R::members());
  out.record = std::move(record);
  return out;
}

}  // namespace tp
