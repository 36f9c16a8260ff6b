#pragma once
// BoxCollider: an oriented box of the given size around a centre, both in the
// object's local space; the object's lossy scale stretches it.

#include "engine/physics/collider.h"

namespace tp {

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f), bool trigger = false)
      : size(size), center(center) {
    isTrigger = trigger;
  }

  glm::vec3 size{1.0f};
  glm::vec3 center{0.0f};

  glm::vec3 shapeCenter() const override { return center; }
  glm::vec3 shapeSize() const override { return size; }
};

}  // namespace tp
