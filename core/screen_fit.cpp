/*
 * Compares the screen's shape with the picture's, then shrinks and centres one axis of a rectangle
 * measured in fractions of the screen.
 */
#include "core/screen_fit.h"

namespace tp::screen_fit {

std::optional<Fit> forScreen(int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  Fit fit;
  fit.requestHeight = static_cast<int>(h / w * static_cast<float>(kRenderWidth));
  const float r = w / h;
  if (r > kAspect) {
    // On 1920 x 1080, r is 1.778, so the width is 0.316 and x is 0.342.
    fit.viewport = {(1.0f - kAspect / r) / 2.0f, 0.0f, kAspect / r, 1.0f};
  } else {
    fit.viewport = {0.0f, (1.0f - r / kAspect) / 2.0f, 1.0f, r / kAspect};
  }
  return fit;
}

std::optional<ViewportRect> fitCameraRect(ViewportRect rect, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const float s = aspect / kAspect;
  // On 1080 x 2400, s is 0.8, giving height 0.8 and y 0.1.
  if (s < 1.0f) {
    rect.height = s;
    rect.y = (1.0f - s) / 2.0f;
  } else {
    const float w = 1.0f / s;
    rect.width = w;
    rect.x = (1.0f - w) / 2.0f;
  }
  return rect;
}

}  // namespace tp::screen_fit
