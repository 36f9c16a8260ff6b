#pragma once
// Collider: the base of every collider shape. A collider is solid (it takes
// physical contact) or a trigger (it only reports overlaps); the switch may be
// flipped at any time and takes effect at the next physics step or query.
// The object's layer (GameObject::layer) decides which rays see it.

#include <glm/glm.hpp>

#include "engine/runtime/per_instance.h"
#include "engine/runtime/component.h"

namespace tp {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;

  // The rigid body this collider moves with: an enabled Rigidbody on the same object.
  Rigidbody* attachedRigidbody() const;

  // The box the physics uses for this collider, in its object's local space
  // (the object's lossy scale is applied on top).
  virtual glm::vec3 shapeCenter() const = 0;
  virtual glm::vec3 shapeSize() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Collider() = default;
  Collider(const Collider&) = default;

 private:
  friend class PhysicsWorld;
  detail::PerInstance<PhysicsWorld*> world_;
};

}  // namespace tp
