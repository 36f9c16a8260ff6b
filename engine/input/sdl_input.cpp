/*
 * Translates SDL mouse, touch, key and text events into InputState calls. Mouse and finger
 * positions both pass through toScreen(), so setSurface() has to be given the current sizes before
 * events are handled. One finger at a time drives the pointer, tracked by its id from down to up.
 */
#include "engine/input/sdl_input.h"

namespace tp {

namespace {
Key translateKey(const SDL_Keysym& k) {
  switch (k.sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_v:
      // KMOD_GUI takes in Cmd+V on a Mac; a plain V still reaches text fields through
      // SDL_TEXTINPUT.
      if (k.mod & (KMOD_CTRL | KMOD_GUI)) return Key::Paste;
      return Key::Other;
    default:
      return Key::Other;
  }
}
}  // namespace

// Sizes of zero or less become 1, because toScreen() divides by the window size.
void SdlInput::setSurface(int windowW, int windowH, int drawableW, int drawableH) {
  windowW_ = windowW > 0 ? windowW : 1;
  windowH_ = windowH > 0 ? windowH : 1;
  drawableW_ = drawableW > 0 ? drawableW : 1;
  drawableH_ = drawableH > 0 ? drawableH : 1;
}

// Scales window units to drawable pixels and flips y. With a 400x800 window and an 800x1600
// drawable, (100, 200) becomes (200, 1200).
glm::vec2 SdlInput::toScreen(float windowX, float windowY) const {
  const float sx = static_cast<float>(drawableW_) / static_cast<float>(windowW_);
  const float sy = static_cast<float>(drawableH_) / static_cast<float>(windowH_);
  return {windowX * sx, static_cast<float>(drawableH_) - windowY * sy};
}

bool SdlInput::handle(const SDL_Event& e, InputState& state) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events; those are dropped here because the finger
      // cases already handle them, yet still count as taken.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      state.pressPointer(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      state.releasePointer(toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      state.movePointer(toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return true;
    case SDL_FINGERDOWN:
      if (fingerDown_) return true;  // further fingers are ignored while one is down
      fingerDown_ = true;
      finger_ = e.tfinger.fingerId;
      // SDL gives finger positions as 0 to 1 of the window, so they are scaled to window units
      // before toScreen().
      state.pressPointer(toScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_));
      return true;
    case SDL_FINGERMOTION:
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        state.movePointer(toScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_));
      }
      return true;
    case SDL_FINGERUP:
      // Lifting an ignored finger must not end the press of the tracked one.
      if (fingerDown_ && e.tfinger.fingerId == finger_) {
        fingerDown_ = false;
        state.releasePointer(toScreen(e.tfinger.x * windowW_, e.tfinger.y * windowH_));
      }
      return true;
    case SDL_KEYDOWN:
      if (e.key.repeat) return true;
      state.pressKey(translateKey(e.key.keysym));
      return true;
    case SDL_KEYUP:
      state.releaseKey(translateKey(e.key.keysym));
      return true;
    case SDL_TEXTINPUT:
      state.addText(e.text.text);
      return true;
    default:
      return false;
  }
}

}  // namespace tp
