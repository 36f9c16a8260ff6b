#pragma once
// CameraResolution: fits its own camera's viewport to the 9:16 picture once,
// when it is created, changing only the two members that make the bands; and
// before its camera draws, clears the whole screen to black so the bands stay black.

#include "engine/runtime/component.h"

namespace tp {

class CameraResolution : public Component {
 public:
  void Awake() override;
};

}  // namespace tp
