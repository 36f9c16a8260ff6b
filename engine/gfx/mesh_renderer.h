#pragma once
// Draws a mesh with a material at its object's transform. A model is several
// MeshRenderers in a hierarchy (body, head, eyes, accessory). Only renderers on
// active objects are drawn: they join the renderer's list in OnEnable and leave
// it in OnDisable.

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render_slot.h"
#include "engine/runtime/component.h"

namespace tp {

class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}
  // A copy shares the mesh and material and keeps none of the original's caches.
  MeshRenderer(const MeshRenderer& other);
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  // Multiplies the material's colour for this object alone. An alpha below 1
  // draws the object blended, so a whole model can fade out.
  glm::vec4 tint{1.0f};
  // 0 is whole, 1 is gone: the surface burns away in a noise pattern with a glowing edge.
  float dissolve = 0.0f;
  glm::vec3 dissolveEdgeColour{1.0f, 0.72f, 0.95f};

  void OnEnable() override;
  void OnDisable() override;

  bool drawsBlended() const { return material && (material->blended() || tint.a < 0.999f); }

  // World placement, cached until the transform or the mesh changes.
  const glm::mat4& worldMatrix();
  const glm::mat3& normalMatrix();
  const Bounds& worldBounds();

 private:
  void refresh();

  RenderSlot slot_;
  std::uint64_t cachedVersion_ = 0;
  const Mesh* cachedMesh_ = nullptr;
  std::uint32_t cachedRevision_ = 0;
  glm::mat4 world_{1.0f};
  glm::mat3 normal_{1.0f};
  Bounds bounds_;
};

}  // namespace tp
