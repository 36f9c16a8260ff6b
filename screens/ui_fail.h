#pragma once
// The fail screen shown when the countdown ran out. So far it only takes the
// rewarded ad's reward: it closes.

#include "engine/runtime/game_api.h"

namespace tp {

class UI_Fail : public Component {
 public:
  // The rewarded ad asked for by this screen paid out.
  void GetFailReward();
};

}  // namespace tp
