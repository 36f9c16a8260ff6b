/*
 * Passes commands and queries on to the NavWorld in world_, which does the path work. Without a
 * world, queries return zero or false and commands do nothing or fail.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/nav/nav_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"

namespace tp {

// Removes the agent from the world so that no pointer to it outlives it.
NavMeshAgent::~NavMeshAgent() {
  if (world_.value) world_.value->removeAgent(this);
}

void NavMeshAgent::OnEnable() {
  if (Rigidbody* rb = gameObject()->getComponent<Rigidbody>()) {
    rb->setDrivenByAgent(true);
    // Remembered so that OnDisable() hands back the same body it took over here.
    drivenBody_.value = Ref<Rigidbody>(rb);
  }
  runtime().system<NavWorld>().addAgent(this);
}

void NavMeshAgent::OnDisable() {
  if (world_.value) world_.value->removeAgent(this);
  // Null when the object had no Rigidbody at enabling.
  if (Rigidbody* rb = drivenBody_.value.get()) rb->setDrivenByAgent(false);
  drivenBody_.value = nullptr;
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
  // The world is tested first, since isOnNavMesh() is called through it.
  if (!world_.value || !world_.value->isOnNavMesh(this)) {
    Debug::logError("SetDestination on " + name() + " needs an enabled agent that stands on the navigation mesh");
    return false;
  }
  return world_.value->setDestination(this, target);
}

void NavMeshAgent::ResetPath() {
  if (world_.value) world_.value->resetPath(this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  return world_.value && world_.value->warp(this, position);
}

float NavMeshAgent::remainingDistance() const {
  // Zero also means no world, so it does not by itself prove arrival.
  return world_.value ? world_.value->remainingDistance(this) : 0.0f;
}
glm::vec3 NavMeshAgent::velocity() const {
  return world_.value ? world_.value->velocity(this) : glm::vec3(0.0f);
}
bool NavMeshAgent::pathPending() const {
  return world_.value && world_.value->pathPending(this);
}
bool NavMeshAgent::hasPath() const {
  return world_.value && world_.value->hasPath(this);
}
bool NavMeshAgent::isOnNavMesh() const {
  return world_.value && world_.value->isOnNavMesh(this);
}

}  // namespace tp
