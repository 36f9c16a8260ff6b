// The debug panel: one number field and the buttons that set the post count,
// the follower total and the profile picture index from it, and the exit.

#include "core/debug_script.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"

namespace tp {

namespace {

// The label is inset by 16 at the sides and 8 above and below, so a 620 by 130 button leaves it
// 588 by 114. The button is returned for the one caller that hands it on.
Button* labelledButton(const std::string& name, Transform* parent, const Place& place, const std::string& sprite,
                       const std::string& text, std::function<void()> action, glm::vec4 colour) {
  Button* b = UiKit::button(name, parent, place, sprite, std::move(action));
  UiKit::label("Label", &b->transform(), Place::fill(16.0f, 8.0f, 16.0f, 8.0f), text, 50.0f, colour, Alignment::Centre,
               true);
  return b;
}

}  // namespace

DebugScript* buildDebugUi(Transform* canvas) {
  GameObject* screen = UiKit::screen("debugUI", canvas);
  // Added before the buttons, since their press handlers are bound to this pointer.
  auto* debug = screen->addComponent<DebugScript>();
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {900.0f, 1040.0f}), "panel_white");
  Transform* c = &card->transform();
  UiKit::label("Title", c, Place::at({0.5f, 1.0f}, {800.0f, 120.0f}, {0.0f, -40.0f}), "Debug", 76.0f, palette::kInk,
               Alignment::Centre, true);

  Image* fieldBack =
      UiKit::image("NumberField", c, Place::at({0.5f, 1.0f}, {760.0f, 140.0f}, {0.0f, -190.0f}), "panel_cream");
  auto* field = fieldBack->gameObject()->addComponent<InputField>();
  field->setCharacterLimit(16);
  Text* typed = UiKit::label("Text", &fieldBack->transform(), Place::fill(30.0f, 10.0f, 30.0f, 10.0f), "", 60.0f,
                             palette::kInk, Alignment::Left);
  // Same insets as the typed text, so the hint stands where the input will appear.
  Text* hint = UiKit::label("Placeholder", &fieldBack->transform(), Place::fill(30.0f, 10.0f, 30.0f, 10.0f),
                            "Type a number", 56.0f, palette::kSoftInk, Alignment::Left);
  field->textComponent = typed;
  field->placeholder = hint;
  // The script gets the same Text that the field uses as its textComponent, not the field itself,
  // so replacing that label means updating both.
  debug->text = typed;

  // The three edit buttons step down by 150 at a height of 130, which leaves 20 between them; the
  // last ends 680 + 130 = 810 below the card's top.
  const glm::vec2 size{620.0f, 130.0f};
  labelledButton("PostsCountEditButton", c, Place::at({0.5f, 1.0f}, size, {0.0f, -380.0f}), "button_sky", "Set posts",
                 bind(debug, &DebugScript::OnPostsCountEdit), palette::kWhite);
  labelledButton("FollowersCountEditButton", c, Place::at({0.5f, 1.0f}, size, {0.0f, -530.0f}), "button_sky",
                 "Set followers", bind(debug, &DebugScript::OnFollowersCountEdit), palette::kWhite);
  labelledButton("ProfileImageIDCountEditButton", c, Place::at({0.5f, 1.0f}, size, {0.0f, -680.0f}), "button_sky",
                 "Set picture", bind(debug, &DebugScript::OnProfileImageIDCountEdit), palette::kWhite);
  // Placed from the card's foot: its top edge is 50 + 130 = 180 up, or 860 down a card of 1040, so
  // 50 stays free under the last edit button.
  UiKit::backOf(screen, labelledButton("ExitDebugButton", c, Place::at({0.5f, 0.0f}, size, {0.0f, 50.0f}),
                                       "button_grey", "Exit", bind(debug, &DebugScript::ExitDebug), palette::kInk));
  return debug;
}

}  // namespace tp
