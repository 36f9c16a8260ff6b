#include "menu/menu_common.h"

#include "core/game_manager.h"
#include "core/sound_mgr.h"

namespace tp::menu {

void playClick() {
  if (SoundMgr* sound = SoundMgr::Instance()) sound->SFXPlay("Button", sound->ButtonClick, 1.0f);
}

void saveRecord(GameManager& gm) {
  if (!gm.DataManager || !gm.gameData) {
    Debug::logError("Menu: no save component to save the player record with");
    return;
  }
  gm.DataManager->DataSaveText(*gm.gameData, gm.PlayerSave);
}

}  // namespace tp::menu
