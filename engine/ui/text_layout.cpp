/*
 * Turns label text into placed glyphs, lines and caret stops. flatten() resolves markup into one
 * styled character per visible code point, and layoutAt() shapes, breaks, measures and places
 * those at one size factor. fitted() repeats layoutAt() to search for a smaller factor, and
 * clipWithEllipsis() repeats it on shortened text at the factor that fitted() chose. Throughout, a
 * character's index is also its caret index, so nothing may drop or add characters after flatten()
 * without mending the carets.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/ui/font_library.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/utf8.h"

namespace tp {

namespace {

struct Char {
  char32_t cp = 0;
  float size = 0.0f;  // reference pixels
  bool bold = false;
  glm::vec4 color{1.0f};
  bool ownColor = false;
};

// A character with its font choice and measures. There is exactly one for each input character,
// newlines and control characters included, which keeps both lists index for index.
struct Shaped {
  char32_t cp = 0;
  int face = 0;
  int px = 0;
  float advance = 0.0f;
  float kern = 0.0f;  // towards the previous character on the same line
  bool space = false;
  bool newline = false;
  size_t source = 0;  // index into the characters
};

std::vector<Char> flatten(const TextSettings& s) {
  std::vector<Char> out;
  auto add = [&](std::string_view text, float size, bool bold, const std::optional<glm::vec4>& color) {
    // There is no increment here because decode() moves i past the bytes it reads.
    for (size_t i = 0; i < text.size();) {
      char32_t cp = utf8::decode(text, i);
      if (cp == '\r') continue;  // "\r\n" breaks once
      out.push_back({cp, size, bold, color.value_or(glm::vec4(1.0f)), color.has_value()});
    }
  };
  if (s.richText) {
    for (const TextRun& r : parseRichText(s.text, s.fontSize, s.bold)) add(r.text, r.size, r.bold, r.color);
  } else {
    add(s.text, s.fontSize, s.bold, std::nullopt);
  }
  return out;
}

TextLayout layoutAt(FontLibrary& fonts, const TextSettings& s, const std::vector<Char>& chars, float factor) {
  TextLayout out;
  out.appliedScale = factor;
  const auto pixelSize = [&](float size) {
    // Rounded to whole pixels and never below 1: size 40 at factor 0.625 and pixel scale 2 gives
    // 50.
    return std::clamp(static_cast<int>(std::lround(size * factor * s.pixelScale)), 1, FontLibrary::kMaxPixelSize);
  };
  // Shape: font, size and advance of every character.
  std::vector<Shaped> shaped;
  shaped.reserve(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) {
    const Char& c = chars[i];
    Shaped g;
    g.source = i;
    g.px = pixelSize(c.size);
    g.newline = c.cp == '\n';
    g.space = c.cp == ' ' || c.cp == '\t' || c.cp == 0x3000;
    g.cp = c.cp == '\t' ? U' ' : c.cp;
    g.face = fonts.faceFor(g.cp, c.bold);
    // Newlines and other control characters keep an advance of 0 and get no glyph further down,
    // but they still own a caret place.
    if (!g.newline && g.cp >= 0x20) {
      g.advance = static_cast<float>(fonts.metrics(g.face, g.px, g.cp).advance);
      if (c.cp == '\t') g.advance *= 4.0f;
      if (!shaped.empty()) {
        const Shaped& prev = shaped.back();
        // Kerning is a property of one font at one size, so a change of face or size between
        // neighbours leaves it at 0.
        if (!prev.newline && prev.face == g.face && prev.px == g.px) {
          g.kern = static_cast<float>(fonts.kerning(g.face, g.px, prev.cp, g.cp));
        }
      }
    }
    shaped.push_back(g);
  }

  // Break into lines: at newlines, and (when wrapping) before the word that
  // would pass the box's right edge; a word longer than the line breaks anywhere.
  const float boxW = s.box.x * s.pixelScale;
  const float boxH = s.box.y * s.pixelScale;
  const bool wrapping = s.wrap && boxW > 0.0f;
  struct Range {
    size_t begin, end;
  };
  std::vector<Range> ranges;
  size_t lineStart = 0;
  size_t lastBreak = 0;  // first character after the last space of this line
  float x = 0.0f;
  for (size_t i = 0; i < shaped.size(); ++i) {
    const Shaped& g = shaped[i];
    if (g.newline) {
      // The newline stays in the line it ends, so its caret place is at that line's end.
      ranges.push_back({lineStart, i + 1});
      lineStart = lastBreak = i + 1;
      x = 0.0f;
      continue;
    }
    const float step = (i == lineStart ? 0.0f : g.kern) + g.advance;
    // Spaces never cause a break: they hang past the edge and are left out of the line's width.
    // The test i > lineStart keeps a character wider than the box on its line, where breaking
    // would only add an empty one.
    if (wrapping && !g.space && i > lineStart && x + step > boxW) {
      // With a box of 50 and advances of 10, "abc def" overflows at "e" (60) and breaks at index
      // 4, before "d". "abcdefg" has no space to go back to and breaks at "f" itself.
      const size_t at = lastBreak > lineStart ? lastBreak : i;
      ranges.push_back({lineStart, at});
      lineStart = lastBreak = at;
      x = 0.0f;
      // The part of the word already passed moves down with it, so its width is added up again,
      // without kerning for the character that now starts the line. In the example "d" gives 10,
      // and "e" then makes it 20.
      for (size_t k = at; k < i; ++k) x += (k == at ? 0.0f : shaped[k].kern) + shaped[k].advance;
      x += (i == lineStart ? 0.0f : g.kern) + g.advance;
      continue;
    }
    x += step;
    if (g.space) lastBreak = i + 1;
  }
  // Pushed even when empty, so text ending in a newline gets a last blank line for the caret, and
  // empty text still has one line.
  ranges.push_back({lineStart, shaped.size()});

  // Measure the lines, then place them.
  const int baseFace = fonts.primaryFace(s.bold);
  const int basePx = pixelSize(s.fontSize);
  float blockH = 0.0f;
  float maxW = 0.0f;
  for (const Range& r : ranges) {
    TextLine line;
    int ascent = 0, descent = 0, skip = 0;
    float width = 0.0f;
    float inked = 0.0f;
    for (size_t k = r.begin; k < r.end; ++k) {
      const Shaped& g = shaped[k];
      const FontLibrary::LineMetrics m = fonts.lineMetrics(g.face, g.px);
      ascent = std::max(ascent, m.ascent);
      descent = std::max(descent, m.descent);
      skip = std::max(skip, m.lineSkip);
      if (g.newline) continue;
      width += (k == r.begin ? 0.0f : g.kern) + g.advance;
      // Width up to the last character that is not a space, so trailing spaces do not shift
      // centred or right-aligned lines.
      if (!g.space) inked = width;
    }
    if (skip == 0) {  // an empty line keeps the height of the text around it
      // Only the final range can be empty. It borrows the metrics of the last character, or of the
      // label's own font when there is no text at all.
      const size_t near = r.begin < shaped.size() ? r.begin : (shaped.empty() ? 0 : shaped.size() - 1);
      const FontLibrary::LineMetrics m =
          shaped.empty() ? fonts.lineMetrics(baseFace, basePx) : fonts.lineMetrics(shaped[near].face, shaped[near].px);
      ascent = m.ascent, descent = m.descent, skip = m.lineSkip;
    }
    line.height = static_cast<float>(skip) * s.lineSpacing;
    // Spare height is split evenly above and below the letters: ascent 30, descent 10 and height
    // 48 put the baseline at 30 + 4 = 34.
    line.baseline = static_cast<float>(ascent) + (line.height - static_cast<float>(ascent + descent)) * 0.5f;
    line.width = inked;
    line.top = blockH;
    blockH += line.height;
    maxW = std::max(maxW, inked);
    out.lines.push_back(line);
  }
  out.size = {maxW, blockH};

  const float hf = horizontalFactor(s.alignment);
  // Negative spare space is kept, so a block taller than its box can start above it, as the
  // alignment's factor decides. Rounding here and below puts lines on whole pixels.
  const float top = std::round((boxH - blockH) * verticalFactor(s.alignment));
  out.carets.assign(chars.size() + 1, CaretStop{});
  for (size_t li = 0; li < ranges.size(); ++li) {
    TextLine& line = out.lines[li];
    line.top += top;
    line.baseline = std::round(line.baseline + line.top);
    line.left = std::round((boxW - line.width) * hf);
    float pen = line.left;
    const Range& r = ranges[li];
    for (size_t k = r.begin; k < r.end; ++k) {
      const Shaped& g = shaped[k];
      if (k != r.begin) pen += g.kern;
      out.carets[g.source] = {pen, static_cast<int>(li)};
      if (!g.newline && !g.space && g.cp >= 0x20) {
        const Char& c = chars[g.source];
        out.glyphs.push_back({g.face, g.px, g.cp, {pen, line.baseline}, c.color, c.ownColor});
      }
      pen += g.advance;
    }
    // After the last character of the text; every other line end is the next line's first place.
    if (li + 1 == ranges.size()) out.carets[chars.size()] = {pen, static_cast<int>(li)};
  }
  return out;
}

bool fits(const TextLayout& l, const TextSettings& s) {
  // The half pixel of slack absorbs rounding, so text that matches its box is not shrunk or
  // clipped.
  return l.size.x <= s.box.x * s.pixelScale + 0.5f && l.size.y <= s.box.y * s.pixelScale + 0.5f;
}

// The longest start of the text that fits its box with "…" after it (the
// ellipsis alone when no character does). The ellipsis takes the style of the
// last character kept; the carets of the characters left out sit after it.
TextLayout clipWithEllipsis(FontLibrary& fonts, const TextSettings& s, const std::vector<Char>& chars, float factor) {
  const auto attempt = [&](size_t keep) {
    std::vector<Char> cut(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(keep));
    while (!cut.empty() && (cut.back().cp == ' ' || cut.back().cp == '\t' || cut.back().cp == '\n')) cut.pop_back();
    Char dots = cut.empty() ? Char{0, s.fontSize, s.bold} : cut.back();
    dots.cp = U'\u2026';
    cut.push_back(dots);
    return layoutAt(fonts, s, cut, factor);
  };
  size_t lo = 0;
  // Needs at least one character, as 0 - 1 would wrap around; layoutText() checks this before
  // calling.
  size_t hi = chars.size() - 1;  // the whole text is known not to fit
  TextLayout found = attempt(0);
  while (lo < hi) {
    // Rounded up so that the search always advances: with lo = 4 and hi = 5, rounding down would
    // try 4 forever.
    const size_t mid = (lo + hi + 1) / 2;
    TextLayout l = attempt(mid);
    if (fits(l, s)) {
      lo = mid;
      found = std::move(l);
    } else {
      hi = mid - 1;
    }
  }
  // The shortened text has fewer caret stops than the caller's. With 10 characters, 6 of them
  // kept, there are 8 stops, and 3 copies of the last one make up the 11.
  found.carets.resize(chars.size() + 1, found.carets.back());
  return found;
}

TextLayout fitted(FontLibrary& fonts, const TextSettings& settings, const std::vector<Char>& chars) {
  TextLayout best = layoutAt(fonts, settings, chars, 1.0f);
  if (!settings.bestFit || fits(best, settings) || settings.fontSize <= 0.0f) return best;
  // The largest whole base size from the minimum up to fontSize that fits.
  int lo = static_cast<int>(std::ceil(std::max(1.0f, std::min(settings.bestFitMinSize, settings.fontSize))));
  int hi = static_cast<int>(std::floor(settings.fontSize)) - 1;
  TextLayout found = layoutAt(fonts, settings, chars, static_cast<float>(lo) / settings.fontSize);
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    TextLayout l = layoutAt(fonts, settings, chars, static_cast<float>(mid) / settings.fontSize);
    if (fits(l, settings)) {
      lo = mid;
      found = std::move(l);
    } else {
      hi = mid - 1;
    }
  }
  return found;
}

}  // namespace

TextLayout layoutText(FontLibrary& fonts, const TextSettings& settings) {
  if (!fonts.ready()) {
    TextLayout empty;
    empty.carets.assign(utf8::length(settings.text) + 1, CaretStop{});
    return empty;
  }
  const std::vector<Char> chars = flatten(settings);
  TextLayout out = fitted(fonts, settings, chars);
  // Shrinking comes before clipping: text is cut only if it still does not fit at the size best
  // fit settled on.
  if (settings.overflow != TextOverflow::Ellipsis || chars.empty() || fits(out, settings)) return out;
  return clipWithEllipsis(fonts, settings, chars, out.appliedScale);
}

}  // namespace tp
