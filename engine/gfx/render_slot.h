#pragma once
// A drawable component's membership in the renderer's lists: it joins in its
// OnEnable and leaves in its OnDisable and destructor. A copy (an instantiated
// clone) starts outside the lists and joins on its own OnEnable.
//
//   void Camera::OnEnable() { slot_.join(*this); }
//   void Camera::OnDisable() { slot_.leave(*this); }
//   Camera::~Camera() { slot_.leave(*this); }
//
// The caller's file includes renderer.h and runtime.h.

#include "engine/runtime/per_instance.h"

namespace tp {

class Renderer;

class RenderSlot {
 public:
  // Joins the renderer of the component's runtime, once. (R stays Renderer; as
  // a template parameter it lets this header leave Renderer incomplete.)
  template <class T, class R = Renderer>
  void join(T& self) {
    if (renderer_.value) return;
    R* renderer = &self.runtime().template system<R>();
    renderer->add(self);
    renderer_.value = renderer;
  }
  template <class T, class R = Renderer>
  void leave(T& self) {
    R* renderer = renderer_.value;
    renderer_.value = nullptr;
    if (renderer) renderer->remove(self);
  }
  bool joined() const { return renderer_.value != nullptr; }

 private:
  detail::PerInstance<Renderer*> renderer_;
};

}  // namespace tp
