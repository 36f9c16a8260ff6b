#pragma once
// Counts quick matches. Every match raises the count and restarts the combo
// window; a window that runs out ends the combo. While a combo runs the window
// shrinks to a floor and the combo particles grow denser.

#include "engine/runtime/game_api.h"

namespace tp {

class ParticleEmitter;
class Text;

class ComboSystem : public Component {
 public:
  int currentCombo = 0;
  float comboTime = 0.0f;
  Ref<ParticleEmitter> comboPaticle;

  bool IsCombo() const { return isCombo; }
  // Setting the property: true counts a match and restarts the window, false ends the combo.
  void IsCombo(bool value);

  void Start() override;
  void Update() override;

 private:
  float currentComboTimer = 0.0f;
  Ref<Text> text;
  bool isCombo = false;
  float rateTime = 1.0f;
};

}  // namespace tp
