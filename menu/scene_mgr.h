#pragma once
// SceneMgr: the main scene's flow. On the first entry of a run the intro panel
// waits, fades and gives way to the main panel; every later entry shows the
// main panel at once. GoStageScene opens the stage of the next post.

#include "engine/runtime/game_api.h"

namespace tp {

class SceneMgr : public Component {
 public:
  // The intro panel covers only the run's first visit to the main scene.
  static bool isIntro;

  float delayTime = 0.5f;  // game seconds before the panel's fade gets its time
  float fadeTime = 2.0f;   // game seconds of the fade, then the main panel shows
  Ref<GameObject> IntroPanel;
  Ref<GameObject> MainPanel;

  // Loads "StageScene{Posts}" of the live record.
  void GoStageScene();

  void Awake() override;

  // The stage scene's name for a post count: decimal, no leading zeros.
  static std::string stageSceneName(std::int64_t posts);

 private:
  Routine DelayTime(float time, float fade);
};

}  // namespace tp
