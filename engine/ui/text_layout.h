#pragma once
// Text layout: runs of styled text broken into lines inside a box, aligned,
// optionally shrunk to fit. Everything is measured in screen pixels at the
// label's pixel scale (screen pixels per reference pixel), so glyphs are made
// at the size they are shown and land on whole pixels.

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/ui_types.h"

namespace tp {

class FontLibrary;

// What becomes of text that does not fit its box: it draws past the box
// (Overflow), or the last line that fits ends in "…" and the rest is left out
// (Ellipsis).
enum class TextOverflow { Overflow, Ellipsis };

struct TextSettings {
  std::string text;
  float fontSize = 40.0f;  // reference pixels
  bool bold = false;
  bool richText = true;
  Alignment alignment = Alignment::TopLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  float bestFitMinSize = 10.0f;
  TextOverflow overflow = TextOverflow::Overflow;
  glm::vec2 box{0.0f};      // reference pixels
  float pixelScale = 1.0f;  // screen pixels per reference pixel

  bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
  int face = 0;
  int pixelSize = 0;
  char32_t cp = 0;
  glm::vec2 pen{0.0f};  // on the baseline, pixels from the box's upper left corner, y down
  glm::vec4 color{1.0f};
  bool ownColor = false;  // from a <color> tag; otherwise the label's colour
};

struct TextLine {
  float top = 0.0f;  // pixels from the box top, y down
  float height = 0.0f;
  float baseline = 0.0f;  // from the box top
  float left = 0.0f;      // x of the first character
  float width = 0.0f;     // without trailing spaces
};

// The caret place before a visible character (markup does not count).
struct CaretStop {
  float x = 0.0f;
  int line = 0;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  std::vector<CaretStop> carets;  // visible characters + 1
  glm::vec2 size{0.0f};           // the text block, pixels
  float appliedScale = 1.0f;      // the best-fit factor on every size (1 without best fit)
};

TextLayout layoutText(FontLibrary& fonts, const TextSettings& settings);

}  // namespace tp
