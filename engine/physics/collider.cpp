/*
 * Ties a collider's life to the physics world: enabling registers it, while disabling or
 * destroying it tells the world held in world_, and does nothing when that is null.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"

namespace tp {

Collider::~Collider() {
  if (world_.value) world_.value->componentGone(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  Rigidbody* rb = gameObject() ? gameObject()->getComponent<Rigidbody>() : nullptr;
  return (rb && rb->enabled()) ? rb : nullptr;
}

void Collider::OnEnable() {
  runtime().system<PhysicsWorld>().addCollider(this);
}

void Collider::OnDisable() {
  if (world_.value) world_.value->removeCollider(this);
}

}  // namespace tp
