#include "menu/haptics_switch.h"

#include "core/game_manager.h"
#include "core/haptics.h"
#include "core/sound_mgr.h"
#include "engine/ui/image.h"

namespace tp {

void HapticsSwitch::Start() {
  const GameManager* gm = GameManager::Instance();
  if (Image* off = HapticsOff.get()) off->gameObject()->setActive(gm && !gm->settings.haptics);
}

void HapticsSwitch::OnClickHaptics() {
  SoundMgr::PlayButtonClick();
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  gm->settings.haptics = !gm->settings.haptics;
  gm->SaveSettings();
  if (Image* off = HapticsOff.get()) off->gameObject()->setActive(!gm->settings.haptics);
  // Switched on, the press itself is the first buzz the player feels.
  Haptics::PickUp();
}

}  // namespace tp
