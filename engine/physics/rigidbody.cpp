/*
 * Turns velocity and force calls into Bullet calls on the live body, or into a stored starting
 * velocity while there is none. OnEnable and OnDisable hand the component to and from
 * PhysicsWorld. The velocity setters and force calls all ask dynamicBody whether code may push the
 * body now; the getters read any existing body, even one that follows its transform. Velocities
 * that are set lose their frozen axes before they are stored or passed on.
 */
#include "engine/physics/rigidbody.h"

#include "engine/physics/physics_actor.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/runtime.h"

namespace tp {

using detail::toBt;
using detail::toGlm;

namespace {
// Zeroes each component whose own flag is set in c. With only the Y flag frozen, (3, 4, 5) becomes
// (3, 0, 5).
glm::vec3 keepFree(const glm::vec3& v, RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                   RigidbodyConstraints z) {
  return {frozen(c, x) ? 0.0f : v.x, frozen(c, y) ? 0.0f : v.y, frozen(c, z) ? 0.0f : v.z};
}
glm::vec3 freeLinear(const glm::vec3& v, RigidbodyConstraints c) {
  return keepFree(v, c, RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                  RigidbodyConstraints::FreezePositionZ);
}
glm::vec3 freeAngular(const glm::vec3& v, RigidbodyConstraints c) {
  return keepFree(v, c, RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                  RigidbodyConstraints::FreezeRotationZ);
}
}  // namespace

Rigidbody::Rigidbody(const RigidbodyDef& def)
    : mass(def.mass),
      useGravity(def.useGravity),
      isKinematic(def.isKinematic),
      drag(def.drag),
      angularDrag(def.angularDrag),
      constraints(def.constraints) {}

Rigidbody::~Rigidbody() {
  // Lets the world drop what it holds about this component before the memory goes. A null world_
  // means there is nobody to tell.
  if (world_.value) world_.value->componentGone(this);
}

void Rigidbody::OnEnable() {
  runtime().system<PhysicsWorld>().addRigidbody(this);
}

void Rigidbody::OnDisable() {
  if (world_.value) world_.value->removeRigidbody(this);
}

namespace {
// The simulated body, when there is one that code may push.
btRigidBody* dynamicBody(const Rigidbody& rb, detail::PhysicsActor* actor) {
  // isKinematic is a plain field that the body catches up with only at the next step or query.
  // Both the actor's applied state and the component's present state must therefore allow pushing.
  if (!actor || !actor->body || actor->applied.follows || rb.followsTransform()) return nullptr;
  return actor->body.get();
}
}  // namespace

glm::vec3 Rigidbody::velocity() const {
  // The simulation changes the body's velocity by itself, so the live value wins over the stored
  // one.
  if (actor_.value && actor_.value->body) return toGlm(actor_.value->body->getLinearVelocity());
  return velocity_.value;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
  velocity_.value = freeLinear(v, constraints);
  if (btRigidBody* b = dynamicBody(*this, actor_.value)) {
    b->setLinearVelocity(toBt(velocity_.value));
    // Bullet does not move a sleeping body, so without this the new velocity would have no effect
    // until something else woke it.
    b->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (actor_.value && actor_.value->body) return toGlm(actor_.value->body->getAngularVelocity());
  return angularVelocity_.value;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
  angularVelocity_.value = freeAngular(w, constraints);
  if (btRigidBody* b = dynamicBody(*this, actor_.value)) {
    b->setAngularVelocity(toBt(angularVelocity_.value));
    b->activate(true);
  }
}

void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
  btRigidBody* b = dynamicBody(*this, actor_.value);
  if (!b) {
    // Not simulated yet: an impulse still changes the velocity it will start with.
    if (mode == ForceMode::Impulse && mass > 0.0f) setVelocity(velocity_.value + force / mass);
    // Force and Acceleration act over a step's duration, so without a pushable body they are
    // dropped. An impulse of 10 on mass 2 adds 5 to the stored velocity, while a VelocityChange of
    // 10 adds the full 10.
    if (mode == ForceMode::VelocityChange) setVelocity(velocity_.value + force);
    return;
  }
  // Taken from the body, since the mass field may have changed after the body was set up. Bullet
  // multiplies by the inverse mass, so the mass-free modes multiply by the mass first: at inverse
  // mass 0.5, a VelocityChange of 3 becomes an impulse of 6 and changes the velocity by 3.
  const float bodyMass = b->getInvMass() > 0.0f ? 1.0f / b->getInvMass() : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      b->applyCentralForce(toBt(force));
      break;
    case ForceMode::Acceleration:
      b->applyCentralForce(toBt(force * bodyMass));
      break;
    case ForceMode::Impulse:
      b->applyCentralImpulse(toBt(force));
      break;
    case ForceMode::VelocityChange:
      b->applyCentralImpulse(toBt(force * bodyMass));
      break;
  }
  b->activate(true);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode) {
  btRigidBody* b = dynamicBody(*this, actor_.value);
  // With no body there is no centre of mass to turn about, so only the linear part is kept, by
  // addForce's rules.
  if (!b) {
    addForce(force, mode);
    return;
  }
  // Bullet expects an offset from the centre of mass, not a world point. A push at (2, 1, 0) on a
  // body centred at (2, 0, 0) has the arm (0, 1, 0).
  const btVector3 arm = toBt(position) - b->getCenterOfMassPosition();
  const float bodyMass = b->getInvMass() > 0.0f ? 1.0f / b->getInvMass() : 0.0f;
  switch (mode) {
    case ForceMode::Force:
      b->applyForce(toBt(force), arm);
      break;
    case ForceMode::Acceleration:
      b->applyForce(toBt(force * bodyMass), arm);
      break;
    case ForceMode::Impulse:
      b->applyImpulse(toBt(force), arm);
      break;
    case ForceMode::VelocityChange:
      b->applyImpulse(toBt(force * bodyMass), arm);
      break;
  }
  b->activate(true);
}

bool Rigidbody::isSleeping() const {
  // Without a body the answer is false, so false does not prove that the object is being
  // simulated.
  return actor_.value && actor_.value->body && !actor_.value->body->isActive();
}

void Rigidbody::wakeUp() {
  if (actor_.value && actor_.value->body) actor_.value->body->activate(true);
}

}  // namespace tp
