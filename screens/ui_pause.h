#pragma once
// The pause screen over a running stage: the post count and three ways on,
// resume, retry and home. The top panel's pause button (or the app losing
// focus) has already stopped the stage when it shows.

#include "engine/runtime/game_api.h"

namespace tp {

class Text;

class UI_Pause : public Component {
 public:
  Ref<Text> stageCount;

  void Start() override;
  void OnReStart();
  void OnRetry();
  void OnHome();
};

}  // namespace tp
