#include "screens/ui_fail.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/scene_names.h"
#include "core/sound_mgr.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "stage/stage_mgr.h"
#include "stage/timer.h"

namespace tp {

void UI_Fail::Update() {
  // Nothing here ever makes the add-time button non-interactable: the button
  // stays on offer, and the layout alone could switch it off.
  if (Addbutton->interactable()) return;
  Transform& button = Addbutton->transform();
  for (int i = 0; i < 3; ++i) {
    if (i >= button.childCount()) {
      childLog_.failed(i, fmt::format("UI_Fail: the add-time button has no child {0}", i));
      return;
    }
  }
  childLog_.succeeded();
  if (Text* label = button.getChild(0)->gameObject()->getComponent<Text>()) {
    label->text = "<size=40>Start over again</size>";
  }
  button.getChild(1)->gameObject()->setActive(false);
  button.getChild(2)->gameObject()->setActive(false);
}

void UI_Fail::OnAddTime() {
  SoundMgr::PlayButtonClick();
  StageMgr* stage = StageMgr::Instance();
  stage->isFail = true;
  stage->OnClickReward();
  // A fresh ad loads whether or not one was shown.
  stage->OnClickRequestReward();
}

void UI_Fail::GetFailReward() {
  // Only while the screen is shown: a late reward must not start the stage
  // again under another screen.
  if (!gameObject()->activeInHierarchy()) {
    Debug::logWarning("UI_Fail: a reward arrived while the fail screen was not shown; ignored");
    return;
  }
  StageMgr* stage = StageMgr::Instance();
  stage->isPlay = true;
  // The bar then measures against the longer total.
  stage->gameTimer += kAddedSeconds;
  timer->timeLeft += kAddedSeconds;
  stage->stopTimer = false;
  stage->startGame = true;
  Time::setTimeScale(1.0f);
  stage->OnClickRequestReward();
  gameObject()->setActive(false);
}

void UI_Fail::OnRetry() {
  SoundMgr::PlayButtonClick();
  Time::setTimeScale(1.0f);
  Scenes::LoadScene(Scenes::activeSceneName());
}

void UI_Fail::OnHome() {
  SoundMgr::PlayButtonClick();
  Time::setTimeScale(1.0f);
  // The followers of a failed stage are dropped, unlike the pause screen's
  // way home, which banks them.
  GameManager::Instance()->gameData->dropFollowers();
  Scenes::LoadScene(kMainScene);
}

}  // namespace tp
