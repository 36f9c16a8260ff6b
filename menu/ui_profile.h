#pragma once
// The profile picture picker: nine slots, slot i showing profile picture i.
// One slot is open at first and one more for every full 1000 followers of the
// lasting total; the choice is saved at once.

#include <cstdint>
#include <vector>

#include "engine/runtime/game_api.h"

namespace tp {

class Button;
class Text;

class UI_Profile : public Component {
 public:
  Ref<Button> curbutton;
  // Each slot carries its picture, and its selection mark as its first child.
  std::vector<Ref<Button>> Slots;
  // How many slots from index 0 are shown; profileImageCount sets it from the
  // total, which the main menu runs before the picker first opens.
  std::int32_t viewSlot = 1;
  // The locked place under each slot, shown while its slot is hidden: a tap
  // shakes it and tells how far off it is.
  std::vector<Ref<Button>> lockedSlots;
  // The rule line: the progress to the next picture.
  Ref<Text> ruleText;
  // What a tap on a locked place says, for a moment.
  Ref<Text> lockedText;
  static constexpr float kLockedTextSeconds = 2.0f;

  void Start() override;

  void OnClickProfile(std::int32_t index);
  // A locked place: it shakes and tells "{followers} / {needed} followers".
  void OnClickLocked(std::int32_t index);
  void profileImageCount();
  void OnClickBack();

  // One slot below 1000 followers (negative totals too), one more for every
  // full 1000, nine at most.
  static std::int32_t unlockedSlots(std::int32_t totalScore);
  // Followers that open slot `index`.
  static std::int64_t followersFor(std::int32_t index) { return static_cast<std::int64_t>(index) * 1000; }
  // The rule line for `shown` of `slots` slots open at a total of `totalScore`:
  // "3 more pictures to unlock · 640 / 1000", or that all are open.
  static std::string ruleLine(std::int32_t shown, std::int32_t slots, std::int32_t totalScore);

  void Update() override;

 private:
  float lockedTextLeft_ = 0.0f;
};

}  // namespace tp
