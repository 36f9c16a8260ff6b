#pragma once
// A drawable component's membership in the renderer's lists. A copy (an
// instantiated clone) starts outside the lists and joins on its own OnEnable.

namespace tp {

class Renderer;

struct RenderSlot {
  Renderer* renderer = nullptr;

  RenderSlot() = default;
  RenderSlot(const RenderSlot&) {}
  RenderSlot& operator=(const RenderSlot&) { return *this; }
};

}  // namespace tp
