/*
 * Forwards the static ray query, arguments unchanged, to the current runtime's PhysicsWorld
 * system.
 */
#include "engine/physics/physics.h"

#include "engine/runtime/runtime.h"

namespace tp {

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  return Runtime::current().system<PhysicsWorld>().Raycast(ray, maxDistance, layerMask);
}

}  // namespace tp
