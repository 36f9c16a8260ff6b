// SDL events become one press per touch or click, one key press per physical press.

#include <gtest/gtest.h>

#include "engine/input/sdl_input.h"

namespace tp {
namespace {

// Feeds hand-built SDL events to SdlInput and reads the outcome from InputState, so no window or
// device is needed. The helpers zero the whole event before filling in a few fields, which keeps
// unset union members predictable. SdlInput turns positions into surface pixels using the sizes
// given to setSurface, and InputState holds the pointer and key state that the tests query.
// Presses last for one frame, so a test that needs a fresh one calls beginFrame first.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(Uint32 type, SDL_Keycode sym, int repeat = 0) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = static_cast<Uint8>(repeat);
  return e;
}

TEST(SdlInput, WindowPointsBecomeBottomLeftPixelsOfTheDrawnSurface) {
  SdlInput in;
  InputState s;
  in.setSurface(540, 960, 1080, 1920);  // a high-density screen
  // The surface has twice the window's resolution, so x = 10 becomes 20, and y = 0 at the window's
  // top becomes 1920 counted from the bottom.
  in.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 0), s);
  EXPECT_TRUE(s.pointerPressedThisFrame());
  EXPECT_EQ(s.pointerPosition(), glm::vec2(20, 1920));
}

TEST(SdlInput, OneTouchIsOnePressAndOtherFingersAreIgnored) {
  SdlInput in;
  InputState s;
  in.setSurface(100, 200, 100, 200);
  in.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), s);
  // SDL also reports the touch as a mouse click; that copy is dropped.
  in.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 50, 100, SDL_TOUCH_MOUSEID), s);
  in.handle(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), s);
  in.handle(finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), s);
  // Finger coordinates run from 0 to 1: 0.5 of 100 is 50, and 0.5 of 200 is 100. The second
  // finger's motion must leave this alone.
  EXPECT_EQ(s.pointerPosition(), glm::vec2(50, 100));
  in.handle(finger(SDL_FINGERUP, 2, 0.2f, 0.2f), s);
  EXPECT_TRUE(s.pointerHeld()) << "the second finger's release is not the first finger's";
  in.handle(finger(SDL_FINGERMOTION, 1, 0.25f, 0.75f), s);
  in.handle(finger(SDL_FINGERUP, 1, 0.25f, 0.75f), s);
  EXPECT_FALSE(s.pointerHeld());
  EXPECT_TRUE(s.pointerReleasedThisFrame());
  // With y flipped, (0.25, 0.75) gives 0.25 * 100 = 25 and (1 - 0.75) * 200 = 50.
  EXPECT_EQ(s.pointerPosition(), glm::vec2(25, 50));
}

TEST(SdlInput, HoldingEscapeIsOnePress) {
  SdlInput in;
  InputState s;
  in.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), s);
  EXPECT_TRUE(s.keyDown(Key::Escape));
  // Starting a new frame drops the first press, so a true result below could come only from the
  // repeat.
  s.beginFrame();
  in.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, 1), s);
  EXPECT_FALSE(s.keyDown(Key::Escape)) << "a key repeat is no new press";
  // Both physical keys lead to Key::Escape, so the first is released before the other one can
  // count as a new press.
  in.handle(key(SDL_KEYUP, SDLK_ESCAPE), s);
  in.handle(key(SDL_KEYDOWN, SDLK_AC_BACK), s);
  EXPECT_TRUE(s.keyDown(Key::Escape)) << "the phone's back key counts as Escape";
}

}  // namespace
}  // namespace tp
