#pragma once
// NavMeshSource: marks its object's enabled box colliders as navigation mesh
// geometry of one area kind. The mesh is built from every marked object when a
// scene loads (NavWorld::buildFromScene). Upward faces no steeper than the
// build's slope limit become walkable; an object of kNotWalkableArea is an
// obstacle that cuts the mesh instead.

#include "engine/nav/nav_mesh.h"
#include "engine/runtime/component.h"

namespace tp {

class NavMeshSource final : public Component {
 public:
  NavMeshSource() = default;
  explicit NavMeshSource(int area) : area(area) {}

  int area = NavMesh::kWalkableArea;
};

}  // namespace tp
