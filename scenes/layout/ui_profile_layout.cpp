// The profile picture picker: nine round slots in three rows, each with its
// selection mark as its first child, the unlock rule and the way back.

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "menu/ui_profile.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/shake.h"

namespace tp {

// Builds the picture picker as a grid of paired buttons: a locked disc and, over it in the same
// place, the picture slot. Both lists in the picker are filled in the same pass, so one index
// names the same place in each. The buttons get empty actions here and rely on the picker to bind
// the real ones when it starts.
UI_Profile* buildUiProfile(Transform* canvas) {
  GameObject* screen = UiKit::screen("profileUI", canvas);
  auto* picker = screen->addComponent<UI_Profile>();
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {940.0f, 1420.0f}), "panel_white");
  Transform* c = &card->transform();
  UiKit::label("Title", c, Place::at({0.5f, 1.0f}, {860.0f, 110.0f}, {0.0f, -40.0f}), "Profile picture", 70.0f,
               palette::kInk, Alignment::Centre, true);
  picker->ruleText =
      UiKit::label("ruleText", c, Place::at({0.5f, 1.0f}, {860.0f, 110.0f}, {0.0f, -150.0f}),
                   "One more picture for every 1000 followers", 40.0f, palette::kSoftInk, Alignment::Centre);

  // Locked places under the slots, so the grid reads as nine with some still to earn.
  constexpr float kCell = 250.0f, kGap = 30.0f, kTop = -290.0f;
  for (int i = 0; i < 9; ++i) {
    // Columns run -1, 0, 1 around the card's centre and rows step down by 280. For i = 5 the
    // column is 2 and the row 1, giving x = 280 and y = -570.
    const float x = (static_cast<float>(i % 3) - 1.0f) * (kCell + kGap);
    const float y = kTop - static_cast<float>(i / 3) * (kCell + kGap);
    const Place place = Place::at({0.5f, 1.0f}, {kCell, kCell}, {x, y});
    // Bound to OnClickLocked when the picker starts, like the slots.
    Button* locked = UiKit::button("Locked" + std::to_string(i), c, place, "white", [] {});
    Image* disc = locked->gameObject()->getComponent<Image>();
    disc->color = {0.95f, 0.93f, 0.97f, 1.0f};
    disc->sprite = nullptr;
    // A radius of half the cell, 125, turns the square with no sprite into a circle.
    disc->cornerRadius = kCell * 0.5f;
    locked->gameObject()->addComponent<Shake>();
    picker->lockedSlots.emplace_back(locked);
    UiKit::image("Icon", &locked->transform(), Place::at({0.5f, 0.5f}, {90.0f, 90.0f}), "icon_star",
                 {0.82f, 0.79f, 0.87f, 1.0f})
        ->raycastTarget = false;
    // Created after the locked disc, so it is drawn over it and covers it while active; swapping
    // the order would put the disc on top.
    Button* slot = UiKit::button("Slot" + std::to_string(i), c, place, "white", [] {});
    slot->gameObject()->getComponent<Image>()->preserveAspect = true;
    // Negative insets let the mark reach 12 beyond the slot on every side. Neighbouring marks
    // would take 24 of the 30 gap, so they cannot touch.
    Image* mark =
        UiKit::image("Mark", &slot->transform(), Place::fill(-12.0f, -12.0f, -12.0f, -12.0f), "selection_mark");
    // The mark lies over the slot and past its edges, so it must not catch the slot's presses.
    mark->raycastTarget = false;
    mark->gameObject()->setActive(false);
    picker->Slots.emplace_back(slot);
  }

  // Starts empty but keeps its room between the grid and the Back button, so showing a message
  // moves nothing.
  picker->lockedText = UiKit::label("lockedText", c, Place::at({0.5f, 0.0f}, {860.0f, 70.0f}, {0.0f, 200.0f}), "",
                                    44.0f, palette::kAccent, Alignment::Centre, true);
  Button* back = UiKit::button("BackButton", c, Place::at({0.5f, 0.0f}, {420.0f, 130.0f}, {0.0f, 50.0f}), "button_grey",
                               bind(picker, &UI_Profile::OnClickBack));
  UiKit::label("Label", &back->transform(), Place::fill(20.0f, 8.0f, 20.0f, 8.0f), "Back", 52.0f, palette::kInk,
               Alignment::Centre, true);
  UiKit::backOf(screen, back);
  return picker;
}

}  // namespace tp
