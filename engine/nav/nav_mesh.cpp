/*
 * Forwards to the NavWorld of whichever runtime is current at the call, and keeps no state itself.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/nav_world.h"
#include "engine/runtime/runtime.h"

namespace tp {

bool NavMesh::SamplePosition(const glm::vec3& point, float maxDistance, int areaMask, NavMeshHit& hit) {
  return Runtime::current().system<NavWorld>().SamplePosition(point, maxDistance, areaMask, hit);
}

}  // namespace tp
