#pragma once
// Raw input of one frame: the pointer (mouse or first touch finger), keys and
// typed text. The app shell fills it from SDL events; tests script it directly.
// Screen points are pixels of the drawn surface, origin bottom left, y up.

#include <set>
#include <string>

#include <glm/glm.hpp>

namespace tp {

enum class Key {
  Escape,  // also the phone's back key
  Return,
  Backspace,
  Delete,
  Left,
  Right,
  Home,
  End,
  Tab,
  Space,
  Paste,  // Ctrl+V / the platform's paste shortcut
  Other,
};

class InputState {
 public:
  // Clears what happened in the last frame; the held state stays.
  void beginFrame();

  void pressPointer(glm::vec2 position);
  void movePointer(glm::vec2 position);
  void releasePointer(glm::vec2 position);

  // A key that is already held (a key repeat) is not a new press.
  void pressKey(Key key);
  void releaseKey(Key key);
  // Takes a press of this frame away from everyone who looks after the taker
  // (a focused text field's Escape closes the field and is not a back press).
  void consumeKey(Key key) { keysDown_.erase(key); }
  void addText(const std::string& utf8) { text_ += utf8; }

  glm::vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return held_; }
  bool pointerPressedThisFrame() const { return pressed_; }
  bool pointerReleasedThisFrame() const { return released_; }
  glm::vec2 pressPosition() const { return pressPosition_; }

  bool keyDown(Key key) const { return keysDown_.count(key) != 0; }
  bool keyHeld(Key key) const { return keysHeld_.count(key) != 0; }
  const std::string& text() const { return text_; }

 private:
  glm::vec2 pointer_{0.0f};
  glm::vec2 pressPosition_{0.0f};
  bool held_ = false;
  bool pressed_ = false;
  bool released_ = false;
  std::set<Key> keysDown_;
  std::set<Key> keysHeld_;
  std::string text_;
};

}  // namespace tp
