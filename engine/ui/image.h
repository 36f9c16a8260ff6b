#pragma once
// Image: a sprite (or a plain or rounded rectangle when there is none) tinted
// with a colour. A Filled image shows only `fillAmount` of itself: from one
// side (horizontal, vertical) or as a pie (radial). A sprite with a border is
// drawn in nine slices when Sliced or Filled, so its corners keep their size.

#include <memory>
#include <optional>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace tp {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  // Radial fills turn clockwise from their origin unless this is cleared.
  bool fillClockwise = true;
  // A Simple image keeps its sprite's proportions, centred in the rectangle.
  bool preserveAspect = false;
  // Without a sprite: rounded corners of this radius, and a soft rim of this
  // width fading out beyond them (drop shadows, glows); reference pixels.
  float cornerRadius = 0.0f;
  float softEdge = 0.0f;

  // 0..1; values outside are clamped and NaN counts as 0.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  // While set, the image draws this much of itself instead of fillAmount: a
  // screen easing towards the fill it was handed (a bar refilling) while
  // fillAmount keeps the value the game means. Clamped like fillAmount.
  std::optional<float> drawnFill;

  void draw(UiDrawContext& ctx, const UiPlacement& where) override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace tp
