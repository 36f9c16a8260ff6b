#pragma once
// Fitting the game's 9:16 portrait picture onto any screen, in 32-bit floats:
// the drawn area keeps 9:16 and the rest of the screen stays black.

#include <optional>

#include "engine/gfx/camera.h"

namespace tp {

namespace screen_fit {

inline constexpr float kAspect = 0.5625f;  // width / height of the picture
inline constexpr int kRenderWidth = 1080;  // the rendering resolution asked for is 1080 wide

struct Fit {
  int requestWidth = kRenderWidth;
  int requestHeight = 0;  // H / W x 1080, the fraction dropped
  ViewportRect viewport;  // the whole rectangle, bands left and right or above and below
};

// The fit for a screen of width x height pixels; none for a screen with no
// area (a minimised window), so nothing is computed from it.
std::optional<Fit> forScreen(int width, int height);

// A camera's own viewport with the two members that fit it changed (height
// and y on a narrow screen, width and x otherwise); none for a screen with no area.
std::optional<ViewportRect> fitCameraRect(ViewportRect rect, int width, int height);

}  // namespace screen_fit

}  // namespace tp
