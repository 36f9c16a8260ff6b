#pragma once
// The options screen's haptics switch: buzzes on the stage on or off for this
// device. It is a device setting, kept in the settings file beside the save
// (GameManager::settings), never in the player record; the change counts at once.

#include "engine/runtime/game_api.h"

namespace tp {

class Image;

class HapticsSwitch : public Component {
 public:
  // Shown while haptics are off.
  Ref<Image> HapticsOff;

  void Start() override;
  // Bound to the switch: flips the setting and writes the settings file.
  void OnClickHaptics();
};

}  // namespace tp
