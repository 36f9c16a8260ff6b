// The renderer's GL passes over a camera's draw list: the opaque batches, the
// blob shadows, then the blended meshes and particle effects back to front;
// the mesh shader variants they bind, and the GL state left for what draws
// after the scene.

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>
#include "engine/platform/gl.h"

#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/gfx/renderer_gl.h"

namespace tp {

using detail::inFrustum;
using detail::kDissolve;
using detail::kFog;
using detail::kInstanceFirstAttribute;
using detail::kTextured;
using detail::MeshInstance;
using detail::onLayers;
using detail::ParticleInstance;
using detail::ShadowVertex;
using detail::toLinear;

// Builds ahead the mesh variants the current renderers can call for, so that useMeshProgram asks
// for the same ones while drawing. With fog on and one textured material the loop asks for 4, 5, 6
// and 7; with no texture in use, only 4 and 5.
void Renderer::prepareVariants() {
  prepareVariants_ = false;
  bool textured = false;
  for (const MeshRenderer* r : meshes_) textured = textured || (r->material && r->material->texture);
  // Fog belongs to the whole scene, so its bit goes on every variant. The test must stay the same
  // as in useMeshProgram, or the variants built here are not the ones drawn with.
  const int fog = lighting_.fogEnd > lighting_.fogStart ? kFog : 0;
  for (int v : {0, kDissolve, kTextured, kTextured | kDissolve}) {
    if ((v & kTextured) && !textured) continue;
    gl_->buildMesh(v | fog);
  }
}

// Binds the program for a variant and brings its camera and light uniforms up to date. The fog bit
// is added here, so callers need not pass it. On false nothing has been bound, and drawMeshes
// skips its run.
bool Renderer::useMeshProgram(int variant) {
  Gl& gl = *gl_;
  const Lighting& l = lighting_;
  const bool fogOn = l.fogEnd > l.fogStart;
  if (fogOn) variant |= kFog;
  if (!gl.buildMesh(variant)) return false;
  Gl::MeshProgram& p = gl.mesh[variant];
  if (gl.program != variant) {
    p.program.use();
    gl.program = variant;
    // Uniform values belong to a program, so u_material in this one may still hold another
    // material's values; forgetting the material makes drawMeshes upload it again.
    gl.material = nullptr;
  }
  // Each program remembers the stamp it was last filled for, so a variant used by many runs gets
  // these uniforms once per stamp. The stamp has to change whenever the camera or the lighting
  // does.
  if (p.cameraStamp == gl.cameraStamp) return true;
  p.cameraStamp = gl.cameraStamp;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(gl.viewProj));
  glUniform3fv(p.cameraPos, 1, glm::value_ptr(gl.cameraPos));
  // The shader wants the direction towards the light, hence the minus. A zero direction cannot be
  // normalised and would give NaN, so it falls back to light from straight above.
  const glm::vec3 toLight = glm::length(l.direction) > 1e-6f ? -glm::normalize(l.direction) : glm::vec3(0, 1, 0);
  glUniform3fv(p.lightDir, 1, glm::value_ptr(toLight));
  const glm::vec3 light = toLinear(l.colour) * l.intensity;
  glUniform3fv(p.lightColour, 1, glm::value_ptr(light));
  const glm::vec3 sky = toLinear(l.skyAmbient) * l.ambientIntensity;
  const glm::vec3 ground = toLinear(l.groundAmbient) * l.ambientIntensity;
  glUniform3fv(p.skyAmbient, 1, glm::value_ptr(sky));
  glUniform3fv(p.groundAmbient, 1, glm::value_ptr(ground));
  const glm::vec3 rim = toLinear(l.rimColour) * l.rimStrength;
  glUniform3fv(p.rim, 1, glm::value_ptr(rim));
  glUniform1f(p.wrap, std::clamp(l.wrap, 0.0f, 1.0f));
  if (fogOn) {
    const glm::vec3 fog = toLinear(l.fogColour);
    glUniform3fv(p.fog, 1, glm::value_ptr(fog));
    // The shader multiplies by the reciprocal; fogOn guarantees the difference is above zero. Fog
    // from 20 to 60 sends 0.025, so a fragment at distance 40 is half fogged.
    glUniform2f(p.fogRange, l.fogStart, 1.0f / (l.fogEnd - l.fogStart));
  }
  return true;
}

// Draws one run with a single instanced call. Only the first item is read, so the others must
// share its mesh, material, variant, culling and texture, and their instances must follow
// head.instance without gaps. count must be at least 1.
void Renderer::drawMeshes(const DrawItem* items, std::uint32_t count) {
  Gl& gl = *gl_;
  const DrawItem& head = items[0];
  if (!useMeshProgram(head.variant)) return;
  gl.setCulling(head.cull);
  gl.bindTexture(head.texture);
  if (gl.material != head.material) {
    const Material& m = *head.material;
    // The floor of 1 on shininess keeps the shader's pow() away from a zero base with a zero
    // exponent, which GLSL leaves undefined.
    const glm::vec4 values[2] = {glm::vec4(toLinear(m.emission), m.unlit ? 1.0f : 0.0f),
                                 glm::vec4(m.specular, std::max(m.shininess, 1.0f), m.rim, std::clamp(m.outline, 0.0f, 1.0f))};
    glUniform4fv(gl.mesh[gl.program].material, 2, glm::value_ptr(values[0]));
    gl.material = head.material;
  }
  Mesh* mesh = head.drawMesh;
  mesh->bind();
  // The per-instance attributes read this run's slice of the camera's instance buffer.
  glBindBuffer(GL_ARRAY_BUFFER, gl.meshInstanceVbo);
  const bool enable = !mesh->instanceAttributesOn();
  const auto attribute = [&](GLuint location, GLint size, size_t offset) {
    if (enable) {
      glEnableVertexAttribArray(location);
      glVertexAttribDivisor(location, 1);
    }
    // The run's start goes into the attribute pointers, so they are set again for every run, while
    // enabling and divisors are needed once per mesh. A run starting at instance 10 skips ten
    // whole MeshInstance records.
    const size_t at = static_cast<size_t>(head.instance) * sizeof(MeshInstance) + offset;
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<const void*>(at));
  };
  // A matrix attribute takes one location per column. The order here, four model columns, three
  // normal columns, colour, dissolve, must match the layout locations in kMeshVertex.
  for (GLuint c = 0; c < 4; ++c)
    attribute(kInstanceFirstAttribute + c, 4, offsetof(MeshInstance, model) + c * sizeof(glm::vec4));
  for (GLuint c = 0; c < 3; ++c)
    attribute(kInstanceFirstAttribute + 4 + c, 3, offsetof(MeshInstance, normal) + c * sizeof(glm::vec3));
  attribute(kInstanceFirstAttribute + 7, 4, offsetof(MeshInstance, colour));
  // Set for variants without dissolve too, because the attributes are enabled once per mesh,
  // whichever variant draws it first.
  attribute(kInstanceFirstAttribute + 8, 4, offsetof(MeshInstance, dissolve));
  if (enable) mesh->setInstanceAttributesOn();
  glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount(), mesh->indexType(), nullptr, static_cast<GLsizei>(count));
  stats_.drawCalls += 1;
  stats_.meshesDrawn += static_cast<int>(count);
  stats_.triangles += static_cast<int>(count) * mesh->triangleCount();
}

void Renderer::drawOpaque() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_POLYGON_OFFSET_FILL);
  for (const Batch& b : batches_) drawMeshes(&opaque_[b.first], b.count);
}

namespace {
// Uploads a frame's vertices into a dynamic buffer that only ever grows, so a
// steady scene allocates nothing per frame.
template <class V>
void uploadGrowing(GLuint vbo, size_t& capacity, const std::vector<V>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  if (data.size() > capacity) {
    // Capacity counts elements, not bytes. From 100, a need of 101 grows to 200 and a need of 250
    // to 250. The new storage loses the old contents, which is fine since all the data is uploaded
    // next.
    capacity = std::max(data.size(), capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(V)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(V)), data.data());
}
}  // namespace

// Gathers the visible shadows as world-space quads and draws them in one call. It tests against
// the depth drawOpaque wrote, so it must run after it.
void Renderer::drawShadows(const glm::vec4 (&planes)[6], std::uint32_t cullingMask) {
  Gl& gl = *gl_;
  std::vector<ShadowVertex>& verts = gl.shadowVertices;
  verts.clear();
  for (BlobShadow* s : shadows_) {
    if (!onLayers(cullingMask, s->gameObject())) continue;
    const BlobShadow::Footprint f = s->footprint();
    if (f.opacity <= 0.004f || f.radius <= 0.0f) continue;
    const glm::vec3 c = f.centre + glm::vec3(0.0f, 0.004f, 0.0f);
    const float r = f.radius;
    if (!inFrustum(planes, Bounds{c - glm::vec3(r, 0.01f, r), c + glm::vec3(r, 0.01f, r)})) continue;
    const ShadowVertex a{c + glm::vec3(-r, 0, -r), {-1, -1, f.opacity}};
    const ShadowVertex b{c + glm::vec3(r, 0, -r), {1, -1, f.opacity}};
    const ShadowVertex d{c + glm::vec3(r, 0, r), {1, 1, f.opacity}};
    const ShadowVertex e{c + glm::vec3(-r, 0, r), {-1, 1, f.opacity}};
    // Two triangles, a-b-d and a-d-e. They wind clockwise seen from above, which is why culling is
    // switched off for the draw.
    verts.insert(verts.end(), {a, b, d, a, d, e});
    ++stats_.shadowsDrawn;
  }
  if (verts.empty()) return;
  uploadGrowing(gl.shadowVbo, gl.shadowCapacity, verts);
  gl.shadow.use();
  // No mesh variant is -1, so the next useMeshProgram is sure to bind its program again.
  gl.program = -1;
  glUniformMatrix4fv(gl.shadowViewProj, 1, GL_FALSE, glm::value_ptr(gl.viewProj));
  glUniform3fv(gl.shadowColour, 1, glm::value_ptr(lighting_.shadowColour));
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Pulled towards the camera so the disc never fights the floor it lies on.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -4.0f);
  gl.setCulling(false);
  glBindVertexArray(gl.shadowVao);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
  ++stats_.drawCalls;
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void Renderer::drawBlended(const glm::vec3& camRight, const glm::vec3& camUp) {
  if (blended_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Blended surfaces are hidden by opaque ones but leave no depth, so they do not cut holes in
  // each other.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // setBlend is never given Opaque, so the first item always sets the blend function, whatever the
  // pass before left.
  BlendMode current = BlendMode::Opaque;
  const auto setBlend = [&](BlendMode mode) {
    if (mode == current) return;
    current = mode;
    if (mode == BlendMode::Additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
  };
  for (const DrawItem& item : blended_) {
    if (item.mesh) {
      setBlend(item.mesh->material->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha);
      // Each item is a run of one, because merging meshes could break the back-to-front order.
      drawMeshes(&item, 1);
    } else {
      setBlend(item.emitter->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha);
      drawParticles(*item.emitter, camRight, camUp);
    }
  }
}

void Renderer::drawParticles(ParticleEmitter& e, const glm::vec3& camRight, const glm::vec3& camUp) {
  Gl& gl = *gl_;
  std::vector<ParticleInstance>& inst = gl.instances;
  inst.clear();
  for (const Particle& p : e.particles()) {
    const glm::vec4 c = e.colourOf(p);
    if (c.a <= 0.002f) continue;
    inst.push_back({glm::vec4(p.position, e.sizeOf(p)), c});
  }
  if (inst.empty()) return;
  // Every emitter overwrites the same buffer from its start. GL keeps commands in order, so
  // earlier emitters' draws still see their own data.
  uploadGrowing(gl.instanceVbo, gl.instanceCapacity, inst);
  gl.particle.use();
  gl.program = -1;
  glUniformMatrix4fv(gl.particleViewProj, 1, GL_FALSE, glm::value_ptr(gl.viewProj));
  glUniform3fv(gl.particleRight, 1, glm::value_ptr(camRight));
  glUniform3fv(gl.particleUp, 1, glm::value_ptr(camUp));
  gl.bindTexture(e.sprite == ParticleSprite::Disc ? gl.discDot->id() : gl.softDot->id());
  gl.setCulling(false);
  glBindVertexArray(gl.particleVao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(inst.size()));
  ++stats_.drawCalls;
  stats_.particlesDrawn += static_cast<int>(inst.size());
}

void Renderer::restoreState(int surfaceW, int surfaceH) {
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, surfaceW, surfaceH);
  glDisable(GL_DEPTH_TEST);
  // The shadow and blended passes leave depth writes off, and glClear obeys the mask, so a later
  // depth clear would otherwise do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace tp
