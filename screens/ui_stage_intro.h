#pragma once
// The stage's opening: plays the intro sound when its object first shows.

#include "engine/runtime/game_api.h"

namespace tp {

class UI_StageIntro : public Component {
 public:
  void Start() override;
};

}  // namespace tp
