#pragma once
// A full-screen image that fades from opaque to clear once its object shows.
// In hides the object at the end; Out keeps it shown, nearly clear.

#include "engine/runtime/game_api.h"

namespace tp {

enum class Fade : int { In = 0, Out = 1 };

class UI_FadeInOut : public Component {
 public:
  // Game seconds. Shortened below the time already run, the fade ends on
  // the next frame.
  float fadeTime = 1.0f;
  Fade fade = Fade::In;

  void Update() override;

  bool stopped() const { return isfadeStop; }

 private:
  float time = 0.0f;
  bool isfadeStop = false;
};

}  // namespace tp
