#include "screens/ui_pause.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/sound_mgr.h"
#include "engine/ui/text.h"
#include "stage/stage_mgr.h"

namespace tp {

void UI_Pause::Start() {
  // The posts published before this stage; set once per stage scene.
  stageCount->text = fmt::format("Posts {0}", GameManager::Instance()->gameData->Posts);
}

void UI_Pause::OnReStart() {
  SoundMgr::PlayButtonClick();
  StageMgr::Instance()->startGame = true;
  Time::setTimeScale(1.0f);
  gameObject()->setActive(false);
}

void UI_Pause::OnRetry() {
  SoundMgr::PlayButtonClick();
  Time::setTimeScale(1.0f);
  Scenes::LoadScene(Scenes::activeSceneName());
}

void UI_Pause::OnHome() {
  SoundMgr::PlayButtonClick();
  Time::setTimeScale(1.0f);
  // FollowerScore is left as it is: the main menu banks the followers won so
  // far, while the fail screen's way home drops them.
  Scenes::LoadScene(kMainScene);
}

}  // namespace tp
