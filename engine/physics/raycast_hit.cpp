/*
 * Both lookups go through the hit's collider reference, so a hit without a collider yields null.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/physics/collider.h"
#include "engine/runtime/game_object.h"

namespace tp {

Transform* RaycastHit::transform() const {
  return collider ? &collider->transform() : nullptr;
}
Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->attachedRigidbody() : nullptr;
}

}  // namespace tp
