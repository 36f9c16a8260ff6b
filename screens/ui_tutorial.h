#pragma once
// The tutorial overlay: after ActiveTime seconds of game time it shows its
// hint (child 0), whose card carries the close button; the button hides the
// overlay. Once the first pair is matched the hint leaves the match zone
// free: the hand that loops over it goes, the card above it stays.

#include "engine/runtime/game_api.h"

namespace tp {

class FollowerBoard;

class UI_Tutorial : public Component {
 public:
  float ActiveTime = 0.0f;
  // The hand that shows the drag into the zone.
  Ref<GameObject> hintHand;

  void Start() override;
  void Update() override;
  Routine coStart(float x);
  void OnClosedTutorial();

 private:
  Ref<FollowerBoard> board_;
  bool zoneFreed_ = false;
};

}  // namespace tp
