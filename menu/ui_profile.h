#pragma once
// The profile picture picker: nine slots, slot i showing profile picture i.
// One slot is open at first and one more for every full 1000 followers of the
// lasting total; the choice is saved at once.

#include <cstdint>
#include <vector>

#include "engine/runtime/game_api.h"

namespace tp {

class Button;

class UI_Profile : public Component {
 public:
  Ref<Button> curbutton;
  // Each slot carries its picture, and its selection mark as its first child.
  std::vector<Ref<Button>> Slots;
  // How many slots from index 0 are shown; profileImageCount sets it from the
  // total, which the main menu runs before the picker first opens.
  std::int32_t viewSlot = 1;

  void Start() override;

  void OnClickProfile(std::int32_t index);
  void profileImageCount();
  void OnClickBack();

  // One slot below 1000 followers (negative totals too), one more for every
  // full 1000, nine at most.
  static std::int32_t unlockedSlots(std::int32_t totalScore);
};

}  // namespace tp
