#pragma once
// The stage's countdown and its bar: green until 30 % of the limit is left,
// the house's red below; raises the controller's stopTimer when the time is up.

#include "engine/runtime/game_api.h"

namespace tp {

class Image;

class Timer : public Component {
 public:
  float timeLeft = 0.0f;

  void Start() override;
  void Update() override;

 private:
  float redTime = 0.0f;
  Ref<Image> timerBar;
};

}  // namespace tp
