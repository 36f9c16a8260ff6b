/*
 * Keeps triangle data in memory and copies it to GL buffers when the mesh is next bound. setData
 * raises revision_, and bind compares it with uploadedRevision_ to decide on an upload, so data
 * can change without a GL context. After a context loss bind drops the old names and goes through
 * the same upload.
 */
#include "engine/gfx/mesh.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/platform/platform.h"

namespace tp {

// Only the centre goes through the whole matrix. The half sizes go through the absolute values of
// its 3 x 3 part, so negative terms can't shrink the box: a quarter turn about y takes (1, 2, 3)
// to (3, 2, 1).
Bounds Bounds::transformed(const glm::mat4& m) const {
  const glm::vec3 c = glm::vec3(m * glm::vec4(centre(), 1.0f));
  const glm::vec3 e = extents();
  glm::vec3 out(0.0f);
  for (int row = 0; row < 3; ++row) {
    out[row] = std::abs(m[0][row]) * e.x + std::abs(m[1][row]) * e.y + std::abs(m[2][row]) * e.z;
  }
  return {c - out, c + out};
}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  setData(std::move(vertices), std::move(indices));
}

Mesh::~Mesh() {
  releaseGl();
}

void Mesh::setData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
  // Both checks come before any member changes, so a throw leaves the old data in place.
  if (indices.size() % 3 != 0) {
    throw std::invalid_argument("a mesh needs whole triangles, got " + std::to_string(indices.size()) + " indices");
  }
  for (std::uint32_t i : indices) {
    if (i >= vertices.size()) {
      throw std::invalid_argument("mesh index " + std::to_string(i) + " is outside the " +
                                  std::to_string(vertices.size()) + " vertices");
    }
  }
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  bounds_ = {};
  if (!vertices_.empty()) {
    // Starts from a real vertex, or the box would always take in the origin.
    bounds_.min = bounds_.max = vertices_.front().position;
    for (const Vertex& v : vertices_) {
      bounds_.min = glm::min(bounds_.min, v.position);
      bounds_.max = glm::max(bounds_.max, v.position);
    }
  }
  ++revision_;
}

void Mesh::addLod(std::shared_ptr<Mesh> coarser, float belowPixels) {
  if (!coarser || coarser.get() == this) return;
  auto at = lods_.begin();
  while (at != lods_.end() && at->belowPixels < belowPixels) ++at;
  // Inserting here keeps the limits rising, which lets lodFor stop at its first match.
  lods_.insert(at, Lod{std::move(coarser), belowPixels});
}

// With limits 20 and 60, a radius of 15 gets the first level, 40 the second and 60 this mesh, as
// the test is strict.
Mesh& Mesh::lodFor(float radiusPixels) {
  for (const Lod& lod : lods_) {
    if (radiusPixels < lod.belowPixels) return *lod.mesh;
  }
  return *this;
}

void Mesh::bind() {
  if (vao_ && generation_ != platform::graphicsGeneration()) {
    // The context lost the buffers: made again from the vertices kept here.
    vao_ = vbo_ = ibo_ = 0;
    instanceAttributesOn_ = false;
    // The complement can't equal revision_, so the test below is sure to upload.
    uploadedRevision_ = ~revision_;
  }
  if (uploadedRevision_ != revision_) upload();
  glBindVertexArray(vao_);
}

void Mesh::upload() {
  if (!vao_) {
    generation_ = platform::graphicsGeneration();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
  }
  // The attribute pointers and the index buffer binding are recorded in the bound vertex array, so
  // it has to be bound before them.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<const void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  // 16-bit indices halve the index traffic for every primitive we build.
  if (vertices_.size() <= 65536) {
    // Nothing is cut off: setData has checked each index against the vertex count, so the highest
    // possible here is 65535.
    std::vector<std::uint16_t> small(indices_.begin(), indices_.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(small.size() * sizeof(std::uint16_t)), small.data(),
                 GL_STATIC_DRAW);
    indexType_ = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint32_t)),
                 indices_.data(), GL_STATIC_DRAW);
    indexType_ = GL_UNSIGNED_INT;
  }
  glBindVertexArray(0);
  uploadedRevision_ = revision_;
}

void Mesh::releaseGl() {
  // Without a current context the context is gone and took the buffers with it.
  if (!vao_ || !SDL_GL_GetCurrentContext() || generation_ != platform::graphicsGeneration()) return;
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
  vao_ = vbo_ = ibo_ = 0;
  instanceAttributesOn_ = false;
}

}  // namespace tp
