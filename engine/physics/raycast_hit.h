#pragma once
// What a ray cast reports about the nearest collider it met.

#include <glm/glm.hpp>

#include "engine/runtime/object.h"

namespace tp {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  glm::vec3 point{0.0f};   // world point where the ray meets the collider
  glm::vec3 normal{0.0f};  // surface normal there, unit length
  float distance = 0.0f;   // from the ray's origin
  Ref<Collider> collider;

  Transform* transform() const;
  Rigidbody* rigidbody() const;
};

}  // namespace tp
