/*
 * Keeps held state across frames, while presses, releases and text last until the next
 * beginFrame(), so a press and release within one frame both show.
 */
#include "engine/input/input_state.h"

namespace tp {

void InputState::beginFrame() {
  pressed_ = false;
  released_ = false;
  keysDown_.clear();
  text_.clear();
}

void InputState::pressPointer(glm::vec2 position) {
  pointer_ = position;
  // A repeated press moves the pointer but keeps the original pressPosition_.
  if (held_) return;
  held_ = true;
  pressed_ = true;
  pressPosition_ = position;
}

void InputState::movePointer(glm::vec2 position) {
  pointer_ = position;
}

void InputState::releasePointer(glm::vec2 position) {
  pointer_ = position;
  if (!held_) return;
  held_ = false;
  released_ = true;
}

void InputState::pressKey(Key key) {
  if (keysHeld_.count(key)) return;
  keysHeld_.insert(key);
  keysDown_.insert(key);
}

void InputState::releaseKey(Key key) {
  keysHeld_.erase(key);
}

}  // namespace tp
