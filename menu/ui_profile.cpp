/*
 * Turns the follower total into a number of open slots and lets the player pick one as the profile
 * picture. profileImageCount has to run before Start, which reads viewSlot once to show open slots
 * and locked places; a later count alone changes nothing on screen. A pick goes into the record
 * and is saved, while a tap on a locked place only shows the progress for a moment.
 */
#include "menu/ui_profile.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/picture_sprite.h"
#include "core/sound_mgr.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "screens/shake.h"

namespace tp {

namespace {

// The mark is found by position, so the order of a slot's children matters. A slot without
// children gives null, which the callers check.
GameObject* markOf(Button& slot) {
  const auto& children = slot.transform().children();
  return children.empty() ? nullptr : children.front()->gameObject();
}

}  // namespace

std::int32_t UI_Profile::unlockedSlots(std::int32_t totalScore) {
  // Needed for negative totals: -2500 / 1000 + 1 would give -1.
  if (totalScore < 1000) return 1;
  // 7999 gives 7 + 1 = 8 slots; from 8000 on the result stays at 9.
  return std::min<std::int32_t>(9, totalScore / 1000 + 1);
}

void UI_Profile::profileImageCount() {
  viewSlot = unlockedSlots(GameManager::Instance()->gameData->TotalScore);
}

std::string UI_Profile::ruleLine(std::int32_t shown, std::int32_t slots, std::int32_t totalScore) {
  const std::int32_t more = slots - shown;
  if (more <= 0) return "Every picture is unlocked";
  // Open slots have the indices 0 to shown - 1, so the next one to open is index shown: with 3
  // open the goal is followersFor(3) = 3000.
  return fmt::format("{0} more {1} to unlock \u00b7 {2} / {3}", more, more == 1 ? "picture" : "pictures", totalScore,
                     followersFor(shown));
}

void UI_Profile::Start() {
  GameManager* gm = GameManager::Instance();
  const std::int32_t chosen = gm->gameData->profileImageID;
  const auto slotCount = static_cast<std::int32_t>(Slots.size());
  // A chosen index past the slots marks none; the slots are set up all the same.
  if (chosen >= 0 && chosen < slotCount) {
    if (GameObject* mark = markOf(*Slots[static_cast<size_t>(chosen)])) mark->setActive(true);
  } else {
    Debug::logError(
        fmt::format("Profile picker: profileImageID {0} is outside the {1} slots; none is marked", chosen, slotCount));
  }
  const ImageData& pictures = *gm->profileImageData;
  for (std::int32_t a = 0; a < slotCount; ++a) {
    Button& slot = *Slots[static_cast<size_t>(a)];
    // A slot and the locked place of the same index are opposites: with viewSlot 3, slots 0 to 2
    // show, and locked places show from index 3 on.
    slot.gameObject()->setActive(a < viewSlot);
    if (auto* image = slot.gameObject()->getComponent<Image>()) {
      if (a < static_cast<std::int32_t>(pictures.images.size())) {
        image->sprite = spriteOf(pictures.GetImage(a));
      } else {
        Debug::logError(fmt::format("Profile picker: slot {0} has no picture in the catalogue", a));
      }
    }
    // The index is captured by value, so each listener keeps its own after the loop moves on.
    slot.onClick.addListener([picker = Ref<UI_Profile>(this), a] {
      if (UI_Profile* p = picker.get()) p->OnClickProfile(a);
    });
    // The list of locked places may be shorter than Slots; a slot past its end simply has none.
    if (a < static_cast<std::int32_t>(lockedSlots.size())) {
      if (Button* locked = lockedSlots[static_cast<size_t>(a)].get()) {
        locked->gameObject()->setActive(a >= viewSlot);
        locked->onClick.addListener([picker = Ref<UI_Profile>(this), a] {
          if (UI_Profile* p = picker.get()) p->OnClickLocked(a);
        });
      }
    }
  }
  // viewSlot can reach 9 whatever the number of slots, so it is capped before the line is made.
  if (Text* rule = ruleText.get())
    rule->text = ruleLine(std::min(viewSlot, slotCount), slotCount, gm->gameData->TotalScore);
  if (Text* said = lockedText.get()) said->gameObject()->setActive(false);
}

void UI_Profile::OnClickLocked(std::int32_t index) {
  SoundMgr::PlayButtonClick();
  if (index < 0 || index >= static_cast<std::int32_t>(lockedSlots.size())) {
    Debug::logError(fmt::format("Profile picker: no locked place {0}", index));
    return;
  }
  if (Button* locked = lockedSlots[static_cast<size_t>(index)].get()) {
    if (auto* shake = locked->gameObject()->getComponent<Shake>()) shake->play();
  }
  if (Text* said = lockedText.get()) {
    // At 2300 followers, a tap on place 4 reads "2300 / 4000 followers".
    said->text = fmt::format("{0} / {1} followers", GameManager::Instance()->gameData->TotalScore, followersFor(index));
    said->gameObject()->setActive(true);
    // Another tap starts the full time again.
    lockedTextLeft_ = kLockedTextSeconds;
  }
}

void UI_Profile::Update() {
  if (lockedTextLeft_ <= 0.0f) return;
  lockedTextLeft_ -= Time::unscaledDeltaTime();
  if (lockedTextLeft_ <= 0.0f) {
    if (Text* said = lockedText.get()) said->gameObject()->setActive(false);
  }
}

void UI_Profile::OnClickProfile(std::int32_t index) {
  SoundMgr::PlayButtonClick();
  if (index < 0 || index >= static_cast<std::int32_t>(Slots.size())) {
    Debug::logError(fmt::format("Profile picker: no slot {0}", index));
    return;
  }
  curbutton = Slots[static_cast<size_t>(index)];
  if (GameObject* mark = markOf(*curbutton)) mark->setActive(true);
  // Start marks the stored choice without setting curbutton, so the old mark is removed by
  // clearing the other slots, not by remembering the last one.
  for (const Ref<Button>& slot : Slots) {
    if (slot.get() == curbutton.get()) continue;
    if (GameObject* mark = markOf(*slot)) mark->setActive(false);
  }
  GameManager* gm = GameManager::Instance();
  gm->gameData->profileImageID = index;
  gm->SaveRecord();
}

void UI_Profile::OnClickBack() {
  SoundMgr::PlayButtonClick();
  gameObject()->setActive(false);
}

}  // namespace tp
