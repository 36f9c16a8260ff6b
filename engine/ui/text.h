#pragma once
// Text: a label. Its text may hold rich-text markup (<b>, <size=N>,
// <color=#RRGGBB>; see rich_text.h) and line breaks ("\n"); it wraps at its
// rectangle's width unless `wrap` is cleared, and with bestFit it shrinks
// (down to bestFitMinSize) until it fits its rectangle. Lines that do not fit
// still draw, below or beside the rectangle, unless overflow is Ellipsis: then
// the text is clipped to the rectangle and its last line ends in "…" (names,
// which a player can make as long as they like).
// Labels take no presses unless raycastTarget is set.

#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace tp {

class Text final : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string value) : Text() { text = std::move(value); }

  std::string text;
  float fontSize = 40.0f;  // reference pixels
  bool bold = false;
  Alignment alignment = Alignment::TopLeft;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  bool bestFit = false;
  float bestFitMinSize = 10.0f;
  TextOverflow overflow = TextOverflow::Overflow;
  // A soft drop shadow for labels over pictures; none while its alpha is 0.
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.0f};
  glm::vec2 shadowOffset{0.0f, -3.0f};  // reference pixels

  // Width the text needs on one line per paragraph, and height it needs when
  // wrapped at the current width; reference pixels.
  float preferredWidth() const;
  float preferredHeight() const;
  // The layout as it is drawn now; kept until the text, a setting, the
  // rectangle or the screen scale changes.
  const TextLayout& layout() const;
  // Screen pixels per reference pixel this label is drawn at.
  float pixelScale() const;
  // The caret before visible character `index` (clamped), relative to the pivot, reference pixels.
  UiRect caretRect(int index) const;
  // The visible character boundary nearest to a point relative to the pivot.
  int caretIndexAt(glm::vec2 localPoint) const;

  void draw(UiDrawContext& ctx, const UiPlacement& where) override;

 private:
  TextSettings settingsFor(glm::vec2 box, float pixelScale) const;
  const TextLayout& layoutFor(const TextSettings& s) const;

  mutable TextSettings cachedSettings_;
  mutable TextLayout cached_;
  mutable bool hasCache_ = false;
};

}  // namespace tp
