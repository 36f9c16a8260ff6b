#pragma once
// A card that pops in when its object is shown: it grows from a little under
// its size to a touch over and settles, on real time, since screens open while
// the game is paused.

#include "engine/runtime/game_api.h"
#include "engine/ui/card.h"

namespace tp {

// Presses wait until it has settled (a card's rule, see Card).
class PopIn : public Component, public Settling {
 public:
  float duration = 0.28f;  // real seconds
  float fromScale = 0.82f;
  // Grow in height only, for a card whose children are placed by their
  // horizontal world position while it pops in.
  bool keepWidth = false;

  void OnEnable() override;
  void Update() override;

  bool running() const { return elapsed_ < duration; }
  bool settling() const override { return running(); }

 private:
  float elapsed_ = 0.0f;
  void apply(float s);
};

}  // namespace tp
