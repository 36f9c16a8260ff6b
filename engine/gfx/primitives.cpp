#include "engine/gfx/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace tp {

namespace {

constexpr float kPi = glm::pi<float>();

struct Builder {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::uint32_t add(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    vertices.push_back({p, n, uv});
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  // Two triangles over a quad whose corners run a, b, c, d; the quad faces
  // cross(b - a, d - a).
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
  }
  // A (cols + 1) x (rows + 1) grid of vertices added row after row, for a
  // surface whose columns run to the right and rows upward seen from outside.
  // In our left-handed world cross(right, up) points inward, so each quad goes
  // up first.
  void grid(std::uint32_t first, int cols, int rows) {
    const auto at = [&](int c, int r) { return first + static_cast<std::uint32_t>(r * (cols + 1) + c); };
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cols; ++c) quad(at(c, r), at(c, r + 1), at(c + 1, r + 1), at(c + 1, r));
    }
  }
  // Drops triangles of no area (at poles, in flat bands of zero width): they
  // draw nothing but cost the rasteriser as much as real ones.
  std::shared_ptr<Mesh> finish() {
    size_t kept = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const glm::vec3& a = vertices[indices[t]].position;
      const glm::vec3& b = vertices[indices[t + 1]].position;
      const glm::vec3& c = vertices[indices[t + 2]].position;
      if (glm::length(glm::cross(b - a, c - a)) <= 1e-9f) continue;
      for (size_t k = 0; k < 3; ++k) indices[kept++] = indices[t + k];
    }
    indices.resize(kept);
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
  }
};

// The six faces of a box: outward normal, and the axes along which u and v grow
// when the face is seen from outside (u to the right, v up).
struct Face {
  glm::vec3 n, u, v;
};
constexpr Face kFaces[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // front, seen by a camera looking along +z
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // back
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // right
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // left
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // top
    {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // bottom
};

// One ring of a surface of revolution around y at height y with radius r, the
// normal's angle given by (ny, nr): vertices at u = 0..1 (the seam is doubled for UVs).
void ring(Builder& b, int segments, float y, float r, float ny, float nr, float v) {
  // cos(pi / 2) in floats is not quite 0: make poles exact points.
  if (std::abs(r) < 1e-6f) r = 0.0f;
  if (std::abs(nr) < 1e-6f) nr = 0.0f;
  for (int s = 0; s <= segments; ++s) {
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    // u = 0 faces a camera looking along +z and grows to its right.
    const float a = u * 2.0f * kPi;
    const glm::vec3 dir(std::sin(a), 0.0f, -std::cos(a));
    b.add(dir * r + glm::vec3(0, y, 0), glm::normalize(dir * nr + glm::vec3(0, ny, 0)), {u, v});
  }
}

// Quads between consecutive rings of (segments + 1) vertices, starting at `first`.
void stitchRings(Builder& b, std::uint32_t first, int segments, int rings) {
  b.grid(first, segments, rings - 1);
}

void cap(Builder& b, int segments, float y, float radius, bool top) {
  const glm::vec3 n(0, top ? 1.0f : -1.0f, 0);
  const std::uint32_t centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
  const std::uint32_t first = static_cast<std::uint32_t>(b.vertices.size());
  for (int s = 0; s <= segments; ++s) {
    const float a = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * kPi;
    const glm::vec3 dir(std::sin(a), 0.0f, -std::cos(a));
    b.add(dir * radius + glm::vec3(0, y, 0), n, {0.5f + dir.x * 0.5f, 0.5f + (top ? dir.z : -dir.z) * 0.5f});
  }
  for (int s = 0; s < segments; ++s) {
    const std::uint32_t a = first + static_cast<std::uint32_t>(s);
    if (top) {
      b.indices.insert(b.indices.end(), {centre, a + 1, a});
    } else {
      b.indices.insert(b.indices.end(), {centre, a, a + 1});
    }
  }
}

std::shared_ptr<Mesh> buildRoundedBox(glm::vec3 size, float radius, int segments) {
  const glm::vec3 half = glm::max(size * 0.5f, glm::vec3(0.0f));
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::max(segments, 1);
  const glm::vec3 inner = half - glm::vec3(radius);
  Builder b;
  // Grid lines on a face: the rounded band at each side gets `segments` steps,
  // the flat middle one. A sharp box has a single quad per face.
  std::vector<float> lines;
  if (radius <= 0.0f) {
    lines = {-1.0f, 1.0f};
  } else {
    for (int i = 0; i <= segments; ++i) lines.push_back(static_cast<float>(i) / static_cast<float>(segments));
    for (int i = 0; i <= segments; ++i) lines.push_back(static_cast<float>(i) / static_cast<float>(segments));
  }
  const int count = static_cast<int>(lines.size());
  // Maps a grid line index to a coordinate on an axis of half-length h whose
  // flat part has half-length hi. Band points are spaced by the angle of their
  // normal, so the rounded edge gets even facets.
  const auto coord = [&](int i, float h, float hi) {
    const float t = lines[static_cast<size_t>(i)];
    if (radius <= 0.0f) return t * h;
    if (i <= segments) return -(hi + radius * std::tan((1.0f - t) * kPi * 0.25f));
    return hi + radius * std::tan(t * kPi * 0.25f);
  };
  for (const Face& f : kFaces) {
    const float hn = glm::dot(glm::abs(f.n), half);
    const float hu = glm::dot(glm::abs(f.u), half);
    const float hv = glm::dot(glm::abs(f.v), half);
    const float iu = glm::dot(glm::abs(f.u), inner);
    const float iv = glm::dot(glm::abs(f.v), inner);
    const std::uint32_t first = static_cast<std::uint32_t>(b.vertices.size());
    for (int r = 0; r < count; ++r) {
      for (int c = 0; c < count; ++c) {
        const float cu = coord(c, hu, iu);
        const float cv = coord(r, hv, iv);
        glm::vec3 p = f.n * hn + f.u * cu + f.v * cv;
        glm::vec3 n = f.n;
        if (radius > 0.0f) {
          const glm::vec3 core = glm::clamp(p, -inner, inner);
          const glm::vec3 d = p - core;
          n = glm::length(d) > 1e-6f ? glm::normalize(d) : f.n;
          p = core + n * radius;
        }
        const glm::vec2 uv(hu > 0 ? (glm::dot(p, f.u) + hu) / (2.0f * hu) : 0.5f,
                           hv > 0 ? (glm::dot(p, f.v) + hv) / (2.0f * hv) : 0.5f);
        b.add(p, n, uv);
      }
    }
    b.grid(first, count - 1, count - 1);
  }
  return b.finish();
}

std::shared_ptr<Mesh> buildSphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float phi = -kPi * 0.5f + v * kPi;  // from the south pole up
    ring(b, segments, std::sin(phi) * radius, std::cos(phi) * radius, std::sin(phi), std::cos(phi), v);
  }
  stitchRings(b, 0, segments, rings + 1);
  return b.finish();
}

std::shared_ptr<Mesh> buildCapsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  height = std::max(height, 2.0f * radius);
  const float body = height * 0.5f - radius;  // half-length of the straight part
  Builder b;
  int rings = 0;
  // Bottom cap, from the pole up to the equator, then the top cap from its equator.
  for (int half = 0; half < 2; ++half) {
    for (int r = 0; r <= capRings; ++r) {
      const float t = static_cast<float>(r) / static_cast<float>(capRings);
      const float phi = half == 0 ? -kPi * 0.5f + t * kPi * 0.5f : t * kPi * 0.5f;
      const float y = std::sin(phi) * radius + (half == 0 ? -body : body);
      const float v = (y + height * 0.5f) / height;
      ring(b, segments, y, std::cos(phi) * radius, std::sin(phi), std::cos(phi), v);
      ++rings;
    }
  }
  stitchRings(b, 0, segments, rings);
  return b.finish();
}

std::shared_ptr<Mesh> buildCylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  Builder b;
  ring(b, segments, -h, radius, 0.0f, 1.0f, 0.0f);
  ring(b, segments, h, radius, 0.0f, 1.0f, 1.0f);
  stitchRings(b, 0, segments, 2);
  cap(b, segments, h, radius, true);
  cap(b, segments, -h, radius, false);
  return b.finish();
}

// A cone along y: a point at the top, a flat cap at the bottom. The side's
// normals lean up by the slope, so it shades round.
std::shared_ptr<Mesh> buildCone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const float h = height * 0.5f;
  const float slope = std::hypot(radius, height);
  const float ny = slope > 0.0f ? radius / slope : 0.0f;
  const float nr = slope > 0.0f ? height / slope : 1.0f;
  Builder b;
  ring(b, segments, -h, radius, ny, nr, 0.0f);
  ring(b, segments, h, 0.0f, ny, nr, 1.0f);
  stitchRings(b, 0, segments, 2);
  cap(b, segments, -h, radius, false);
  return b.finish();
}

std::shared_ptr<Mesh> buildTorus(float majorRadius, float minorRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  Builder b;
  // Rows go round the tube from the inside, under and up the outside; columns round the ring.
  for (int r = 0; r <= sides; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(sides);
    const float t = v * 2.0f * kPi;
    const float across = -std::cos(t);  // -1 on the inner edge
    const float up = -std::sin(t);
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float a = u * 2.0f * kPi;
      const glm::vec3 dir(std::sin(a), 0.0f, -std::cos(a));
      const glm::vec3 n = glm::normalize(dir * across + glm::vec3(0, up, 0));
      b.add(dir * majorRadius + n * minorRadius, n, {u, v});
    }
  }
  b.grid(0, segments, sides);
  return b.finish();
}

// Under a pixel of faceting a curve still looks round (its edge is a pixel
// staircase anyway): a circle of radius r drawn with n sides strays
// r (1 - cos(pi / n)) from true.
constexpr float kMaxFacetPixels = 1.0f;

// The projected bounding radius in pixels below which n sides around a curve
// of curveRadius stay within that.
float facetLimit(int sides, float curveRadius, float boundRadius) {
  const float stray = 1.0f - std::cos(kPi / static_cast<float>(sides));
  return kMaxFacetPixels / stray * (boundRadius / curveRadius);
}

float boundRadius(const Mesh& m) {
  return glm::length(m.bounds().extents());
}

// Coarser side counts for round shapes, finest first.
constexpr int kSidesLadder[] = {32, 24, 16, 12, 8, 6, 4};

// Adds to `full` (made with `sides` around a curve of curveRadius) the coarser
// versions make(n) for the ladder's counts below `sides`.
template <class Make>
std::shared_ptr<Mesh> withLods(std::shared_ptr<Mesh> full, int sides, float curveRadius, Make make) {
  const float bound = boundRadius(*full);
  if (curveRadius <= 0.0f || bound <= 0.0f) return full;
  for (int n : kSidesLadder) {
    if (n < sides) full->addLod(make(n), facetLimit(n, curveRadius, bound));
  }
  return full;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::box(glm::vec3 size) {
  return buildRoundedBox(size, 0.0f, 1);
}

std::shared_ptr<Mesh> Primitives::roundedBox(glm::vec3 size, float radius, int segments) {
  segments = std::max(segments, 1);
  auto full = buildRoundedBox(size, radius, segments);
  const float r = std::clamp(radius, 0.0f, std::min({size.x, size.y, size.z}) * 0.5f);
  const float bound = boundRadius(*full);
  if (r <= 0.0f || bound <= 0.0f) return full;
  // A rounded edge is a quarter circle: 4 x segments sides around.
  for (int n = segments - 1; n >= 1; --n) {
    full->addLod(buildRoundedBox(size, radius, n), facetLimit(4 * n, r, bound));
  }
  return full;
}

std::shared_ptr<Mesh> Primitives::sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  return withLods(buildSphere(radius, segments, rings), segments, radius,
                  [&](int n) { return buildSphere(radius, n, std::max(4, rings * n / segments)); });
}

std::shared_ptr<Mesh> Primitives::capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  return withLods(buildCapsule(radius, height, segments, capRings), segments, radius,
                  [&](int n) { return buildCapsule(radius, height, n, std::max(2, capRings * n / segments)); });
}

std::shared_ptr<Mesh> Primitives::cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  return withLods(buildCylinder(radius, height, segments), segments, radius,
                  [&](int n) { return buildCylinder(radius, height, n); });
}

std::shared_ptr<Mesh> Primitives::cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  return withLods(buildCone(radius, height, segments), segments, radius,
                  [&](int n) { return buildCone(radius, height, n); });
}

std::shared_ptr<Mesh> Primitives::torus(float majorRadius, float minorRadius, int segments, int sides) {
  segments = std::max(segments, 3);
  sides = std::max(sides, 3);
  auto full = buildTorus(majorRadius, minorRadius, segments, sides);
  const float bound = boundRadius(*full);
  if (majorRadius <= 0.0f || minorRadius <= 0.0f || bound <= 0.0f) return full;
  for (int n : kSidesLadder) {
    if (n >= segments) continue;
    const int t = std::max(6, sides * n / segments);
    const float limit = std::min(facetLimit(n, majorRadius, bound), facetLimit(t, minorRadius, bound));
    full->addLod(buildTorus(majorRadius, minorRadius, n, t), limit);
  }
  return full;
}

std::shared_ptr<Mesh> Primitives::plane(float width, float depth, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  Builder b;
  for (int r = 0; r <= subdivisions; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(subdivisions);
    for (int c = 0; c <= subdivisions; ++c) {
      const float u = static_cast<float>(c) / static_cast<float>(subdivisions);
      b.add({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  }
  // Seen from above, +x is to the right and +z up.
  b.grid(0, subdivisions, subdivisions);
  return b.finish();
}

std::shared_ptr<Mesh> Primitives::checkerTiles(float width, float depth, int cols, int rows, bool evenTiles) {
  cols = std::max(cols, 1);
  rows = std::max(rows, 1);
  const float tw = width / static_cast<float>(cols);
  const float td = depth / static_cast<float>(rows);
  Builder b;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      if (((r + c) % 2 == 0) != evenTiles) continue;
      const float x0 = -width * 0.5f + tw * static_cast<float>(c);
      const float z0 = -depth * 0.5f + td * static_cast<float>(r);
      const glm::vec3 up(0, 1, 0);
      b.quad(b.add({x0, 0.0f, z0}, up, {0, 0}), b.add({x0, 0.0f, z0 + td}, up, {0, 1}),
             b.add({x0 + tw, 0.0f, z0 + td}, up, {1, 1}), b.add({x0 + tw, 0.0f, z0}, up, {1, 0}));
    }
  }
  return b.finish();
}

std::shared_ptr<Mesh> Primitives::disc(float radius, int segments) {
  Builder b;
  cap(b, std::max(segments, 3), 0.0f, radius, true);
  return b.finish();
}

}  // namespace tp
