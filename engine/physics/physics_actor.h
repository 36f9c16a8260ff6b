#pragma once
// Inside the physics world (not for game code): the Bullet objects behind one
// game object's rigid body and colliders.

#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/game_object.h"

namespace tp::detail {

struct PhysicsActor;

// One collider: its own shape, and its own collision object unless it is the
// shape of the actor's body.
struct PhysicsPart {
  Collider* collider = nullptr;
  PhysicsActor* actor = nullptr;
  std::unique_ptr<btBoxShape> shape;
  std::unique_ptr<btCollisionObject> object;
  // What the Bullet objects were built from.
  bool trigger = false;
  glm::vec3 size{0.0f};
  glm::vec3 center{0.0f};

  btCollisionObject* collisionObject() const;
};

// What the body was last set up with; a difference means work at the next sync.
struct BodySettings {
  float mass = 0.0f;
  bool useGravity = true;
  bool follows = false;  // kinematic, or driven by an agent
  float drag = 0.0f;
  float angularDrag = 0.0f;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  bool operator==(const BodySettings&) const = default;
};

struct PhysicsActor {
  GameObject* object = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btEmptyShape> emptyShape;  // the shape of a body without colliders
  // Heap cells, so that Bullet's user pointers to them stay put.
  std::vector<std::unique_ptr<PhysicsPart>> parts;
  std::uint64_t version = 0;  // transform version the Bullet objects stand at
  glm::vec3 scale{1.0f};
  BodySettings applied;
  bool built = false;
  bool awake = false;  // the body was active when the step began
};

inline btCollisionObject* PhysicsPart::collisionObject() const {
  if (object) return object.get();
  return actor ? actor->body.get() : nullptr;
}

inline btVector3 toBt(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const glm::quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
  return {q.w(), q.x(), q.y(), q.z()};
}

}  // namespace tp::detail
