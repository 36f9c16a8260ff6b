#pragma once
// A tiny UI world: a runtime with a 540 x 960 screen (half the reference
// size) and one canvas, stepped with a fixed frame time.

#include <string>

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace tp::test {

class UiFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  UiFixture() {
    rt.setScreenSize(540, 960);
    canvasObject = GameObject::create("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
    rt.frame(kFrame);
  }

  UiSystem& ui() { return rt.system<UiSystem>(); }

  // An element anchored (and pivoted) at `anchor` of its parent.
  RectTransform* element(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 position = {},
                         glm::vec2 anchor = {0.5f, 0.5f}) {
    RectTransform* r = RectTransform::create(name, &parent->transform());
    r->place(anchor, size, position);
    return r;
  }
  // The same with an image that takes presses.
  Image* panel(const std::string& name, GameObject* parent, glm::vec2 size, glm::vec2 position = {}) {
    return element(name, parent, size, position)->gameObject()->addComponent<Image>();
  }

  // A whole press and release at a screen point, one frame each.
  void tap(glm::vec2 at) {
    rt.input().pressPointer(at);
    rt.frame(kFrame);
    rt.input().releasePointer(at);
    rt.frame(kFrame);
  }
  void tap(const GameObject* element) { tap(ui().screenPointOf(*element)); }

  Runtime rt;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace tp::test
