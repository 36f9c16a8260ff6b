#pragma once
// Procedural meshes with normals and UVs. Sizes are world units; every shape is
// centred on its origin (the plane lies in y = 0 facing +y). The defaults match
// the usual unit primitives: a 1-unit box and sphere, a 2-unit-tall capsule and
// cylinder of radius 0.5, a 10 x 10 plane.

#include <memory>

#include <glm/glm.hpp>

#include "engine/gfx/mesh.h"

namespace tp {

class Primitives {
 public:
  static std::shared_ptr<Mesh> box(glm::vec3 size = glm::vec3(1.0f));
  // A box whose edges and corners are rounded with the given radius (clamped to half the smallest side).
  static std::shared_ptr<Mesh> roundedBox(glm::vec3 size = glm::vec3(1.0f), float radius = 0.15f, int segments = 4);
  static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Along y; height includes both caps (clamped to at least 2 * radius).
  static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 6);
  // Along y, closed with flat caps.
  static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // Along y, the point at +height / 2, closed with a flat cap at the bottom (hats, ears, horns).
  static std::shared_ptr<Mesh> cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // In the xz plane facing +y; subdivisions per side.
  static std::shared_ptr<Mesh> plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
  // Every other tile of a cols x rows checker over a width x depth rectangle in
  // the xz plane facing +y: the tiles whose column plus row is odd, counting from
  // the -x, -z corner (with `evenTiles`, the others, the corner tile among them).
  // Drawn over a plane of the other colour it makes a checker floor in two draws;
  // the odd and the even tiles side by side draw every pixel of it once.
  static std::shared_ptr<Mesh> checkerTiles(float width, float depth, int cols, int rows, bool evenTiles = false);
  // A flat disc in the xz plane facing +y (glow rings, markers).
  static std::shared_ptr<Mesh> disc(float radius = 0.5f, int segments = 32);
  // A ring around y in the xz plane: the tube of radius minorRadius follows a circle of majorRadius.
  static std::shared_ptr<Mesh> torus(float majorRadius = 0.5f, float minorRadius = 0.1f, int segments = 48,
                                     int sides = 12);
};

}  // namespace tp
