#pragma once
// ScreenRatioFix: asks for a rendering resolution 1080 wide and gives the main
// camera the viewport that keeps the 9:16 picture, with black bands beside or
// above and below it. Fits when it starts and on every SetResolution (the app
// shell calls it after the window is resized).

#include "engine/runtime/component.h"

namespace tp {

class ScreenRatioFix : public Component {
 public:
  void SetResolution();

  void Start() override;
};

}  // namespace tp
