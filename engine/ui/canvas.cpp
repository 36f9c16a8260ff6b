/*
 * Fits a reference area onto the screen and keeps the canvas registered with the UiSystem while
 * enabled. system_ is set only between OnEnable and OnDisable, so the destructor unregisters only
 * a canvas that is still listed.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_system.h"

namespace tp {

// system_ stays null in the copy, which has not been registered yet.
Canvas::Canvas(const Canvas& other)
    : Component(other), referenceResolution(other.referenceResolution), sortingOrder(other.sortingOrder) {}

Canvas::~Canvas() {
  if (system_) system_->remove(*this);
}

CanvasMapping Canvas::mapping() const {
  return mappingFor(referenceResolution, runtime().screenWidth(), runtime().screenHeight());
}

CanvasMapping Canvas::mappingFor(glm::vec2 reference, int screenWidth, int screenHeight) {
  // Clamping to 1 keeps the scale finite and above zero, so toCanvas can divide by it.
  const float w = static_cast<float>(std::max(screenWidth, 1));
  const float h = static_cast<float>(std::max(screenHeight, 1));
  const float refW = std::max(reference.x, 1.0f);
  const float refH = std::max(reference.y, 1.0f);
  CanvasMapping m;
  // A 1080 x 1920 reference on a 1920 x 1080 screen gives min(1.78, 0.5625) = 0.5625.
  m.scale = std::min(w / refW, h / refH);
  m.centre = {w * 0.5f, h * 0.5f};
  return m;
}

void Canvas::OnEnable() {
  system_ = &runtime().system<UiSystem>();
  system_->add(*this);
}

void Canvas::OnDisable() {
  if (system_) system_->remove(*this);
  system_ = nullptr;
}

}  // namespace tp
