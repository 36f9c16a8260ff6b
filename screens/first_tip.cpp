/*
 * Show starts a real-time countdown only if the settings accept the tip as new, and Update hides
 * the object when it runs out.
 */
#include "screens/first_tip.h"

#include "core/game_manager.h"
#include "engine/ui/text.h"

namespace tp {

bool FirstTip::Show() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->settings.markTipShown(tip)) return false;
  gm->SaveSettings();
  if (Text* t = label.get()) t->text = text;
  left_ = seconds;
  gameObject()->setActive(true);
  Debug::log("First-time tip: " + tip);
  return true;
}

void FirstTip::Update() {
  // Zero also means that no tip is being timed.
  if (left_ <= 0.0f) return;
  left_ -= Time::unscaledDeltaTime();
  if (left_ <= 0.0f) gameObject()->setActive(false);
}

}  // namespace tp
