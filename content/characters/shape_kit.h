#pragma once
// Several primitive shapes baked into one mesh, so the parts of an accessory
// that share a colour cost one draw. The merged mesh keeps levels of detail:
// each coarser level takes every piece's own coarser level for the size the
// piece has on screen at that point.
//
//   auto ears = ShapeKit::merge({{Primitives::cone(0.1f, 0.2f), {-0.17f, 0.3f, 0}, {0, 0, 25}},
//                                {Primitives::cone(0.1f, 0.2f), {0.17f, 0.3f, 0}, {0, 0, -25}}});

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace tp {

class Mesh;

struct ShapePiece {
  std::shared_ptr<Mesh> mesh;
  glm::vec3 at{0.0f};
  glm::vec3 euler{0.0f};  // degrees, as Transform::setLocalEulerAngles takes them
  glm::vec3 scale{1.0f};
};

class ShapeKit {
 public:
  static std::shared_ptr<Mesh> merge(const std::vector<ShapePiece>& pieces);
};

}  // namespace tp
