#pragma once
// Canvas: the root of a UI hierarchy. Its elements are laid out for a
// reference area of 1080 x 1920 pixels, and the whole area is scaled by
// min(screen width / 1080, screen height / 1920) and centred on the screen, so
// the UI stays inside the 9:16 picture on any screen shape. Canvases draw after
// the 3D world in rising sortingOrder (then in the order they were shown); the
// last one drawn takes presses first.

#include <glm/glm.hpp>

#include "engine/runtime/component.h"

namespace tp {

class UiSystem;

// From a canvas's reference pixels (origin at its centre) to screen pixels and back.
struct CanvasMapping {
  glm::vec2 centre{0.0f};  // the canvas centre in screen pixels
  float scale = 1.0f;      // screen pixels per reference pixel

  glm::vec2 toScreen(glm::vec2 canvasPoint) const { return centre + canvasPoint * scale; }
  glm::vec2 toCanvas(glm::vec2 screenPoint) const { return (screenPoint - centre) / scale; }
};

class Canvas final : public Component {
 public:
  Canvas() = default;
  // A copy (an instantiated clone) joins the drawing list on its own OnEnable.
  Canvas(const Canvas& other);
  ~Canvas() override;

  static constexpr glm::vec2 kReferenceSize{1080.0f, 1920.0f};

  glm::vec2 referenceResolution = kReferenceSize;
  int sortingOrder = 0;

  // The fit for the runtime's current screen size.
  CanvasMapping mapping() const;
  static CanvasMapping mappingFor(glm::vec2 referenceResolution, int screenWidth, int screenHeight);

  void OnEnable() override;
  void OnDisable() override;

 private:
  UiSystem* system_ = nullptr;
};

}  // namespace tp
