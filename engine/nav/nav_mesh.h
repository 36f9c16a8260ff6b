#pragma once
// NavMesh: navigation queries for game code, on the current runtime's
// navigation world, and the area kinds of the mesh.
//
// Areas: every walkable polygon has one kind, 0..15; an area mask has bit
// (1 << kind) set for every kind it takes in, and -1 takes in every kind.
// Geometry of the kind kNotWalkableArea is never walked on: it cuts holes.

#include <glm/glm.hpp>

namespace tp {

// What a navigation mesh query found.
struct NavMeshHit {
  glm::vec3 position{0.0f};  // the point on the mesh
  float distance = 0.0f;     // from the point asked about
  int mask = 0;              // area mask bit of the polygon found
  bool hit = false;
};

class NavMesh {
 public:
  static constexpr int kWalkableArea = 0;
  static constexpr int kNotWalkableArea = 1;
  static constexpr int kMaxAreas = 16;
  static constexpr int kAllAreas = -1;

  // The nearest mesh point within maxDistance of `point` among the area kinds
  // of areaMask. Returns false, and a hit with `hit` false, when there is none.
  static bool SamplePosition(const glm::vec3& point, float maxDistance, int areaMask, NavMeshHit& hit);
};

}  // namespace tp
