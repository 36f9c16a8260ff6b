#pragma once
// The combo label's life: every rise of the count pops it in (1.3 times its
// size down to its own over 0.15 s) and its colour steps up with the count,
// from the house coral to hotter colours for a long combo. It sits on the
// label's object beside ComboSystem, which writes the text and shows or hides
// the label; this only animates it, on real time like every screen over the stage.

#include "engine/runtime/game_api.h"

namespace tp {

class ComboSystem;
class DrawGroup;
class Text;

class ComboPop : public Component {
 public:
  static constexpr float kPopScale = 1.3f;
  static constexpr float kPopSeconds = 0.15f;

  // The label's colour for a combo count (the count 1 and below share the first).
  static glm::vec3 colourFor(int count);

  void Start() override;
  void Update() override;

 private:
  Ref<ComboSystem> combo_;
  Ref<Text> text_;
  Ref<DrawGroup> group_;
  int shown_ = 0;
  float age_ = kPopSeconds;
};

}  // namespace tp
