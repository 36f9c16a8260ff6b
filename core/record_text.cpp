#include "core/record_text.h"

#include <algorithm>
#include <cctype>

// [SECTION] mending the text   [SECTION] scanning   [SECTION] values

namespace tp {

std::string MemberFallback::describe() const {
  std::string out = member;
  // Entry 0 is a real list index, so only a negative entry stands for the whole member.
  if (entry >= 0) out += " entry " + std::to_string(entry);
  out += " " + problem + "; ";
  // An outcome set by whoever made the fallback replaces the standard ending.
  if (!outcome.empty()) return out + outcome;
  return out + (entry >= 0 ? "it takes 0" : "it takes its fresh value");
}

namespace detail {

namespace {

// Exactly the four blanks JSON allows between tokens. std::isspace would also take a vertical tab
// or form feed, which the parser refuses.
bool isBlankByte(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Shown in a log line: the start of a value that cannot be read.
std::string excerpt(std::string_view text) {
  // Counted in bytes: a value of 24 is shown whole, one of 25 as its first 24 and three dots.
  constexpr std::size_t kShown = 24;
  if (text.size() <= kShown) return std::string(text);
  return std::string(text.substr(0, kShown)) + "...";
}

}  // namespace

// True for an empty text as well, which lets parseRecordText answer "it is empty" before anything
// is mended.
bool isBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), isBlankByte);
}

// [SECTION] mending the text

namespace {

// The length of the well-formed UTF-8 sequence at s[i], or 0 with `bad` set to
// the length of its longest ill-formed start (one U+FFFD replaces it).
std::size_t wellFormedUtf8(std::string_view s, std::size_t i, std::size_t& bad) {
  // Past the end this gives -1, which is below every `lo`, so a sequence cut off by the end of the
  // text fails the range check without being read out of bounds.
  const auto at = [&](std::size_t k) { return k < s.size() ? static_cast<int>(static_cast<unsigned char>(s[k])) : -1; };
  const int b0 = at(i);
  // `need` counts the bytes after the first. `lo` and `hi` bound the second byte only, where
  // overlong forms, surrogates and too large values show themselves.
  int need = 0;
  int lo = 0x80;
  int hi = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII; they end in
  // the last branch.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 == 0xE0) {
    need = 2, lo = 0xA0;  // shorter forms are overlong
  } else if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) {
    need = 2;
  } else if (b0 == 0xED) {
    need = 2, hi = 0x9F;  // no surrogates
  } else if (b0 == 0xF0) {
    need = 3, lo = 0x90;
  } else if (b0 >= 0xF1 && b0 <= 0xF3) {
    need = 3;
  } else if (b0 == 0xF4) {
    need = 3, hi = 0x8F;  // nothing past U+10FFFF
  } else {
    // A stray continuation byte or a byte that can start nothing is replaced alone.
    bad = 1;
    return 0;
  }
  for (int k = 1; k <= need; ++k) {
    const int b = at(i + static_cast<std::size_t>(k));
    if (b < lo || b > hi) {
      // The failing byte is not part of the bad start, so it is looked at again as a start of its
      // own. E2 82 41 fails at k = 2: two bytes become one U+FFFD and the 'A' survives.
      bad = static_cast<std::size_t>(k);
      return 0;
    }
    lo = 0x80, hi = 0xBF;
  }
  return static_cast<std::size_t>(need) + 1;
}

// The value of four hex digits at s[i], or -1.
int hex4(std::string_view s, std::size_t i) {
  // A cut or malformed escape gives -1, which mendText sees as neither a high nor a low surrogate.
  // It is copied as it stands and the parser then refuses that one value.
  if (i + 4 > s.size()) return -1;
  int v = 0;
  for (std::size_t k = i; k < i + 4; ++k) {
    const char c = s[k];
    int d = -1;
    if (c >= '0' && c <= '9') d = c - '0';
    if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

// Adds one line for each kind of mend however often it happened, and none for a count of zero.
// `many` starts with a blank because it follows the number.
void addRepair(std::vector<std::string>& repairs, std::size_t count, const char* one, const char* many) {
  if (count == 1) repairs.push_back(one);
  if (count > 1) repairs.push_back(std::to_string(count) + many);
}

}  // namespace

std::string mendText(std::string_view text, std::vector<std::string>& repairs, MendedAt* mendedAt) {
  std::string out;
  const auto mendHere = [&out, mendedAt] {
    if (mendedAt) mendedAt->push_back(out.size());
  };
  out.reserve(text.size());
  std::size_t badUtf8 = 0;
  std::size_t loneSurrogates = 0;
  std::size_t controls = 0;
  bool inText = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      std::size_t bad = 0;
      if (const std::size_t n = wellFormedUtf8(text, i, bad)) {
        out.append(text.substr(i, n));
        i += n;
      } else {
        mendHere();
        out += "\xEF\xBF\xBD";
        ++badUtf8;
        i += bad;
      }
      continue;
    }
    // Tabs and line breaks stay as they are: outside a text they are blanks,
    // and a text holding one raw cannot be read anyway.
    if (!inText || (c != '\\' && (c >= 0x20 || isBlankByte(static_cast<char>(c))))) {
      if (c == '"') inText = !inText;
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      mendHere();
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
      ++controls;
      ++i;
      continue;
    }
    // An escape inside a text. A surrogate escape must be a high one followed
    // by a low one; anything else becomes U+FFFD.
    if (i + 1 < text.size() && text[i + 1] == 'u') {
      const int cp = hex4(text, i + 2);
      const bool high = cp >= 0xD800 && cp <= 0xDBFF;
      const bool low = cp >= 0xDC00 && cp <= 0xDFFF;
      if (high) {
        const bool pairEscape = i + 7 < text.size() && text[i + 6] == '\\' && text[i + 7] == 'u';
        const int next = pairEscape ? hex4(text, i + 8) : -1;
        if (next >= 0xDC00 && next <= 0xDFFF) {
          out.append(text.substr(i, 12));
          i += 12;
          continue;
        }
      }
      if (high || low) {
        mendHere();
        out += "\\ufffd";
        ++loneSurrogates;
        i += 6;
        continue;
      }
    }
    out += '\\';
    ++i;
    // The escaped character; one that is not ASCII goes through the UTF-8 check.
    if (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) out += text[i++];
  }
  addRepair(repairs, badUtf8, "a byte sequence that is not UTF-8 became U+FFFD",
            " byte sequences that are not UTF-8 became U+FFFD");
  addRepair(repairs, loneSurrogates, "an escaped lone surrogate became U+FFFD",
            " escaped lone surrogates became U+FFFD");
  addRepair(repairs, controls, "a control character inside a text was escaped",
            " control characters inside texts were escaped");
  return out;
}

// [SECTION] scanning

namespace {

void skipBlanks(std::string_view t, std::size_t& i) {
  while (i < t.size() && isBlankByte(t[i])) ++i;
}

// t[i] opens a text; on success `end` is just past its closing quote.
bool skipText(std::string_view t, std::size_t i, std::size_t& end) {
  for (std::size_t k = i + 1; k < t.size(); ++k) {
    // Whatever follows a backslash is passed over, so in "a\"b" the middle quote does not count as
    // the end. Bytes of multi-byte characters are all 0x80 or above and cannot be mistaken for a
    // quote.
    if (t[k] == '\\') {
      ++k;
    } else if (t[k] == '"') {
      end = k + 1;
      return true;
    }
  }
  return false;
}

// Opening brackets and quotes end a word too, so in 12"x" the scalar is 12 and scanObject finds
// the quote where a comma or brace is due.
bool endsScalar(char c) {
  return isBlankByte(c) || c == ',' || c == ':' || c == '"' || c == '{' || c == '}' || c == '[' || c == ']';
}

// Keeps a text that was cut short apart from one with wrong bytes in it; scanObject turns this
// into endOfText, which chooses the wording of describeCut.
enum class Stop { Ok, EndOfText, Unreadable };

// Finds the extent of the value at t[i] and moves `i` past it. When it fails,
// `i` is where: the end of the text, or a bracket that closes nothing open.
Stop scanValue(std::string_view t, std::size_t& i, ScannedValue& v) {
  const std::size_t start = i;
  const char first = t[i];
  if (first == '"') {
    std::size_t end = 0;
    if (!skipText(t, i, end)) {
      i = t.size();
      return Stop::EndOfText;
    }
    v = {ValueKind::Text, t.substr(start, end - start)};
    i = end;
    return Stop::Ok;
  }
  if (first == '{' || first == '[') {
    // Nesting is only counted, never recursed into, so any depth is safe.
    std::string closers;
    while (i < t.size()) {
      const char c = t[i];
      if (c == '"') {
        std::size_t end = 0;
        if (!skipText(t, i, end)) {
          i = t.size();
          return Stop::EndOfText;
        }
        i = end;
        continue;
      }
      if (c == '{' || c == '[') {
        closers.push_back(c == '{' ? '}' : ']');
      } else if (c == '}' || c == ']') {
        if (closers.back() != c) return Stop::Unreadable;
        closers.pop_back();
        if (closers.empty()) {
          ++i;
          v = {first == '{' ? ValueKind::Object : ValueKind::Array, t.substr(start, i - start)};
          return Stop::Ok;
        }
      }
      ++i;
    }
    return Stop::EndOfText;
  }
  while (i < t.size() && !endsScalar(t[i])) ++i;
  // A number at the very end may have lost digits: it is not whole.
  if (i >= t.size()) return Stop::EndOfText;
  v = {ValueKind::Scalar, t.substr(start, i - start)};
  return Stop::Ok;
}

std::string decodeName(std::string_view token) {
  const Json name = Json::parse(token.begin(), token.end(), nullptr, /*allow_exceptions=*/false);
  return name.is_string() ? name.get<std::string>() : std::string();
}

// Where the next member starts at or after `from`: a text followed by a colon.
std::size_t findMemberStart(std::string_view t, std::size_t from) {
  for (std::size_t k = t.find('"', from); k != std::string_view::npos; k = t.find('"', k + 1)) {
    std::size_t end = 0;
    if (!skipText(t, k, end)) return std::string_view::npos;
    skipBlanks(t, end);
    if (end < t.size() && t[end] == ':') return k;
  }
  return std::string_view::npos;
}

std::string describeStart(std::string_view t, std::size_t i) {
  const std::string_view rest = t.substr(i);
  // A word counts only when it ends there, so null, is null but nullable is not JSON.
  const auto word = [&rest](std::string_view w) {
    return rest.substr(0, w.size()) == w && (rest.size() == w.size() || endsScalar(rest[w.size()]));
  };
  const char c = rest.front();
  if (c == '[') return "it is not a JSON object but an array";
  if (c == '"') return "it is not a JSON object but a text";
  if (c == '-' || (c >= '0' && c <= '9')) return "it is not a JSON object but a number";
  if (word("true") || word("false")) return "it is not a JSON object but true or false";
  if (word("null")) return "it is not a JSON object but null";
  return "it is not JSON";
}

}  // namespace

ScannedObject scanObject(std::string_view t) {
  ScannedObject out;
  std::size_t i = t.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;  // a byte order mark
  skipBlanks(t, i);
  if (i >= t.size()) {
    out.notAnObject = "it is empty";
    return out;
  }
  if (t[i] == '{') {
    ++i;
  } else {
    // A damaged first byte: the members may all be there after it.
    const std::size_t first = findMemberStart(t, i);
    if (first == std::string_view::npos) {
      out.notAnObject = describeStart(t, i);
      return out;
    }
    out.lostStart = describeStart(t, i);
    i = first;
  }
  // Each step that finds the text's end stops the scan, and one that finds
  // text it cannot read goes on at the next member after it (`retryFrom`); the
  // whole members before stay.
  const auto atEnd = [&] {
    skipBlanks(t, i);
    out.endOfText = i >= t.size();
    return out.endOfText;
  };
  const auto lastName = [&out] { return out.members.empty() ? std::string() : out.members.back().name; };
  const auto resync = [&](std::size_t retryFrom) {
    const std::size_t next = findMemberStart(t, retryFrom);
    if (next == std::string_view::npos) return false;
    std::size_t nameEnd = 0;
    skipText(t, next, nameEnd);
    out.gaps.push_back({lastName(), decodeName(t.substr(next, nameEnd - next))});
    i = next;
    return true;
  };
  for (;;) {
    if (atEnd()) return out;
    if (t[i] == '}') break;
    const std::size_t memberStart = i;
    if (t[i] != '"') {
      if (resync(i)) continue;
      return out;
    }
    std::size_t nameEnd = 0;
    if (!skipText(t, i, nameEnd)) {
      out.endOfText = true;
      return out;
    }
    const std::string_view nameToken = t.substr(i, nameEnd - i);
    i = nameEnd;
    if (atEnd()) return out;
    // A damaged name or colon: the member is lost, the next one may not be.
    if (t[i] != ':') {
      if (resync(memberStart + 1)) continue;
      return out;
    }
    ++i;
    if (atEnd()) return out;
    const std::size_t valueStart = i;
    ScannedValue value;
    if (t[i] == ',' || t[i] == '}') {
      value = {ValueKind::Scalar, {}};  // a member without a value
    } else if (const Stop stop = scanValue(t, i, value); stop != Stop::Ok) {
      // A list keeps the entries before the point where it was cut or broken.
      if (t[valueStart] == '[') {
        out.members.push_back(
            {decodeName(nameToken), {ValueKind::Array, t.substr(valueStart, i - valueStart), /*partial=*/true}});
      }
      // A stray quote runs a value on to the text's end: the members after it
      // may still be there.
      if (resync(valueStart + 1)) continue;
      out.endOfText = stop == Stop::EndOfText;
      return out;
    }
    const bool followedWell = i >= t.size() || isBlankByte(t[i]) || t[i] == ',' || t[i] == '}';
    value.endsBadly = !followedWell && (value.kind == ValueKind::Scalar || value.kind == ValueKind::Text);
    out.members.push_back({decodeName(nameToken), value});
    if (atEnd()) return out;
    if (t[i] == '}') break;
    if (t[i] != ',') {
      // A text value may have run on over a lost quote, so look from its start.
      if (resync(value.kind == ValueKind::Text ? valueStart + 1 : i)) continue;
      return out;
    }
    ++i;
  }
  ++i;
  out.complete = true;
  skipBlanks(t, i);
  out.trailingBytes = t.size() - i;
  return out;
}

namespace {

// An entry of an array, found between the commas of its outer brackets.
ScannedValue entryAt(std::string_view a, std::size_t from, std::size_t to) {
  while (from < to && isBlankByte(a[from])) ++from;
  while (to > from && isBlankByte(a[to - 1])) --to;
  const std::string_view text = a.substr(from, to - from);
  ValueKind kind = ValueKind::Scalar;
  if (!text.empty() && text.front() == '"') kind = ValueKind::Text;
  if (!text.empty() && text.front() == '[') kind = ValueKind::Array;
  if (!text.empty() && text.front() == '{') kind = ValueKind::Object;
  return {kind, text};
}

}  // namespace

ScannedList scanArray(const ScannedValue& array, std::size_t limit) {
  // Entries are what stands between the commas of the outer brackets, so a
  // bad entry keeps its place and the list its length.
  ScannedList out;
  const std::string_view a = array.text;
  const auto add = [&out, a, limit](std::size_t from, std::size_t to) {
    if (out.entries.size() >= limit) {
      out.overLimit = true;
      return false;
    }
    out.entries.push_back(entryAt(a, from, to));
    return true;
  };
  if (a.size() < (array.partial ? 1u : 2u)) return out;
  // A whole array ends with its closing bracket; a partial one where it was lost.
  const std::size_t last = array.partial ? a.size() : a.size() - 1;
  std::size_t entryStart = 1;
  int depth = 0;
  for (std::size_t i = 1; i < last; ++i) {
    const char c = a[i];
    // Where a list was broken, a quote or a bracket that closes it is the
    // break itself: nothing from here on is whole.
    if (array.partial && (c == '"' || ((c == ']' || c == '}') && depth == 0))) return out;
    if (c == '"') {
      std::size_t end = 0;
      if (!skipText(a, i, end)) break;
      i = end - 1;
    } else if (c == '[' || c == '{') {
      ++depth;
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == ',' && depth == 0) {
      if (!add(entryStart, i)) return out;
      entryStart = i + 1;
    }
  }
  if (array.partial) {
    // The last piece is whole only when it is a closed value, or a scalar that
    // something other than its own characters follows (a cut may have taken digits).
    const ScannedValue piece = entryAt(a, entryStart, last);
    const bool followed = !piece.text.empty() && piece.text.data() + piece.text.size() < a.data() + a.size();
    if (depth == 0 && piece.kind == ValueKind::Scalar && followed) add(entryStart, last);
    return out;
  }
  if (!add(entryStart, last)) return out;
  // "[]" holds no entry, and a comma before the closing bracket adds none.
  if (out.entries.back().text.empty()) out.entries.pop_back();
  return out;
}

// [SECTION] values

namespace {

// Checks the grammar only and converts nothing, so a number too large for a double still counts as
// one.
bool isJsonNumber(std::string_view s) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i > from;
  };
  if (i < s.size() && s[i] == '-') ++i;
  // Nothing but a fraction or exponent may follow a leading zero: 012 stops at index 1 and is
  // refused by the final test.
  if (i < s.size() && s[i] == '0') {
    ++i;
  } else if (!digits()) {
    return false;
  }
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == s.size();
}

// Takes one sign and any mix of case, such as -Inf or NaN. The lambda takes an unsigned char
// because std::tolower is undefined for negative values.
bool isNonFinite(std::string_view s) {
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  std::string lower(s);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower == "nan" || lower == "inf" || lower == "infinity";
}

// Expects a token the parser has already refused. One that still has the grammar of a number, like
// 1e400, can therefore only have failed by its size.
std::string unreadable(std::string_view token) {
  if (token.empty()) return "has no value";
  if (isNonFinite(token)) return "is not a finite number (" + excerpt(token) + ")";
  if (isJsonNumber(token)) return "is outside every number range (" + excerpt(token) + ")";
  return "is not a JSON value (" + excerpt(token) + ")";
}

// Whole numbers in the 32-bit range only; nothing is cut to fit.
bool readNumber(const Json& j, std::int32_t& out, std::string& problem) {
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  // The library stores non-negative integers as unsigned and also counts them as integers, so this
  // test must come first. The comparison is made in 64 unsigned bits, where a value above the
  // signed range cannot turn negative and slip through.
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
  // Whole values written as floats are accepted: 3.0 gives 3 and 1e3 gives 1000, but 2.5 is
  // refused. Integers too long for 64 bits also arrive here, as the parser turns them into
  // doubles.
  if (j.is_number_float()) {
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::trunc(v) != v) {
      problem = "is not a whole number";
      return false;
    }
    // Both limits are exact as doubles. The check must come before the cast, which is undefined
    // for a value out of range.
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

}  // namespace

// `problem` is written only on failure. A null parses well and is turned down later by each typed
// reader as the wrong type.
Json parseValue(const ScannedValue& value, std::string& problem) {
  Json j = Json::parse(value.text.begin(), value.text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) problem = value.kind == ValueKind::Text ? "is not a readable text" : unreadable(value.text);
  return j;
}

// Objects, lists and quoted texts are refused by kind without being parsed, and 0 or 1 does not
// pass for a boolean. `out` changes only on success.
bool readValue(const ScannedValue& v, bool& out, std::string& problem) {
  if (v.kind != ValueKind::Scalar) {
    problem = "is not true or false";
    return false;
  }
  const Json j = parseValue(v, problem);
  if (j.is_discarded()) return false;
  if (!j.is_boolean()) {
    problem = "is not true or false";
    return false;
  }
  out = j.get<bool>();
  return true;
}

// A quoted number such as "5" is a text and is refused here, not converted.
bool readValue(const ScannedValue& v, std::int32_t& out, std::string& problem) {
  if (v.kind != ValueKind::Scalar) {
    problem = "is not a number";
    return false;
  }
  const Json j = parseValue(v, problem);
  return !j.is_discarded() && readNumber(j, out, problem);
}

bool readValue(const ScannedValue& v, std::string& out, std::string& problem) {
  // Scalars still go on to the parser for a better message: NaN is reported as not finite, 5 as
  // not a text.
  if (v.kind == ValueKind::Object || v.kind == ValueKind::Array) {
    problem = "is not a text";
    return false;
  }
  const Json j = parseValue(v, problem);
  if (j.is_discarded()) return false;
  if (!j.is_string()) {
    problem = "is not a text";
    return false;
  }
  out = j.get<std::string>();
  return true;
}

bool wasMended(const MendedAt& mendedAt, std::string_view whole, std::string_view part) {
  if (mendedAt.empty() || part.empty()) return false;
  const auto from = static_cast<std::size_t>(part.data() - whole.data());
  const auto it = std::lower_bound(mendedAt.begin(), mendedAt.end(), from);
  return it != mendedAt.end() && *it < from + part.size();
}

bool readValue(const ScannedValue& v, ListRead& out, std::string& problem, const MendedAt& mendedAt,
               std::string_view mended) {
  if (v.kind != ValueKind::Array) {
    problem = "is not a list";
    return false;
  }
  const ScannedList scanned = scanArray(v);
  out.overLimit = scanned.overLimit;
  out.values.reserve(scanned.entries.size());
  out.held.reserve(scanned.entries.size());
  const auto addEntry = [&out, &mendedAt, mended](const ScannedValue& entry) {
    if (out.values.size() >= kMaxListEntries) {
      out.overLimit = true;
      return;
    }
    std::int32_t value = 0;
    std::string why;
    const bool ok = readValue(entry, value, why);
    const bool held = ok && !wasMended(mendedAt, mended, entry.text);
    if (!held) out.badEntries.emplace_back(static_cast<int>(out.values.size()), ok ? "was mended" : std::move(why));
    out.values.push_back(held ? value : 0);
    out.held.push_back(held);
  };
  for (const ScannedValue& entry : scanned.entries) {
    std::int32_t probe = 0;
    std::string why;
    if (entry.text.find('\n') == std::string_view::npos || readValue(entry, probe, why)) {
      addEntry(entry);
      continue;
    }
    // Entries are written one a line: a bad entry over several lines is several
    // entries whose comma was lost, so the ones after it keep their places.
    std::size_t from = 0;
    while (from <= entry.text.size()) {
      std::size_t to = entry.text.find('\n', from);
      if (to == std::string_view::npos) to = entry.text.size();
      const ScannedValue line = entryAt(entry.text, from, to);
      if (!line.text.empty()) addEntry(line);
      from = to + 1;
    }
  }
  return true;
}

std::string describeLostStart(const ScannedObject& object) {
  const std::string first = object.members.empty() ? std::string() : excerpt(object.members.front().name);
  std::string what = object.lostStart;
  if (what.rfind("it is ", 0) == 0) what = "it was " + what.substr(6);
  return "the start of the record cannot be read (" + what + "); the members from \"" + first + "\" on are read";
}

std::string describeGap(const ScanGap& gap) {
  const std::string resume = "reading goes on at member \"" + excerpt(gap.resumesAt) + "\"";
  if (gap.after.empty()) return "the text at the start of the record cannot be read; " + resume;
  return "the text after member \"" + excerpt(gap.after) + "\" cannot be read; " + resume;
}

std::string describeGiven(std::string_view member, int times) {
  return std::string(member) + " is given " + std::to_string(times) + " times; the last readable one counts";
}

std::string describeCut(const ScannedObject& object) {
  // The last whole member: a list cut short says so itself.
  std::string last;
  for (auto it = object.members.rbegin(); it != object.members.rend() && last.empty(); ++it) {
    if (!it->value.partial) last.append("\"").append(excerpt(it->name)).append("\"");
  }
  if (object.endOfText) {
    return last.empty() ? "the text ends inside the record"
                        : "the text ends inside the record; the members up to " + last + " are read";
  }
  return last.empty() ? "the text inside the record cannot be read"
                      : "the text after member " + last + " cannot be read; the members up to it are read";
}

std::string describeTrailing(const ScannedObject& object) {
  const std::size_t n = object.trailingBytes;
  return n == 1 ? "the byte after the end of the record is left out"
                : "the " + std::to_string(n) + " bytes after the end of the record are left out";
}

}  // namespace detail

}  // namespace tp
