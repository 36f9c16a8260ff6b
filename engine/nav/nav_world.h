#pragma once
// NavWorld: the runtime's navigation, on Recast, Detour and DetourCrowd. It
// holds the navigation mesh, answers nearest-point queries and moves every
// enabled NavMeshAgent with one shared crowd (steering and avoidance).
//
// The mesh is built when a scene loads (sceneBuilt, before any Awake) from the
// objects marked with NavMeshSource; build() and buildFromScene() rebuild it
// at any time. Agents move after every Update by the frame's deltaTime, so at
// time scale 0 nothing walks.

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_build_settings.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/runtime/subsystem.h"

namespace tp {

class NavMeshAgent;
class Runtime;

namespace detail {
struct NavAgentRecord;
}

class NavWorld final : public Subsystem {
 public:
  explicit NavWorld(Runtime& runtime);
  ~NavWorld() override;
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  NavMeshBuildSettings settings;
  // How far from an agent (or a destination) the mesh is searched for it.
  glm::vec3 snapExtents{5.0f, 5.0f, 5.0f};

  // Builds from the box colliders of the active objects marked with
  // NavMeshSource. Without any marked object the mesh is cleared quietly.
  bool buildFromScene();
  // Builds from the given boxes. Returns false, logged, when no walkable
  // surface comes out of them; the mesh is then empty.
  bool build(const std::vector<NavMeshBox>& boxes);
  void clear();
  // Builds from the scene's sources unless a build has been made since the world was.
  void ensureBuilt();
  bool hasMesh() const;
  int polygonCount() const;

  bool SamplePosition(const glm::vec3& point, float maxDistance, int areaMask, NavMeshHit& hit);

  size_t agentCount() const;

  // --- Subsystem
  void sceneBuilt() override;
  void afterUpdate(float dt) override;

  // --- called by NavMeshAgent
  void addAgent(NavMeshAgent* agent);
  void removeAgent(NavMeshAgent* agent);
  bool setDestination(NavMeshAgent* agent, const glm::vec3& target);
  void resetPath(NavMeshAgent* agent);
  bool warp(NavMeshAgent* agent, const glm::vec3& position);
  float remainingDistance(const NavMeshAgent* agent) const;
  glm::vec3 velocity(const NavMeshAgent* agent) const;
  bool pathPending(const NavMeshAgent* agent) const;
  bool hasPath(const NavMeshAgent* agent) const;
  bool isOnNavMesh(const NavMeshAgent* agent) const;

 private:
  struct State;
  bool place(detail::NavAgentRecord& rec, const glm::vec3& position);
  void unplace(detail::NavAgentRecord& rec);
  void remakeCrowd(int capacity);

  Runtime& runtime_;
  std::unique_ptr<State> s_;
  bool needsBuild_ = true;
};

}  // namespace tp
