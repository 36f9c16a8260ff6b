/*
 * Closes the question and the options, then leaves the deletion and the save to the main menu;
 * without a menu the panels still close and an error is logged.
 */
#include "menu/ui_reset_question.h"

#include "core/sound_mgr.h"
#include "menu/ui_main_menu.h"

namespace tp {

void UI_ResetQuestion::OnClickDelete() {
  SoundMgr::PlayButtonClick();
  gameObject()->setActive(false);
  if (GameObject* options = optionUI.get()) options->setActive(false);
  if (UI_MainMenu* menu = mainMenu.get()) {
    menu->OnResetScore();
  } else {
    Debug::logError("UI_ResetQuestion: no main menu to reset; nothing was deleted");
  }
}

void UI_ResetQuestion::OnClickCancel() {
  SoundMgr::PlayButtonClick();
  gameObject()->setActive(false);
}

}  // namespace tp
