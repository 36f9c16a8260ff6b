#pragma once
// Triangle meshes: vertex data kept on the CPU (bounds, tests, rebuilding) and
// uploaded to GL buffers the first time the renderer draws them. A mesh can be
// built before any GL context exists.
//
// Winding: cross(b - a, c - a) of every triangle points out of the surface.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/gl.h"
#include <glm/glm.hpp>

namespace tp {

struct Vertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};  // (0, 0) is the lower left corner of a picture
};

// An axis-aligned box.
struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 centre() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }
  // The box around this box after the affine transform m.
  Bounds transformed(const glm::mat4& m) const;
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;
  ~Mesh();

  // Replaces the data; the GL buffers follow on the next draw.
  // Throws std::invalid_argument for an index outside the vertices or a count not a multiple of 3.
  void setData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const Bounds& bounds() const { return bounds_; }
  int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
  // Changes with every setData, so caches of derived values can tell.
  std::uint32_t revision() const { return revision_; }

  // Levels of detail: a coarser stand-in drawn while the mesh's bounding
  // radius (the length of its bounds' extents) covers fewer than
  // belowPixels pixels in the renderer's reference frame (a 540 x 960
  // picture, whatever the real resolution). The procedural shapes come with theirs.
  void addLod(std::shared_ptr<Mesh> coarser, float belowPixels);
  // The mesh to draw at a projected bounding radius: the coarsest whose limit is above it, else this one.
  Mesh& lodFor(float radiusPixels);
  // The coarsest level (this mesh when it has none).
  Mesh& coarsest() { return lods_.empty() ? *this : *lods_.front().mesh; }
  size_t lodCount() const { return lods_.size(); }

  // --- used by the renderer, with a current GL context
  // Uploads the data when it changed and binds the vertex array.
  void bind();
  GLsizei indexCount() const { return static_cast<GLsizei>(indices_.size()); }
  GLenum indexType() const { return indexType_; }
  // Whether the renderer has switched on its per-instance attributes in this
  // mesh's vertex array (they stay on for the array's life).
  bool instanceAttributesOn() const { return instanceAttributesOn_; }
  void setInstanceAttributesOn() { instanceAttributesOn_ = true; }

 private:
  void upload();
  void releaseGl();

  struct Lod {
    std::shared_ptr<Mesh> mesh;
    float belowPixels = 0.0f;
  };
  std::vector<Lod> lods_;  // rising limits: the coarsest first
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint32_t revision_ = 0;
  std::uint32_t uploadedRevision_ = 0xffffffffu;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
  GLenum indexType_ = GL_UNSIGNED_SHORT;
  bool instanceAttributesOn_ = false;
  unsigned generation_ = 0;  // of the GL context the buffers were made in
};

}  // namespace tp
