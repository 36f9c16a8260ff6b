/*
 * Bakes placed primitives into one mesh with coarser versions attached. The full mesh is built
 * first because its radius is what turns a size on screen into a size for each piece. Every level
 * is then rebuilt from the source pieces, not from the level before it.
 */
#include "content/characters/shape_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/mesh.h"
#include "engine/runtime/transform.h"

namespace tp {

namespace {

glm::mat4 placement(const ShapePiece& p) {
  // Applied right to left: scale, then rotate, then move, so the scale acts along the piece's own
  // axes.
  return glm::translate(glm::mat4(1.0f), p.at) * glm::mat4_cast(Transform::fromEuler(p.euler)) *
         glm::scale(glm::mat4(1.0f), p.scale);
}

float radiusOf(const Mesh& m) {
  return glm::length(m.bounds().extents());
}

// The pieces merged, each at the level of detail it gets when the whole
// covers wholePixels on screen (infinity: full detail).
std::shared_ptr<Mesh> mergeAt(const std::vector<ShapePiece>& pieces, float wholePixels, float wholeRadius) {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  for (const ShapePiece& p : pieces) {
    const float grow = std::max({std::abs(p.scale.x), std::abs(p.scale.y), std::abs(p.scale.z)});
    // A piece of radius 0.1 scaled by 2 in a whole of radius 0.4 gets 64 * 0.1 * 2 / 0.4 = 32
    // pixels.
    const float piecePixels = wholePixels * radiusOf(*p.mesh) * grow / std::max(wholeRadius, 1e-6f);
    const Mesh& m = std::isinf(wholePixels) ? *p.mesh : p.mesh->lodFor(piecePixels);
    const glm::mat4 place = placement(p);
    // The inverse transpose keeps normals perpendicular under uneven scale; it needs every scale
    // component to be nonzero.
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(place));
    const bool mirrored = glm::determinant(glm::mat3(place)) < 0.0f;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    for (const Vertex& v : m.vertices()) {
      vertices.push_back({glm::vec3(place * glm::vec4(v.position, 1.0f)), glm::normalize(normals * v.normal), v.uv});
    }
    const auto& src = m.indices();
    for (size_t t = 0; t + 2 < src.size(); t += 3) {
      indices.push_back(first + src[t]);
      // A mirroring scale reverses the winding, so the last two corners swap to keep the triangle
      // facing outwards.
      indices.push_back(first + src[mirrored ? t + 2 : t + 1]);
      indices.push_back(first + src[mirrored ? t + 1 : t + 2]);
    }
  }
  return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace

std::shared_ptr<Mesh> ShapeKit::merge(const std::vector<ShapePiece>& pieces) {
  constexpr float kFull = std::numeric_limits<float>::infinity();
  std::shared_ptr<Mesh> full = mergeAt(pieces, kFull, 1.0f);
  const float radius = radiusOf(*full);
  int triangles = full->triangleCount();
  // Below each limit the pieces drop to the detail they need at that size.
  for (float limit : {64.0f, 32.0f, 16.0f, 8.0f, 4.0f}) {
    std::shared_ptr<Mesh> level = mergeAt(pieces, limit, radius);
    // Compared with the last level kept, so triangle counts strictly fall along the chain.
    if (level->triangleCount() >= triangles) continue;
    triangles = level->triangleCount();
    full->addLod(std::move(level), limit);
  }
  return full;
}

}  // namespace tp
