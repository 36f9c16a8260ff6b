#pragma once
// A first-time tip: a short note shown once per player (per device: the tips
// already shown live in the device settings, never in the save), then never
// again. It takes no presses, so play goes on under it, and goes by itself.

#include <string>

#include "engine/runtime/game_api.h"

namespace tp {

class Text;

class FirstTip : public Component {
 public:
  // The tips of the game, by the name the device settings keep.
  static constexpr const char* kTimedStage = "timedStage";
  static constexpr const char* kMultiplier = "multiplier";

  std::string tip;
  Ref<Text> label;
  std::string text;
  float seconds = 4.5f;  // real time

  // Shows the tip unless this device has shown it before, and notes it as
  // shown in the device settings (saved at once). True when it shows.
  bool Show();

  void Update() override;

 private:
  float left_ = 0.0f;
};

}  // namespace tp
