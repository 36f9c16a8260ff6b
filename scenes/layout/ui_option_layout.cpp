// The options screen (music, effects, the user name, the credits, quitting)
// and the credits panel that opens over it.

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "menu/ui_option.h"
#include "menu/ui_reset_question.h"
#include "scenes/layout/screens.h"
#include "scenes/ui_kit.h"
#include "screens/pop_in.h"

namespace tp {

namespace {

// Lays out three panels under a canvas: the options card, the question that guards a progress
// reset, and the credits. Each builder makes a screen object, adds the component that will handle
// its presses, hangs a white card in the middle and binds the buttons to that component's methods.
// Widgets the component must change later are stored in its public fields while the card is built.
// Links between panels are not made here: the scene builder joins them once all three exist, and
// builds them in back-to-front order.
Button* pill(const std::string& name, Transform* parent, const Place& place, const std::string& sprite,
             const std::string& text, std::function<void()> action, glm::vec4 colour) {
  Button* b = UiKit::button(name, parent, place, sprite, std::move(action));
  UiKit::label("Label", &b->transform(), Place::fill(20.0f, 8.0f, 20.0f, 8.0f), text, 50.0f, colour, Alignment::Centre,
               true);
  return b;
}

// A round switch with its "on" icon and, over it, the "off" indicator.
Image* switchRow(Transform* card, const std::string& buttonName, const std::string& offName, float y,
                 const std::string& title, const std::string& onIcon, const std::string& offIcon,
                 std::function<void()> action) {
  // The title is 90 high beside a 140 high button, so dropping it by 25, half the difference,
  // centres it on the button: for y = -180 it starts at -205.
  UiKit::label(buttonName + "Title", card, Place::at({0.0f, 1.0f}, {500.0f, 90.0f}, {70.0f, y - 25.0f}), title, 54.0f,
               palette::kInk, Alignment::Left, true);
  Button* b = UiKit::button(buttonName, card, Place::at({1.0f, 1.0f}, {140.0f, 140.0f}, {-70.0f, y}),
                            "button_round_accent", std::move(action));
  UiKit::image("Icon", &b->transform(), Place::at({0.5f, 0.5f}, {80.0f, 80.0f}), onIcon, palette::kWhite);
  // Filling the whole button, the white disc hides the accent face and its "on" icon, so the two
  // states need no sprite swap: showing or hiding this one object is enough.
  Image* off = UiKit::image(offName, &b->transform(), Place::fill(), "button_round_white");
  // The disc lies over the button, so it must let presses through or the switch could not be
  // pressed again while it shows "off".
  off->raycastTarget = false;
  UiKit::image("Icon", &off->transform(), Place::at({0.5f, 0.5f}, {80.0f, 80.0f}), offIcon, palette::kSoftInk);
  // Starts in the "on" look. The caller keeps the returned disc and activates it when the setting
  // is off.
  off->gameObject()->setActive(false);
  return off;
}

}  // namespace

// Returns the component with its own widgets wired, but with Credit and resetQuestion still unset:
// buildMainScene assigns both after building those panels. The rows are placed by hand from the
// card's top edge, so moving or resizing one means checking the offsets of those below it.
UI_Option* buildUiOption(Transform* canvas) {
  GameObject* screen = UiKit::screen("optionUI", canvas);
  auto* option = screen->addComponent<UI_Option>();
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {940.0f, 1640.0f}), "panel_white");
  Transform* c = &card->transform();
  UiKit::label("Title", c, Place::at({0.5f, 1.0f}, {860.0f, 110.0f}, {0.0f, -40.0f}), "Options", 72.0f, palette::kInk,
               Alignment::Centre, true);

  // The switches are 140 high and start at -180 and -350, so the first ends at -320 and leaves a
  // gap of 30; the second ends at -490, 40 above the dividing line.
  option->BGMoff = switchRow(c, "MusicButton", "BGMoff", -180.0f, "Music", "icon_music_on", "icon_music_off",
                             bind(option, &UI_Option::OnClickMusic));
  option->EffectSoundOff = switchRow(c, "EffectButton", "EffectSoundOff", -350.0f, "Sound effects", "icon_effects_on",
                                     "icon_effects_off", bind(option, &UI_Option::OnclickEffect));

  UiKit::image("Line", c, Place::at({0.5f, 1.0f}, {800.0f, 3.0f}, {0.0f, -530.0f}), "white",
               {0.93f, 0.90f, 0.95f, 1.0f});
  option->userNameText = UiKit::label("userNameText", c, Place::at({0.0f, 1.0f}, {800.0f, 70.0f}, {70.0f, -570.0f}),
                                      "User name", 46.0f, palette::kSoftInk, Alignment::Left, true);
  // The field starts at 70 and is 540 wide, ending at 610. The Save button, 240 wide and 70 in
  // from the right of a 940 card, starts at 630, which leaves 20 between them.
  Image* fieldBack =
      UiKit::image("changeUserName", c, Place::at({0.0f, 1.0f}, {540.0f, 130.0f}, {70.0f, -660.0f}), "panel_cream");
  // The input field sits on the same object as its background, so the whole cream panel is the
  // field; the typed text and the hint are children with equal insets and start at the same place.
  auto* field = fieldBack->gameObject()->addComponent<InputField>();
  Text* typed = UiKit::label("Text", &fieldBack->transform(), Place::fill(30.0f, 10.0f, 30.0f, 10.0f), "", 54.0f,
                             palette::kInk, Alignment::Left);
  // A name is a single line, so long input must not break into a second one inside the 130 high
  // field.
  typed->wrap = false;
  Text* hint = UiKit::label("Placeholder", &fieldBack->transform(), Place::fill(30.0f, 10.0f, 30.0f, 10.0f),
                            "Your name", 52.0f, palette::kSoftInk, Alignment::Left);
  // The field knows its two labels through these pointers, so both must be set as well as
  // parented.
  field->textComponent = typed;
  field->placeholder = hint;
  option->changeUserName = field;
  Button* save = pill("UserNameEditButton", c, Place::at({1.0f, 1.0f}, {240.0f, 130.0f}, {-70.0f, -660.0f}),
                      "button_mint", "Save", bind(option, &UI_Option::OnClickUserNameEdit), palette::kWhite);
  // pill returns the button and not its label, so the text is looked up among the children. It
  // finds "Save" because that label is the one text pill puts there.
  option->saveLabel = save->gameObject()->getComponentInChildren<Text>(true);
  UiKit::label("NameRule", c, Place::at({0.0f, 1.0f}, {800.0f, 60.0f}, {70.0f, -800.0f}),
               "Up to 12 letters, digits or _", 36.0f, palette::kSoftInk, Alignment::Left);
  // A quiet red line of text under the name, far from every other way on; it
  // only asks (resetQuestion).
  Button* reset = UiKit::button("ResetButton", c, Place::at({0.0f, 1.0f}, {520.0f, 124.0f}, {40.0f, -860.0f}), "white",
                                bind(option, &UI_Option::OnClickReset));
  // A faint wash of the red behind the words shows where a press takes.
  Image* wash = reset->gameObject()->getComponent<Image>();
  // Keeps the red, green and blue of the alert colour and replaces its alpha with 0.06, so the
  // wash follows any change to the palette.
  wash->color = glm::vec4(glm::vec3(palette::kAlert), 0.06f);
  wash->sprite = nullptr;  // a plain rounded shape
  wash->cornerRadius = 24.0f;
  // The button starts at 40 and the words are inset by 30, so they line up at 70 with the name
  // field and the rule above, while the wash reaches further left.
  UiKit::label("Label", &reset->transform(), Place::fill(30.0f, 8.0f, 10.0f, 8.0f), "Reset progress", 42.0f,
               palette::kAlert, Alignment::Left, true);

  pill("CreditButton", c, Place::at({0.5f, 1.0f}, {800.0f, 130.0f}, {0.0f, -1010.0f}), "button_sky", "Credits",
       bind(option, &UI_Option::OnClickCredit), palette::kWhite);
  pill("ExitButton", c, Place::at({0.5f, 1.0f}, {800.0f, 130.0f}, {0.0f, -1170.0f}), "button_white", "Quit game",
       bind(option, &UI_Option::OnClickExit), palette::kAccent);
  // Names the Back button as this screen's way back, so it must be built before this call.
  UiKit::backOf(screen, pill("BackButton", c, Place::at({0.5f, 0.0f}, {420.0f, 130.0f}, {0.0f, 50.0f}), "button_grey",
                             "Back", bind(option, &UI_Option::OnClickBack), palette::kInk));
  return option;
}

// Asks before progress is deleted. The component's mainMenu and optionUI are left unset here and
// are filled in by buildMainScene, which also hands this screen to the options component. The
// wording comes from UI_ResetQuestion itself, so change it there.
UI_ResetQuestion* buildResetQuestion(Transform* canvas) {
  GameObject* screen = UiKit::screen("resetQuestion", canvas);
  auto* question = screen->addComponent<UI_ResetQuestion>();
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {880.0f, 580.0f}), "panel_white");
  card->gameObject()->addComponent<PopIn>();
  Transform* c = &card->transform();
  UiKit::label("Question", c, Place::at({0.5f, 1.0f}, {760.0f, 280.0f}, {0.0f, -50.0f}), UI_ResetQuestion::kQuestion,
               54.0f, palette::kInk, Alignment::Centre, true);
  // The two buttons are 360 wide and centred 195 either side of the middle, so they span -375 to
  // -15 and 15 to 375 with a gap of 30.
  Button* cancel = UiKit::button("CancelButton", c, Place::at({0.5f, 0.0f}, {360.0f, 140.0f}, {-195.0f, 60.0f}),
                                 "button_grey", bind(question, &UI_ResetQuestion::OnClickCancel));
  UiKit::label("Label", &cancel->transform(), Place::fill(20.0f, 8.0f, 20.0f, 8.0f), "Cancel", 52.0f, palette::kInk,
               Alignment::Centre, true);
  Button* del = UiKit::button("DeleteButton", c, Place::at({0.5f, 0.0f}, {360.0f, 140.0f}, {195.0f, 60.0f}),
                              "button_white", bind(question, &UI_ResetQuestion::OnClickDelete));
  // The white sprite is tinted to make a red button, which saves a separate picture for it.
  del->gameObject()->getComponent<Image>()->color = palette::kAlert;
  UiKit::label("Label", &del->transform(), Place::fill(20.0f, 8.0f, 20.0f, 8.0f), "Delete", 52.0f, palette::kWhite,
               Alignment::Centre, true);
  // Cancel, not Delete, is the way back, so backing out of the question takes the harmless choice.
  UiKit::backOf(screen, cancel);
  return question;
}

// Returns the screen object rather than its component, since the options component's Credit field
// is given the panel itself. UI_Credit stays attached to handle the Back button.
GameObject* buildUiCredit(Transform* canvas) {
  GameObject* screen = UiKit::screen("Credit", canvas);
  auto* credit = screen->addComponent<UI_Credit>();
  Image* card = UiKit::image("Card", &screen->transform(), Place::at({0.5f, 0.5f}, {900.0f, 1100.0f}), "panel_white");
  Transform* c = &card->transform();
  UiKit::image("Logo", c, Place::at({0.5f, 1.0f}, {220.0f, 220.0f}, {0.0f, -50.0f}), "app_icon");
  UiKit::label("Title", c, Place::at({0.5f, 1.0f}, {800.0f, 100.0f}, {0.0f, -290.0f}), "TwinPost", 72.0f,
               palette::kAccent, Alignment::Centre, true);
  UiKit::label("Body", c, Place::at({0.5f, 1.0f}, {780.0f, 480.0f}, {0.0f, -410.0f}),
               "Made by the TwinPost team.\n\nEvery character, picture, tune and sound is drawn or synthesised by "
               "our own asset baker.\n\nText in DejaVu Sans and Nanum Gothic.",
               42.0f, palette::kInk, Alignment::Top);
  UiKit::backOf(screen, pill("BackButton", c, Place::at({0.5f, 0.0f}, {420.0f, 130.0f}, {0.0f, 50.0f}), "button_grey",
                             "Back", bind(credit, &UI_Credit::OnClickBack), palette::kInk));
  return screen;
}

}  // namespace tp
