#pragma once
// NavMeshSource: marks its object's enabled box colliders as navigation mesh
// geometry of one area kind. The mesh is built from every marked object when a
// scene loads (NavWorld::buildFromScene). Upward faces no steeper than the
// build's slope limit become walkable; an object of kNotWalkableArea is an
// obstacle that cuts the mesh instead. A scene's first source to wake makes
// the runtime's navigation, so the mesh is built while the scene loads and not
// when the first agent appears in the middle of play.

#include "engine/nav/nav_mesh.h"
#include "engine/runtime/component.h"

namespace tp {

class NavMeshSource final : public Component {
 public:
  NavMeshSource() = default;
  explicit NavMeshSource(int area) : area(area) {}

  int area = NavMesh::kWalkableArea;

  void Awake() override;
};

}  // namespace tp
