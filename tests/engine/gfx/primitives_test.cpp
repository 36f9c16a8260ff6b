// Procedural meshes: outward winding (the renderer culls back faces), outward
// unit normals, UVs inside the picture and the sizes asked for.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/primitives.h"

namespace tp {
namespace {

// Runs each procedural mesh through one parameterised test of winding, normals, UVs and bounds,
// then checks details that belong to single shapes, such as tile patterns and levels of detail. A
// table entry holds a name, a function that builds the mesh and the expected box. The mesh is
// built inside the test, not while the table is set up. The last tests cover the index checks of
// Mesh and the transforming of Bounds, which the shapes and the renderer rely on.
struct Shape {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  glm::vec3 min, max;
};

class PrimitiveShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveShapes, TrianglesFaceOutwardWithUnitNormalsAndPictureUvs) {
  const Shape& shape = GetParam();
  const std::shared_ptr<Mesh> mesh = shape.make();
  ASSERT_GT(mesh->triangleCount(), 0);
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  const glm::vec3 centre = mesh->bounds().centre();
  int faces = 0;
  for (size_t t = 0; t < idx.size(); t += 3) {
    const Vertex& a = v[idx[t]];
    const Vertex& b = v[idx[t + 1]];
    const Vertex& c = v[idx[t + 2]];
    // The cross product of two edges points to the side from which the corners run
    // counter-clockwise, and its length is twice the area. One vector therefore serves both the
    // area check and the winding checks.
    const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    EXPECT_GT(glm::length(n), 1e-9f) << shape.name << " keeps a triangle of no area";
    ++faces;
    const glm::vec3 smooth = a.normal + b.normal + c.normal;
    // The summed corner normals stand for the intended outside. Swapping two indices of a triangle
    // flips n and makes the product negative.
    ASSERT_GT(glm::dot(n, smooth), 0.0f) << shape.name << " triangle " << t / 3 << " is wound inward";
    // Every shape but the ring is convex: outward means away from its centre.
    const glm::vec3 mid = (a.position + b.position + c.position) / 3.0f;
    if (shape.name != "torus") {
      // Flat shapes such as the plane and the disc have their centre in the surface, so the
      // product is 0 there. The small negative limit lets that pass along with rounding errors.
      ASSERT_GE(glm::dot(n, mid - centre), -1e-5f) << shape.name << " triangle " << t / 3 << " faces the centre";
    }
  }
  EXPECT_GT(faces, 0);
  for (const Vertex& x : v) {
    ASSERT_NEAR(glm::length(x.normal), 1.0f, 1e-4f) << shape.name;
    ASSERT_GE(x.uv.x, -1e-5f);
    ASSERT_LE(x.uv.x, 1.0f + 1e-5f);
    ASSERT_GE(x.uv.y, -1e-5f);
    ASSERT_LE(x.uv.y, 1.0f + 1e-5f);
  }
  const Bounds& bounds = mesh->bounds();
  for (int i = 0; i < 3; ++i) {
    // Bounds are compared per axis, so a shape with swapped or halved dimensions fails even if its
    // winding is right.
    EXPECT_NEAR(bounds.min[i], shape.min[i], 1e-3f) << shape.name << " axis " << i;
    EXPECT_NEAR(bounds.max[i], shape.max[i], 1e-3f) << shape.name << " axis " << i;
  }
}

// Half extents of the shapes that fill a unit cube around the origin.
const glm::vec3 kHalf(0.5f);

// The entry's name becomes part of the test name, so it must be unique and hold only characters
// that are valid there. The name "torus" also exempts that shape from the convexity check.
INSTANTIATE_TEST_SUITE_P(
    Gfx, PrimitiveShapes,
    ::testing::Values(
        Shape{"box",
              [] {
                return Primitives::box({2, 1, 0.5f});
              },
              {-1, -0.5f, -0.25f},
              {1, 0.5f, 0.25f}},
        Shape{"roundedBox",
              [] {
                return Primitives::roundedBox({1, 2, 1}, 0.2f, 4);
              },
              {-0.5f, -1, -0.5f},
              {0.5f, 1, 0.5f}},
        Shape{"roundedBoxAllRound", [] { return Primitives::roundedBox(glm::vec3(1), 0.9f, 3); }, -kHalf, kHalf},
        Shape{"sphere", [] { return Primitives::sphere(0.5f, 24, 16); }, -kHalf, kHalf},
        Shape{"capsule", [] { return Primitives::capsule(0.5f, 2.0f); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        Shape{"cylinder", [] { return Primitives::cylinder(0.5f, 2.0f); }, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        Shape{"cone", [] { return Primitives::cone(0.5f, 1.0f); }, -kHalf, kHalf},
        Shape{"plane", [] { return Primitives::plane(10, 6, 3); }, {-5, 0, -3}, {5, 0, 3}},
        Shape{"checkerTiles", [] { return Primitives::checkerTiles(4, 2, 4, 2); }, {-2, 0, -1}, {2, 0, 1}},
        Shape{"disc", [] { return Primitives::disc(1.0f, 32); }, {-1, 0, -1}, {1, 0, 1}},
        Shape{"torus",
              [] { return Primitives::torus(1.0f, 0.25f, 32, 12); },
              {-1.25f, -0.25f, -1.25f},
              {1.25f, 0.25f, 1.25f}}),
    [](const auto& info) { return info.param.name; });

TEST(Primitives, PlaneFacesUpAndBoxSidesFaceTheirAxes) {
  const auto plane = Primitives::plane();
  for (const Vertex& v : plane->vertices()) EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
  // Each of the box's 24 corners carries its face's normal.
  const auto box = Primitives::box();
  ASSERT_EQ(box->vertices().size(), 24u);
  ASSERT_EQ(box->triangleCount(), 12);
  for (const Vertex& v : box->vertices()) {
    // A corner of the unit box lies 0.5 out along each axis, so the product with a unit axis
    // normal is 0.5 only if the normal points out of its own face.
    EXPECT_FLOAT_EQ(glm::dot(v.normal, v.position), 0.5f) << "normal along the face's axis";
  }
}

TEST(Primitives, CheckerTilesCoverEveryOtherTileAndTheTwoHalvesTheWholeChecker) {
  // Odd tiles start beside the corner; even ones hold it. Together: each tile once.
  std::vector<int> covered(45, 0);
  for (const bool even : {false, true}) {
    const auto tiles = Primitives::checkerTiles(5.0f, 9.0f, 5, 9, even);
    EXPECT_EQ(tiles->triangleCount(), 2 * (even ? 23 : 22)) << "of the 45 tiles of a 5 x 9 checker";
    for (size_t t = 0; t < tiles->indices().size(); t += 3) {
      glm::vec3 mid(0.0f);
      for (size_t k = 0; k < 3; ++k) mid += tiles->vertices()[tiles->indices()[t + k]].position / 3.0f;
      const int c = static_cast<int>(std::floor(mid.x + 2.5f));
      const int r = static_cast<int>(std::floor(mid.z + 4.5f));
      EXPECT_EQ((c + r) % 2, even ? 0 : 1) << "tile " << c << "," << r;
      ++covered[static_cast<size_t>(r * 5 + c)];
    }
  }
  EXPECT_EQ(covered, std::vector<int>(45, 2)) << "two triangles on every tile, none on top of another";
}

TEST(Primitives, RoundShapesComeWithCoarserLevelsForSmallSizes) {
  const auto sphere = Primitives::sphere(0.5f, 24, 16);
  ASSERT_EQ(sphere->lodCount(), 5u) << "16, 12, 8, 6 and 4 sides";
  // Big on screen: the full mesh. Smaller and smaller: fewer triangles each step, down to 4 sides.
  EXPECT_EQ(&sphere->lodFor(500.0f), sphere.get());
  int last = sphere->triangleCount();
  float radius = 500.0f;
  int steps = 0;
  for (; radius > 0.5f; radius *= 0.8f) {
    const int tris = sphere->lodFor(radius).triangleCount();
    ASSERT_LE(tris, last) << "at " << radius << " pixels";
    steps += tris < last;
    last = tris;
  }
  EXPECT_EQ(steps, 5);
  EXPECT_EQ(last, Primitives::sphere(0.5f, 4, 4)->triangleCount());
  // Each level strays little from the round outline at the sizes it is drawn:
  // a pixel around, half a pixel more where the outline passes between rings.
  for (float px : {200.0f, 60.0f, 20.0f, 8.0f, 3.0f}) {
    const Mesh& m = sphere->lodFor(px);
    float inner = 1.0f;  // the outline's nearest approach to the centre, as a share of the radius
    for (int a = 0; a < 360; ++a) {
      const float t = glm::radians(static_cast<float>(a) + 0.5f);
      const glm::vec2 dir(std::cos(t), std::sin(t));
      float reach = 0.0f;
      for (const Vertex& v : m.vertices()) reach = std::max(reach, glm::dot(glm::vec2(v.position.x, v.position.z), dir));
      inner = std::min(inner, reach / 0.5f);
    }
    EXPECT_LE((1.0f - inner) * px / std::sqrt(3.0f), 1.5f) << "at " << px << " pixels";
  }
  // The coarsest is still the same shape and size.
  const Bounds& coarse = sphere->lodFor(1.0f).bounds();
  EXPECT_NEAR(coarse.max.y, 0.5f, 1e-5f);
  // A shape already at the floor of the ladder has nothing coarser.
  EXPECT_EQ(Primitives::sphere(0.5f, 4, 4)->lodCount(), 0u);
  EXPECT_EQ(Primitives::box()->lodCount(), 0u);
}

TEST(Mesh, RejectsBrokenIndexLists) {
  std::vector<Vertex> three(3);
  // Two indices do not make a whole triangle. In the next list index 3 is one past the last of
  // three vertices.
  EXPECT_THROW(Mesh(three, {0, 1}), std::invalid_argument);
  EXPECT_THROW(Mesh(three, {0, 1, 3}), std::invalid_argument);
  Mesh ok(three, {0, 1, 2});
  const std::uint32_t before = ok.revision();
  ok.setData(three, {2, 1, 0});
  EXPECT_NE(ok.revision(), before) << "a change is visible to caches";
}

TEST(Bounds, TransformedBoxEnclosesTheTurnedAndMovedBox) {
  const Bounds unit{-glm::vec3(0.5f), glm::vec3(0.5f)};
  // The matrix applies right to left: scale, turn, then move. The half extents 1 and 0.5 turn into
  // (1 + 0.5) * 0.7071 = 1.0607, so x runs from 1.9393 to 4.0607.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), {3, 0, 0});
  m = glm::rotate(m, glm::radians(45.0f), {0, 1, 0});
  m = glm::scale(m, {2, 1, 1});
  const Bounds b = unit.transformed(m);
  // The 2 x 1 footprint turned 45 degrees spans (2 + 1) / sqrt 2 in x and z.
  const float half = 1.5f / std::sqrt(2.0f);
  EXPECT_NEAR(b.min.x, 3.0f - half, 1e-5f);
  EXPECT_NEAR(b.max.x, 3.0f + half, 1e-5f);
  EXPECT_NEAR(b.max.z, half, 1e-5f);
  EXPECT_NEAR(b.max.y, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace tp
