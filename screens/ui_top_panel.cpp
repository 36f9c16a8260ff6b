#include "screens/ui_top_panel.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/sound_mgr.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "core/picture_sprite.h"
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
  SoundMgr* sound = SoundMgr::Instance();
  sound->SFXPlay("Button", sound->ButtonClick, 1.0f);
  StageMgr::Instance()->startGame = false;
  Time::setTimeScale(0.0f);
  PausePanel->setActive(true);
}

}  // namespace tp
