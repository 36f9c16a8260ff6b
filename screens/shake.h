#pragma once
// A short sideways shake of a UI element, on real time: "not yet". The element
// is back where it was when the shake ends, or when its object hides.

#include "engine/runtime/game_api.h"

namespace tp {

class Shake : public Component {
 public:
  float duration = 0.4f;    // real seconds
  float amplitude = 18.0f;  // reference pixels
  float shakes = 3.0f;      // back-and-forths in the duration

  void play();
  bool playing() const { return left_ > 0.0f; }

  void Update() override;
  void OnDisable() override;

 private:
  void place(float offset);
  float left_ = 0.0f;
  glm::vec2 rest_{0.0f};
};

}  // namespace tp
