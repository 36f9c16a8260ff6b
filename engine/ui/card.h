#pragma once
// Card: a screen, dialog or overlay that opens over what lies under it. Two
// rules hang on it, the same for every screen:
//
//   Presses wait. When a card opens, closes or is replaced, presses are let
//   go for kPressPause seconds of unscaled time and until every part still
//   settling into place (a pop-in, see Settling) has settled, so a double tap
//   cannot press through to what the change uncovers or brings.
//   Back steps back. The back key over a card does what its backButton does
//   (Back, Resume, Cancel); a card without one takes the key and does nothing.
//
// A page (a scene's main page, a stage's panels) is a card under all others:
// it takes the back key when nothing is open over it, and showing or hiding
// it holds no presses.

#include "engine/runtime/component.h"
#include "engine/runtime/object.h"

namespace tp {

class Button;

class Card final : public Component {
 public:
  static constexpr float kPressPause = 0.3f;

  // What the back key presses over this card; empty for nothing.
  Ref<Button> backButton;
  // A page under every card: its showing and hiding hold no presses.
  bool page = false;
  // The page the game quits from on the back key (the main page).
  bool home = false;

  // Presses backButton as a tap would, when it is shown and interactable.
  // False when the card has no such button.
  bool back();

  void OnEnable() override;
  void OnDisable() override;

 private:
  void changed();
};

// A part of the UI still moving into place: presses wait until it has settled.
class Settling {
 public:
  virtual ~Settling() = default;
  virtual bool settling() const = 0;
};

}  // namespace tp
