#pragma once
// Rigidbody: makes its object's colliders a simulated body. Settings are plain
// fields and take effect at the next physics step or query; velocity and
// forces act on the live body.
//
// The body's shape is the first enabled collider of the same object (further
// colliders on that object follow the object without adding to the body).
// Colliders on child objects are colliders of their own, without a body, that
// follow their objects as the parent moves.
// While a navigation agent owns the object's position, the body follows the
// transform like a kinematic one, whatever isKinematic says.

#include <glm/glm.hpp>

#include "engine/runtime/per_instance.h"
#include "engine/runtime/component.h"

namespace tp {

class PhysicsWorld;
namespace detail {
struct PhysicsActor;
}

// Axes a body may not move along or turn about, in world axes.
enum class RigidbodyConstraints : unsigned {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = ((1u << 1) | (1u << 2) | (1u << 3)) | ((1u << 4) | (1u << 5) | (1u << 6)),
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<unsigned>(a)) & RigidbodyConstraints::FreezeAll;
}
// True when every axis of `flags` is frozen in `set`.
constexpr bool frozen(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (set & flags) == flags;
}

enum class ForceMode {
  Force,           // newtons, spread over the next step
  Acceleration,    // like Force, ignoring mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // like Impulse, ignoring mass
};

struct RigidbodyDef {
  float mass = 1.0f;
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0.0f;          // linear damping per second
  float angularDrag = 0.05f;  // angular damping per second
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
};

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  explicit Rigidbody(const RigidbodyDef& def);
  Rigidbody(const Rigidbody&) = default;
  ~Rigidbody() override;

  float mass = 1.0f;
  bool useGravity = true;
  // Moved only by code; pushes dynamic bodies, is pushed by nothing.
  bool isKinematic = false;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  // World velocity in units per second. Frozen axes stay 0.
  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  // Radians per second about the world axes.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(const glm::vec3& w);

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // A force at a world point also turns the body (unless its rotation is frozen).
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& position, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();

  // Set by a navigation agent while it owns the object's position.
  void setDrivenByAgent(bool driven) { drivenByAgent_.value = driven; }
  bool drivenByAgent() const { return drivenByAgent_.value; }
  // Kinematic, or driven by an agent: the transform leads, the body follows.
  bool followsTransform() const { return isKinematic || drivenByAgent_.value; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  detail::PerInstance<PhysicsWorld*> world_;
  detail::PerInstance<detail::PhysicsActor*> actor_;
  // Velocity kept while no body is simulated; a copy starts at rest.
  detail::PerInstance<glm::vec3> velocity_;
  detail::PerInstance<glm::vec3> angularVelocity_;
  detail::PerInstance<bool> drivenByAgent_;
};

}  // namespace tp
