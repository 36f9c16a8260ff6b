#pragma once
// Turns SDL events into InputState changes.

#include <SDL2/SDL.h>

#include "engine/input/input_state.h"

namespace tp {

class SdlInput {
 public:
  // window and drawable sizes turn SDL's top-left window coordinates into
  // bottom-left pixels of the drawn surface.
  void setSurface(int windowW, int windowH, int drawableW, int drawableH);
  // Returns true when the event was input and has been taken.
  bool handle(const SDL_Event& e, InputState& state);

 private:
  glm::vec2 toScreen(float windowX, float windowY) const;
  int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
  SDL_FingerID finger_ = 0;
  bool fingerDown_ = false;
};

}  // namespace tp
