/*
 * Connects a card to its surroundings: the back key is passed on as a click of its button, and
 * enabling or disabling it is reported to the UI system.
 */
#include "engine/ui/card.h"

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace tp {

bool Card::back() {
  Button* button = backButton.get();
  if (!button || !button->isActiveAndEnabled() || !button->interactable()) return false;
  button->onClick.invoke();
  return true;
}

void Card::OnEnable() {
  changed();
}

void Card::OnDisable() {
  changed();
}

void Card::changed() {
  // Pages stop here, so showing or hiding them never reaches the UI system.
  if (page) return;
  if (UiSystem* ui = runtime().findSystem<UiSystem>()) ui->cardChanged();
}

}  // namespace tp
