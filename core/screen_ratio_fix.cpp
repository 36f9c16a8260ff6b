#include "core/screen_ratio_fix.h"

#include "core/screen_fit.h"
#include "engine/runtime/game_api.h"

namespace tp {

void ScreenRatioFix::Start() {
  SetResolution();
}

void ScreenRatioFix::SetResolution() {
  const int width = Screen::width();
  const int height = Screen::height();
  const std::optional<screen_fit::Fit> fit = screen_fit::forScreen(width, height);
  // A minimised window has no size to fit; the last fit stays.
  if (!fit) return;
  Screen::SetResolution(fit->requestWidth, fit->requestHeight, true);
  if (Camera* camera = Camera::main()) camera->rect = fit->viewport;
}

}  // namespace tp
