#pragma once
// The tutorial overlay: after ActiveTime seconds of game time it shows its
// hint (child 0); the close button hides the overlay, and a hint not yet
// shown then never is.

#include "engine/runtime/game_api.h"

namespace tp {

class UI_Tutorial : public Component {
 public:
  float ActiveTime = 0.0f;

  void Start() override;
  Routine coStart(float x);
  void OnClosedTutorial();
};

}  // namespace tp
