#pragma once
// The question before the progress is deleted: "Delete" runs the main menu's
// reset, closes the options and shows the page with its new numbers; "Cancel"
// closes the question and nothing changes.

#include "engine/runtime/game_api.h"

namespace tp {

class UI_MainMenu;

class UI_ResetQuestion : public Component {
 public:
  static constexpr const char* kQuestion = "Delete all posts and followers? This cannot be undone.";

  Ref<UI_MainMenu> mainMenu;
  // The options screen it was asked from, closed with it after a reset.
  Ref<GameObject> optionUI;

  void OnClickDelete();
  void OnClickCancel();
};

}  // namespace tp
