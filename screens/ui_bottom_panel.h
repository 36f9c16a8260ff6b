#pragma once
// Names the post this stage is and counts the pairs still to match.

#include "engine/runtime/game_api.h"

namespace tp {

class Text;

class UI_BottomPanel : public Component {
 public:
  Ref<Text> PostCount;
  Ref<Text> needCount;

  void Start() override;
  void Update() override;
};

}  // namespace tp
