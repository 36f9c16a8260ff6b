#pragma once
// What the renderer's files share: the GL objects made on the first render,
// a camera pass's draw items and batches, the vertex layouts, and the colour
// and culling helpers. Only the renderer's own files include this.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/platform/gl.h"
#include "engine/platform/platform.h"
#include <glm/glm.hpp>

#include "engine/gfx/gl_util.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/renderer.h"
#include "engine/gfx/renderer_shaders.h"
#include "engine/runtime/game_object.h"

namespace tp {

struct Material;

namespace detail {

inline float toLinear(float c) {
  return std::max(c, 0.0f) * std::max(c, 0.0f);
}
inline glm::vec3 toLinear(glm::vec3 c) {
  return {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
}

struct ShadowVertex {
  glm::vec3 position;
  glm::vec3 local;
};

struct ParticleInstance {
  glm::vec4 centreSize;
  glm::vec4 colour;
};

// The per-instance vertex attributes of one mesh draw (locations 3 to 11).
struct MeshInstance {
  glm::vec4 model[4];
  glm::vec3 normal[3];
  glm::vec4 colour;    // linear, with alpha
  glm::vec4 dissolve;  // linear edge colour, amount
};
constexpr GLuint kInstanceFirstAttribute = 3;

inline bool inFrustum(const glm::vec4 (&planes)[6], const Bounds& b) {
  const glm::vec3 c = b.centre();
  const glm::vec3 e = b.extents();
  for (const glm::vec4& p : planes) {
    const glm::vec3 n(p);
    if (glm::dot(n, c) + p.w + glm::dot(glm::abs(n), e) < 0.0f) return false;
  }
  return true;
}

inline void frustumPlanes(const glm::mat4& m, glm::vec4 (&planes)[6]) {
  const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  planes[0] = row(3) + row(0);
  planes[1] = row(3) - row(0);
  planes[2] = row(3) + row(1);
  planes[3] = row(3) - row(1);
  planes[4] = row(3) + row(2);
  planes[5] = row(3) - row(2);
}

inline bool onLayers(std::uint32_t mask, const GameObject* go) {
  const int layer = go->layer();
  return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0;
}

}  // namespace detail

struct Renderer::DrawItem {
  float depth = 0.0f;            // along the view axis
  MeshRenderer* mesh = nullptr;  // a mesh, or
  ParticleEmitter* emitter = nullptr;
  Mesh* drawMesh = nullptr;  // the renderer's mesh or the level of detail chosen for its size
  // Batch state of a mesh: shader variant (without fog), back-face culling, picture, material.
  int variant = 0;
  bool cull = true;
  GLuint texture = 0;
  const Material* material = nullptr;
  std::uint32_t instance = 0;  // its per-instance values among the camera's
};

// A run of opaque items that share mesh and batch state, drawn in one instanced call.
struct Renderer::Batch {
  std::uint32_t first = 0;  // into opaque_
  std::uint32_t count = 0;
  float frontDepth = 0.0f;
};

struct Renderer::Gl {
  struct MeshProgram {
    ShaderProgram program;
    GLint viewProj = -1, material = -1, texture = -1, cameraPos = -1, lightDir = -1, lightColour = -1, skyAmbient = -1,
          groundAmbient = -1, rim = -1, wrap = -1, fog = -1, fogRange = -1;
    std::uint64_t cameraStamp = 0;  // the camera pass whose uniforms it holds
    bool built = false;
    bool failed = false;
  };
  // Built on first use: a scene compiles only what it draws.
  MeshProgram mesh[detail::kVariants];
  ShaderProgram shadow;
  GLint shadowViewProj = -1, shadowColour = -1;
  ShaderProgram particle;
  GLint particleViewProj = -1, particleRight = -1, particleUp = -1, particleTexture = -1;
  // Draws the scaled scene target over the whole surface.
  ShaderProgram upscale;
  GLuint upscaleVao = 0;
  std::unique_ptr<Texture2D> white;
  std::unique_ptr<Texture2D> softDot;

  GLuint shadowVao = 0, shadowVbo = 0;
  size_t shadowCapacity = 0;  // vertices
  std::vector<detail::ShadowVertex> shadowVertices;
  GLuint particleVao = 0, quadVbo = 0, instanceVbo = 0;
  // The offscreen scene target (colour texture, depth and stencil), made when a scale below 1 first needs it.
  GLuint sceneFbo = 0, sceneColour = 0, sceneDepth = 0;
  int sceneW = 0, sceneH = 0;
  bool sceneTargetFailed = false;
  size_t instanceCapacity = 0;
  std::vector<detail::ParticleInstance> instances;
  std::vector<detail::MeshInstance> meshInstances;
  GLuint meshInstanceVbo = 0;
  size_t meshInstanceCapacity = 0;
  const Material* material = nullptr;  // whose u_material the bound program holds

  // Per camera pass.
  std::uint64_t cameraStamp = 0;
  glm::mat4 viewProj{1.0f};
  glm::vec3 cameraPos{0.0f};
  int program = -1;  // mesh variant in use, -1 none
  GLuint texture = 0;
  int culling = -1;  // -1 unknown, 0 off, 1 on

  // The GL context these objects were made in (platform::graphicsGeneration).
  unsigned generation = platform::graphicsGeneration();

  Gl();
  ~Gl();

  // Compiles a mesh variant once; false (logged once) when it cannot be built.
  bool buildMesh(int v);

  void bindTexture(GLuint id) {
    if (id == texture) return;
    glBindTexture(GL_TEXTURE_2D, id);
    texture = id;
  }
  void setCulling(bool on) {
    if (culling == static_cast<int>(on)) return;
    if (on) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
    culling = on ? 1 : 0;
  }
};

}  // namespace tp
