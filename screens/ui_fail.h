#pragma once
// The fail screen: the countdown ran out with characters left. Sixty more
// seconds for a rewarded ad, a retry of the same stage, or the way home.

#include "engine/runtime/game_api.h"
#include "screens/index_error_log.h"

namespace tp {

class Button;
class Timer;

class UI_Fail : public Component {
 public:
  static constexpr float kAddedSeconds = 60.0f;

  Ref<Timer> timer;
  // Switched off, it keeps only its label (child 0), reworded to start over,
  // and hides its icon and caption (children 1 and 2).
  Ref<Button> Addbutton;

  void Update() override;
  void OnAddTime();
  // The more-time reward: 60 s more and the stage runs again.
  void GetFailReward();
  void OnRetry();
  void OnHome();

 private:
  IndexErrorLog childLog_;
};

}  // namespace tp
