/*
 * On waking, has the navigation mesh built unless that was done.
 */
#include "engine/nav/nav_mesh_source.h"

#include "engine/nav/nav_world.h"
#include "engine/runtime/runtime.h"

namespace tp {

void NavMeshSource::Awake() {
  runtime().system<NavWorld>().ensureBuilt();
}

}  // namespace tp
