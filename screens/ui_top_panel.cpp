#include "screens/ui_top_panel.h"

#include <fmt/format.h>

#include "core/data_mgr.h"
#include "core/game_manager.h"
#include "core/picture_sprite.h"
#include "core/sound_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "stage/stage_mgr.h"

namespace tp {

void UI_TopPanel::Start() {
  followerScore = 0;
  GameManager* gm = GameManager::Instance();
  userNameText->text = "@ " + gm->gameData->UserName;
  profileImage->sprite = spriteOf(gm->profilePicture());
}

void UI_TopPanel::Update() {
  followerText->text = fmt::format("{0}", followerScore);
}

void UI_TopPanel::OnPause() {
  SoundMgr::PlayButtonClick();
  StageMgr::Instance()->startGame = false;
  Time::setTimeScale(0.0f);
  PausePanel->setActive(true);
}

void UI_TopPanel::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) pauseWhilePlaying();
}

void UI_TopPanel::OnApplicationPause(bool paused) {
  if (!paused) return;
  pauseWhilePlaying();
  // The game manager (made first, so it hears first) has just saved the
  // record. The followers of a stage still in play are not banked yet: they
  // are saved without them, so that a retry after coming back starts from
  // the same record as one without the trip, and nothing is counted twice.
  StageMgr* stage = StageMgr::Instance();
  GameManager* gm = GameManager::Instance();
  if (!stage || !stage->isPlay || !gm || !gm->gameData || !gm->DataManager || followerScore == 0) return;
  GameData atStageStart = *gm->gameData;
  atStageStart.FollowerScore -= followerScore;
  gm->DataManager->DataSaveText(atStageStart, gm->PlayerSave);
}

void UI_TopPanel::pauseWhilePlaying() {
  StageMgr* stage = StageMgr::Instance();
  // Only a stage in play: not one already paused, and not one decided, where a
  // screen lies over the pause button.
  if (!stage || !stage->startGame || !stage->isPlay || Time::timeScale() == 0.0f) return;
  if (PausePanel && PausePanel->activeSelf()) return;
  OnPause();
}

}  // namespace tp
