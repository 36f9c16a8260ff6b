/*
 * Writes the live player record through the game manager's save component, or logs an error if
 * either is absent.
 */
#include "menu/menu_common.h"

#include "core/game_manager.h"

namespace tp::menu {

void saveRecord(GameManager& gm) {
  if (!gm.DataManager || !gm.gameData) {
    Debug::logError("Menu: no save component to save the player record with");
    return;
  }
  gm.DataManager->DataSaveText(*gm.gameData, gm.PlayerSave);
}

}  // namespace tp::menu
