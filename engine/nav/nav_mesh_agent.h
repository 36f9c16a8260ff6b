#pragma once
// NavMeshAgent: walks its object over the navigation mesh. While enabled it
// owns the object's position (and a Rigidbody on the object follows it like a
// kinematic body); enabling puts the object on the nearest mesh point,
// disabling leaves it where it is. The agent turns its object to face the way
// it walks. Settings are plain fields read every frame.

#include <glm/glm.hpp>

#include "engine/runtime/per_instance.h"
#include "engine/runtime/component.h"

namespace tp {

class NavWorld;
class Rigidbody;
namespace detail {
struct NavAgentRecord;
}

enum class ObstacleAvoidance { None, Low, Medium, Good, High };

class NavMeshAgent final : public Component {
 public:
  NavMeshAgent() = default;
  NavMeshAgent(const NavMeshAgent&) = default;
  ~NavMeshAgent() override;

  float speed = 3.5f;           // units per second
  float acceleration = 8.0f;    // units per second squared
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;  // the object's origin above the mesh
  bool updateRotation = true;
  ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::Medium;

  // Sends the agent towards the mesh point nearest to target. False (and
  // logged) when the agent is disabled or off the mesh; false when no mesh
  // point is near the target.
  bool SetDestination(const glm::vec3& target);
  void ResetPath();
  // Moves the agent to the mesh point nearest to position, dropping its path.
  bool Warp(const glm::vec3& position);

  glm::vec3 destination() const { return destination_.value; }
  float remainingDistance() const;
  glm::vec3 velocity() const;
  bool pathPending() const;
  bool hasPath() const;
  bool isOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;
  detail::PerInstance<NavWorld*> world_;
  detail::PerInstance<detail::NavAgentRecord*> record_;
  detail::PerInstance<Ref<Rigidbody>> drivenBody_;
  detail::PerInstance<glm::vec3> destination_;
};

}  // namespace tp
