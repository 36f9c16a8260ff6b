/*
 * Swaps the intro panel for the main panel, at once or through a coroutine, and opens the stage
 * named after the post count. The choice hangs on a static flag, which outlives the component and
 * so carries over to the next load of the scene.
 */
#include "menu/scene_mgr.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "screens/ui_fade_in_out.h"

namespace tp {

bool SceneMgr::isIntro = true;

std::string SceneMgr::stageSceneName(std::int64_t posts) {
  return fmt::format("StageScene{0}", posts);
}

void SceneMgr::Awake() {
  if (isIntro) {
    StartCoroutine(DelayTime(delayTime, fadeTime));
    return;
  }
  if (GameObject* intro = IntroPanel.get()) intro->setActive(false);
  if (GameObject* main = MainPanel.get()) main->setActive(true);
}

Routine SceneMgr::DelayTime(float time, float fade) {
  co_await WaitForSeconds{time};
  if (GameObject* intro = IntroPanel.get()) {
    if (auto* fader = intro->getComponent<UI_FadeInOut>()) fader->fadeTime = fade;
  }
  co_await WaitForSeconds{fade};
  if (GameObject* intro = IntroPanel.get()) intro->setActive(false);
  if (GameObject* main = MainPanel.get()) main->setActive(true);
  // Cleared last, after both waits (2.5 game seconds with the default times), so until then
  // another Awake still takes the intro path.
  isIntro = false;
}

void SceneMgr::GoStageScene() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->gameData) {
    Debug::logError("GoStageScene: no game manager with a player record; no stage is opened");
    return;
  }
  Scenes::LoadScene(stageSceneName(gm->gameData->Posts));
}

}  // namespace tp
