#pragma once
// The reward multiplier screen shown after a clear. So far it only takes the
// rewarded ad's reward: it closes and hands over to the clear screen.

#include "engine/runtime/game_api.h"

namespace tp {

class UI_Ad : public Component {
 public:
  // The rewarded ad asked for by this screen paid out.
  void GetReward();
};

}  // namespace tp
