#pragma once
// What the match zone needs from the screen that shows the followers won in
// this stage: their count, and child 1 of its object as the comment area.
// The top panel is this screen; the match zone never needs more of it.

#include "engine/runtime/game_api.h"

namespace tp {

class FollowerBoard : public Component {
 public:
  int followerScore = 0;
};

}  // namespace tp
