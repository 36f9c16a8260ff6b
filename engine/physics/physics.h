#pragma once
// Physics queries for game code, on the current runtime's physics world.

#include <optional>

#include "engine/physics/physics_world.h"

namespace tp {

class Physics {
 public:
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = PhysicsWorld::kInfinity,
                                           int layerMask = Layers::kDefaultRaycastLayers);
};

}  // namespace tp
