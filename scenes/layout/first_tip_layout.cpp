// A first-time tip: a dark note with a star and one line of white text,
// hidden until it shows; it takes no presses.

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/first_tip.h"

namespace tp {

FirstTip* buildFirstTip(Transform* parent, const std::string& tip, const std::string& text, const Place& place) {
  Image* note = UiKit::image("FirstTip", parent, place, "white", palette::colour(house::kNight, 0.88f));
  note->sprite = nullptr;  // a plain rounded shape
  note->cornerRadius = place.size.y * 0.5f;
  note->raycastTarget = false;
  UiKit::image("Icon", &note->transform(), Place::at({0.0f, 0.5f}, {56.0f, 56.0f}, {34.0f, 0.0f}), "icon_star",
               palette::colour(house::kGold))
      ->raycastTarget = false;
  Text* label = UiKit::label("Text", &note->transform(), Place::fill(110.0f, 8.0f, 36.0f, 8.0f), text, 36.0f,
                             palette::kWhite, Alignment::Left, true);
  label->raycastTarget = false;
  auto* first = note->gameObject()->addComponent<FirstTip>();
  first->tip = tip;
  first->text = text;
  first->label = label;
  note->gameObject()->setActive(false);
  return first;
}

}  // namespace tp
