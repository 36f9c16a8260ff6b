#pragma once
// The walkable geometry a navigation mesh is cut from, and the Recast build
// that cuts it. NavWorld runs the build and loads its tile into Detour.

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_build_settings.h"

namespace tp {

// A box of walkable (or obstacle) geometry, in world space.
struct NavMeshBox {
  glm::vec3 center{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 halfExtents{0.5f};
  int area = NavMesh::kWalkableArea;
};

namespace detail {

// One Detour tile as the build leaves it. `data` is Detour's to free: hand it
// to dtNavMesh::init with DT_TILE_FREE_DATA, or dtFree it.
struct NavMeshTile {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
};

// Cuts the boxes into a tile. Returns false, logged, when no walkable
// surface comes out of them; the tile is then empty.
bool buildNavMeshTile(const NavMeshBuildSettings& settings, const std::vector<NavMeshBox>& boxes, NavMeshTile& tile);

}  // namespace detail

}  // namespace tp
