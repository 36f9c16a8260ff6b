#pragma once
// A half-line in world space. The camera makes one from a screen point and the
// physics queries take it, so the whole engine shares this one definition.

#include <glm/glm.hpp>

namespace tp {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

  glm::vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tp
