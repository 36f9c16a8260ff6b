// A camera pass's draw list, in four steps: cull (what the camera sees, as
// opaque and blended items at a level of detail), sort (opaque by batch state,
// blended back to front), batch (runs of one state, drawn front to back) and
// pack (every mesh's per-instance values, uploaded once for the pass).

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/gfx/camera.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/gfx/renderer_gl.h"

namespace tp {

using detail::inFrustum;
using detail::kDissolve;
using detail::kTextured;
using detail::MeshInstance;
using detail::onLayers;
using detail::toLinear;

namespace {

// Levels of detail go by a part's size in a 9:16 reference frame this many
// pixels high (the 540 x 960 window), whatever the real resolution; a part
// whose bounding radius there is below kTinyPixels (eyes, buttons, small
// trims) draws its coarsest level.
constexpr float kLodReferenceHeight = 960.0f;
constexpr float kTinyPixels = 8.0f;

// Uploads a camera pass's per-instance values. The buffer is orphaned first,
// so the driver never waits for draws of an earlier pass still reading it.
template <class V>
void uploadStream(GLuint vbo, size_t& capacity, const std::vector<V>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  capacity = std::max(data.size(), capacity);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(V)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(V)), data.data());
}

}  // namespace

void Renderer::cullDrawItems(const Camera& cam, const glm::vec4 (&planes)[6], const glm::vec3& forward) {
  Gl& gl = *gl_;
  // Pixels covered by one world unit at distance 1 in the reference frame, for
  // choosing levels of detail: the choice is the same at every resolution.
  const float pixelsPerUnit =
      kLodReferenceHeight / (2.0f * std::tan(glm::radians(std::clamp(cam.fieldOfView, 1.0f, 179.0f)) * 0.5f));

  opaque_.clear();
  blended_.clear();
  for (MeshRenderer* r : meshes_) {
    if (!r->mesh || !r->material || r->mesh->indexCount() == 0) continue;
    if (!onLayers(cam.cullingMask, r->gameObject())) continue;
    const Bounds& b = r->worldBounds();
    if (!inFrustum(planes, b)) {
      ++stats_.meshesCulled;
      continue;
    }
    const Material& m = *r->material;
    DrawItem item;
    item.depth = glm::dot(b.centre() - gl.cameraPos, forward);
    item.mesh = r;
    const float radiusPixels = glm::length(b.extents()) * pixelsPerUnit / std::max(item.depth, 1e-3f);
    item.drawMesh = radiusPixels < kTinyPixels ? &r->mesh->coarsest() : &r->mesh->lodFor(radiusPixels);
    item.variant = (r->dissolve > 0.0f ? kDissolve : 0) | (m.texture ? kTextured : 0);
    item.cull = !m.doubleSided;
    item.texture = m.texture ? m.texture->id() : gl.white->id();
    item.material = &m;
    (r->drawsBlended() ? blended_ : opaque_).push_back(item);
  }
  for (ParticleEmitter* e : emitters_) {
    if (e->particleCount() == 0 || !onLayers(cam.cullingMask, e->gameObject())) continue;
    DrawItem item;
    item.depth = glm::dot(e->transform().position() - gl.cameraPos, forward);
    item.emitter = e;
    blended_.push_back(item);
  }
}

void Renderer::sortDrawItems() {
  // Opaque: runs of one mesh and state become batches, front to back inside
  // each; batches go front to back by their nearest member, so hidden
  // fragments mostly fail the depth test before they are shaded.
  std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.cull != b.cull) return a.cull;
    if (a.texture != b.texture) return a.texture < b.texture;
    if (a.drawMesh != b.drawMesh) return std::less<>()(a.drawMesh, b.drawMesh);
    if (a.material != b.material) return std::less<>()(a.material, b.material);
    return a.depth < b.depth;
  });
  // Blended: back to front.
  std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.mesh != b.mesh ? std::less<>()(a.mesh, b.mesh) : std::less<>()(a.emitter, b.emitter);
  });
}

void Renderer::batchOpaque() {
  batches_.clear();
  for (std::uint32_t i = 0; i < opaque_.size(); ++i) {
    const DrawItem& it = opaque_[i];
    if (!batches_.empty()) {
      const DrawItem& head = opaque_[batches_.back().first];
      if (head.variant == it.variant && head.cull == it.cull && head.texture == it.texture &&
          head.drawMesh == it.drawMesh && head.material == it.material) {
        ++batches_.back().count;
        continue;
      }
    }
    batches_.push_back({i, 1, it.depth});
  }
  std::sort(batches_.begin(), batches_.end(), [](const Batch& a, const Batch& b) {
    if (a.frontDepth != b.frontDepth) return a.frontDepth < b.frontDepth;
    return a.first < b.first;
  });
}

void Renderer::packInstances() {
  Gl& gl = *gl_;
  // The per-instance values of every mesh, in drawing order (each batch's
  // run is contiguous), uploaded once for the camera pass.
  std::vector<MeshInstance>& instances = gl.meshInstances;
  instances.clear();
  const auto addInstance = [&](DrawItem& item) {
    MeshRenderer& r = *item.mesh;
    const Material& m = *r.material;
    item.instance = static_cast<std::uint32_t>(instances.size());
    MeshInstance in;
    const glm::mat4& w = r.worldMatrix();
    const glm::mat3& n = r.normalMatrix();
    for (int c = 0; c < 4; ++c) in.model[c] = w[c];
    for (int c = 0; c < 3; ++c) in.normal[c] = n[c];
    const float alpha = r.drawsBlended() ? std::clamp(m.colour.a * r.tint.a, 0.0f, 1.0f) : 1.0f;
    in.colour = glm::vec4(toLinear(glm::vec3(m.colour) * glm::vec3(r.tint)), alpha);
    in.dissolve = glm::vec4(toLinear(r.dissolveEdgeColour), std::clamp(r.dissolve, 0.0f, 1.0f));
    instances.push_back(in);
  };
  for (DrawItem& item : opaque_) addInstance(item);
  for (DrawItem& item : blended_) {
    if (item.mesh) addInstance(item);
  }
  if (!instances.empty()) uploadStream(gl.meshInstanceVbo, gl.meshInstanceCapacity, instances);
}

}  // namespace tp
