/*
 * Derives a renderer's world matrix, normal matrix and box on demand. The getters share refresh(),
 * which recomputes all three together when the transform version, mesh pointer or mesh revision
 * differs from the cached one, so an unmoved object costs three comparisons.
 */
#include "engine/gfx/mesh_renderer.h"

#include "engine/gfx/renderer.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace tp {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      mesh(other.mesh),
      material(other.material),
      tint(other.tint),
      dissolve(other.dissolve),
      dissolveEdgeColour(other.dissolveEdgeColour) {}

MeshRenderer::~MeshRenderer() {
  slot_.leave(*this);
}

void MeshRenderer::OnEnable() {
  slot_.join(*this);
}

void MeshRenderer::OnDisable() {
  slot_.leave(*this);
}

void MeshRenderer::refresh() {
  const Transform& t = transform();
  const Mesh* m = mesh.get();
  const std::uint32_t revision = m ? m->revision() : 0;
  if (t.version() == cachedVersion_ && m == cachedMesh_ && revision == cachedRevision_) return;
  world_ = t.localToWorldMatrix();
  // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 halves a
  // normal's x.
  normal_ = glm::transpose(glm::inverse(glm::mat3(world_)));
  // Without a mesh the box collapses to the object's position.
  bounds_ = m ? m->bounds().transformed(world_) : Bounds{glm::vec3(world_[3]), glm::vec3(world_[3])};
  cachedVersion_ = t.version();
  cachedMesh_ = m;
  cachedRevision_ = revision;
}

const glm::mat4& MeshRenderer::worldMatrix() {
  refresh();
  return world_;
}

const glm::mat3& MeshRenderer::normalMatrix() {
  refresh();
  return normal_;
}

const Bounds& MeshRenderer::worldBounds() {
  refresh();
  return bounds_;
}

}  // namespace tp
