/*
 * Turns label markup into runs of one style in three passes: cut the source into text and
 * candidate tags, pair openings with closings, then walk the tokens with a stack of styles. Tokens
 * hold byte ranges of the source, so a tag without a partner can be put out exactly as typed. The
 * markup flag set while pairing decides whether a tag changes the style or is shown.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <cstdlib>

namespace tp {

namespace {

enum class TagKind { Bold, Size, Color };

// Plain text tokens are built as {begin, end}, so these two fields must stay first.
struct Token {
  size_t begin = 0;  // byte range in the source
  size_t end = 0;
  bool isTag = false;
  bool closing = false;
  TagKind kind = TagKind::Bold;
  float size = 0.0f;
  glm::vec4 color{1.0f};
  bool markup = false;  // a tag that found its partner
};

bool parseSize(std::string_view v, float& out) {
  if (v.empty()) return false;
  for (char c : v) {
    // Checked before strtof, which would also accept signs, exponents, leading spaces and words
    // such as inf.
    if (!((c >= '0' && c <= '9') || c == '.')) return false;
  }
  const std::string s(v);
  char* end = nullptr;
  const float f = std::strtof(s.c_str(), &end);
  // The end check refuses "1.2.3", where strtof stops at the second dot, and a lone dot, where it
  // reads nothing. Zero and sizes above 1000 are refused too.
  if (end != s.c_str() + s.size() || !(f > 0.0f) || f > 1000.0f) return false;
  out = f;
  return true;
}

bool parseColor(std::string_view v, glm::vec4& out) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  // Alpha starts at 255, so the six-digit form is opaque.
  unsigned bytes[4] = {0, 0, 0, 255};
  for (size_t i = 0; i * 2 + 1 < v.size(); ++i) {
    const char* first = v.data() + 1 + i * 2;
    const auto [ptr, ec] = std::from_chars(first, first + 2, bytes[i], 16);
    // from_chars succeeds on "1g" after one digit, so the pointer must also show that both digits
    // were read.
    if (ec != std::errc() || ptr != first + 2) return false;
  }
  out = glm::vec4(bytes[0], bytes[1], bytes[2], bytes[3]) / 255.0f;
  return true;
}

// Reads a candidate tag at s[i] == '<'; false when it is no tag we know.
bool readTag(std::string_view s, size_t i, Token& t) {
  const size_t close = s.find('>', i + 1);
  if (close == std::string_view::npos) return false;
  const size_t nextOpen = s.find('<', i + 1);
  // Another '<' before the '>' means this one is plain text: in "a < b <b>" the first is skipped
  // and the scan still finds the real tag.
  if (nextOpen != std::string_view::npos && nextOpen < close) return false;
  std::string_view body = s.substr(i + 1, close - i - 1);
  t.begin = i;
  t.end = close + 1;
  t.isTag = true;
  if (!body.empty() && body[0] == '/') {
    t.closing = true;
    body.remove_prefix(1);
    if (body == "b")
      t.kind = TagKind::Bold;
    else if (body == "size")
      t.kind = TagKind::Size;
    else if (body == "color")
      t.kind = TagKind::Color;
    else
      return false;
    return true;
  }
  if (body == "b") {
    t.kind = TagKind::Bold;
    return true;
  }
  if (body.substr(0, 5) == "size=") {
    t.kind = TagKind::Size;
    return parseSize(body.substr(5), t.size);
  }
  if (body.substr(0, 6) == "color=") {
    t.kind = TagKind::Color;
    return parseColor(body.substr(6), t.color);
  }
  return false;
}

}  // namespace

std::vector<TextRun> parseRichText(std::string_view source, float baseSize, bool baseBold) {
  // 1. Tokens: plain text and candidate tags.
  std::vector<Token> tokens;
  size_t textStart = 0;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] != '<') continue;
    Token t;
    // A refused tag may have left t half filled; it is dropped here and its characters stay part
    // of the current text.
    if (!readTag(source, i, t)) continue;
    if (i > textStart) tokens.push_back({textStart, i});
    tokens.push_back(t);
    // One less than the end, because the loop's ++i follows.
    i = t.end - 1;
    textStart = t.end;
  }
  if (textStart < source.size()) tokens.push_back({textStart, source.size()});

  // 2. Pair openings with closings innermost first; the rest stays text.
  std::vector<size_t> open;
  for (size_t k = 0; k < tokens.size(); ++k) {
    Token& t = tokens[k];
    if (!t.isTag) continue;
    // A closing tag is compared with the innermost open tag only, and a mismatch removes nothing.
    // In "<b><size=20>x</b></size>" the </b> meets size and stays text, </size> then pairs, and
    // <b> is left unpaired.
    if (!t.closing) {
      open.push_back(k);
    } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
      tokens[open.back()].markup = true;
      t.markup = true;
      open.pop_back();
    }
  }

  // 3. Walk with a style stack.
  struct Style {
    float size;
    bool bold;
    std::optional<glm::vec4> color;
  };
  // The base style is never popped: only paired tags push and pop, and pairs always nest, so
  // back() is valid throughout.
  std::vector<Style> stack{{baseSize, baseBold, std::nullopt}};
  std::vector<TextRun> runs;
  const auto emit = [&](std::string_view text) {
    if (text.empty()) return;
    const Style& st = stack.back();
    // Merging matters for unpaired tags too, which arrive as separate tokens but join the text
    // around them.
    if (!runs.empty() && runs.back().size == st.size && runs.back().bold == st.bold && runs.back().color == st.color) {
      runs.back().text += text;
    } else {
      runs.push_back({std::string(text), st.size, st.bold, st.color});
    }
  };
  for (const Token& t : tokens) {
    const std::string_view text = source.substr(t.begin, t.end - t.begin);
    if (!t.isTag || !t.markup) {
      emit(text);
    } else if (t.closing) {
      stack.pop_back();
    } else {
      // Starting from a copy of the enclosing style keeps outer settings, so a colour inside bold
      // text stays bold.
      Style st = stack.back();
      if (t.kind == TagKind::Bold) st.bold = true;
      if (t.kind == TagKind::Size) st.size = t.size;
      if (t.kind == TagKind::Color) st.color = t.color;
      stack.push_back(st);
    }
  }
  return runs;
}

}  // namespace tp
