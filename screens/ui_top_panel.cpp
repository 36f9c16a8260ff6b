#include "screens/ui_top_panel.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/picture_sprite.h"
#include "core/sound_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/first_tip.h"
#include "stage/stage_mgr.h"

namespace tp {

void UI_TopPanel::Start() {
  followerScore = 0;
  GameManager* gm = GameManager::Instance();
  userNameText->text = "@ " + gm->gameData->UserName;
  profileImage->sprite = spriteOf(gm->profilePicture());
  // The followers of this stage are not banked while it is in play: the save
  // on the way to the background leaves them out.
  gm->followersInPlay = [self = Ref<UI_TopPanel>(this)]() -> std::int32_t {
    const UI_TopPanel* top = self.get();
    if (!top) return 0;
    const StageMgr* stage = StageMgr::Instance();
    return stage && stage->isPlay ? top->followerScore : 0;
  };
  // Play starts: on the first stage against the clock, once per player.
  const StageMgr* stage = StageMgr::Instance();
  if (FirstTip* tip = timeTip.get(); tip && stage && !stage->isTutorial) tip->Show();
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
  // The game manager saves the record on the way out.
  if (paused) pauseWhilePlaying();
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
