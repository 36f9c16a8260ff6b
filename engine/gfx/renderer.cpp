#include "engine/gfx/renderer.h"

// [SECTION] shaders
// [SECTION] GL objects
// [SECTION] registration
// [SECTION] frame
// [SECTION] passes

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/platform/gl.h"
#include "engine/platform/platform.h"
#include <glm/gtc/type_ptr.hpp>

#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/gl_util.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace tp {

// [SECTION] shaders

namespace {

// Lighting is done in linear light: colours arrive linearised, pictures are
// linearised on sampling, and the result is encoded back for the sRGB screen.
// Gamma 2 (a square and a square root) stands in for the sRGB curve: close to
// the eye and far cheaper than pow() on a software rasteriser.
//
// Meshes are drawn instanced: one call per run of items that share a mesh,
// a material and batch state. Each instance carries its placement (model
// matrix, normal matrix) and its linear colour with alpha as vertex
// attributes, plus its dissolve edge colour and amount in the dissolving
// variant; the material's emission, unlit flag and surface (specular,
// shininess, rim) are uniform over a call, u_material. The software
// rasteriser pays for every interpolated value on every triangle, so the
// smooth varyings are packed into two vectors and the per-instance values
// travel flat. It also runs both sides of every branch, so pictures, fog and
// dissolving are compiled in only for the variants that use them.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_model0;
layout(location = 4) in vec4 a_model1;
layout(location = 5) in vec4 a_model2;
layout(location = 6) in vec4 a_model3;
layout(location = 7) in vec3 a_normal0;
layout(location = 8) in vec3 a_normal1;
layout(location = 9) in vec3 a_normal2;
layout(location = 10) in vec4 a_colour;
uniform mat4 u_viewProj;
out vec4 v_positionU;  // world position, picture u
out vec4 v_normalV;    // world normal, picture v
flat out vec4 v_colour;
#ifdef DISSOLVE
layout(location = 11) in vec4 a_dissolve;  // linear edge colour, amount
out vec3 v_localPos;
flat out vec4 v_dissolve;
#endif
void main() {
  vec4 world = mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0);
  vec3 normal = mat3(a_normal0, a_normal1, a_normal2) * a_normal;
  // Pictures are stored top row first; mesh UVs have v growing upward.
  v_positionU = vec4(world.xyz, a_uv.x);
  v_normalV = vec4(normal, 1.0 - a_uv.y);
  v_colour = a_colour;
#ifdef DISSOLVE
  v_localPos = a_position;
  v_dissolve = a_dissolve;
#endif
  gl_Position = u_viewProj * world;
}
)";

const char* const kMeshFragment = R"(
precision highp float;
in vec4 v_positionU;
in vec4 v_normalV;
flat in vec4 v_colour;
uniform vec4 u_material[2];  // linear emission with the unlit flag; specular, shininess, rim
#ifdef TEXTURED
uniform sampler2D u_texture;
#endif
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;      // towards the light
uniform vec3 u_lightColour;   // linear, intensity applied
uniform vec3 u_skyAmbient;    // linear, intensity applied
uniform vec3 u_groundAmbient;
uniform vec3 u_rim;           // linear colour times strength
uniform float u_wrap;
#ifdef FOG
uniform vec3 u_fog;           // linear colour
uniform vec2 u_fogRange;      // start, 1 / (end - start)
#endif
#ifdef DISSOLVE
in vec3 v_localPos;
flat in vec4 v_dissolve;
float hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float valueNoise(vec3 x) {
  vec3 i = floor(x);
  vec3 f = fract(x);
  f = f * f * (3.0 - 2.0 * f);
  return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                 mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
             mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                 mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}
#endif
out vec4 o_colour;

void main() {
  vec4 colourAlpha = v_colour;
  vec4 emissionUnlit = u_material[0];
  vec4 surface = u_material[1];  // specular, shininess, rim
  vec3 worldPos = v_positionU.xyz;
#ifdef TEXTURED
  vec4 tex = texture(u_texture, vec2(v_positionU.w, v_normalV.w));
#else
  vec4 tex = vec4(1.0);
#endif
  vec3 albedo = colourAlpha.rgb * tex.rgb * tex.rgb;
  float alpha = colourAlpha.a * tex.a;
  vec3 emission = emissionUnlit.rgb;
#ifdef DISSOLVE
  float n = valueNoise(v_localPos * 7.0) * 0.65 + valueNoise(v_localPos * 17.0) * 0.35;
  // Scaled so that 0 keeps every fragment and 1 removes every one.
  float burn = n - (v_dissolve.w * 1.1 - 0.05);
  if (burn < 0.0) discard;
  emission += v_dissolve.rgb * (1.0 - smoothstep(0.0, 0.07, burn)) * 1.6;
#endif
  vec3 toCamera = u_cameraPos - worldPos;
  float dist = length(toCamera);
  vec3 colour;
  if (emissionUnlit.w > 0.5) {
    colour = albedo + emission;
  } else {
    vec3 nrm = normalize(v_normalV.xyz);
    if (!gl_FrontFacing) nrm = -nrm;
    vec3 v = toCamera / max(dist, 1e-4);
    float ndl = dot(nrm, u_lightDir);
    float diffuse = max((ndl + u_wrap) / (1.0 + u_wrap), 0.0);
    vec3 ambient = mix(u_groundAmbient, u_skyAmbient, nrm.y * 0.5 + 0.5);
    float highlight = 0.0;
    if (surface.x > 0.0) {
      vec3 h = normalize(u_lightDir + v);
      highlight = pow(max(dot(nrm, h), 0.0), surface.y) * surface.x * smoothstep(-0.1, 0.35, ndl);
    }
    float facing = 1.0 - max(dot(nrm, v), 0.0);
    float fresnel = facing * facing * facing;
    // The rim takes some of the surface's own colour, so it reads as soft light, not a white outline.
    vec3 rim = u_rim.rgb * mix(vec3(1.0), albedo, 0.4) * fresnel * surface.z;
    colour = albedo * (ambient + u_lightColour * diffuse) + u_lightColour * highlight + rim + emission;
    // Bright light rolls off towards white instead of clipping flat.
    vec3 over = max(colour - 0.8, vec3(0.0));
    colour = min(colour, vec3(0.8)) + over / (1.0 + over * 5.0);
  }
#ifdef FOG
  colour = mix(colour, u_fog, clamp((dist - u_fogRange.x) * u_fogRange.y, 0.0, 1.0));
#endif
  o_colour = vec4(sqrt(max(colour, vec3(0.0))), alpha);
}
)";

const char* const kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_local;  // x, y across the disc in -1..1, z opacity
uniform mat4 u_viewProj;
out vec3 v_local;
void main() {
  v_local = a_local;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

const char* const kShadowFragment = R"(
precision mediump float;
in vec3 v_local;
uniform vec3 u_shadowColour;
out vec4 o_colour;
void main() {
  float r2 = dot(v_local.xy, v_local.xy);
  // A gaussian that reaches exactly zero at the rim: soft, with no visible edge.
  float falloff = max((exp(-2.6 * r2) - 0.0743) / 0.9257, 0.0);
  o_colour = vec4(u_shadowColour, v_local.z * falloff);
}
)";

const char* const kParticleVertex = R"(
layout(location = 0) in vec2 a_corner;        // -0.5..0.5
layout(location = 1) in vec4 a_centreSize;    // world centre, size
layout(location = 2) in vec4 a_colour;
uniform mat4 u_viewProj;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  vec3 world = a_centreSize.xyz + (u_cameraRight * a_corner.x + u_cameraUp * a_corner.y) * a_centreSize.w;
  v_uv = a_corner + 0.5;
  v_colour = a_colour;
  gl_Position = u_viewProj * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = R"(
precision mediump float;
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() {
  vec4 sprite = texture(u_texture, v_uv);
  o_colour = vec4(v_colour.rgb * sprite.rgb, v_colour.a * sprite.a);
}
)";

// Levels of detail go by a part's size in a 9:16 reference frame this many
// pixels high (the 540 x 960 window), whatever the real resolution; a part
// whose bounding radius there is below kTinyPixels (eyes, buttons, small
// trims) draws its coarsest level.
constexpr float kLodReferenceHeight = 960.0f;
constexpr float kTinyPixels = 8.0f;

// Mesh shader variants, as bits.
constexpr int kDissolve = 1;
constexpr int kTextured = 2;
constexpr int kFog = 4;
constexpr int kVariants = 8;

std::string versioned(const char* body, int variant = 0) {
  std::string s = "#version 300 es\n";
  if (variant & kDissolve) s += "#define DISSOLVE 1\n";
  if (variant & kTextured) s += "#define TEXTURED 1\n";
  if (variant & kFog) s += "#define FOG 1\n";
  return s + body;
}

float toLinear(float c) {
  return std::max(c, 0.0f) * std::max(c, 0.0f);
}
glm::vec3 toLinear(glm::vec3 c) {
  return {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
}

// A white disc whose alpha falls off softly from the centre: every particle's sprite.
std::vector<std::uint8_t> softDotPixels(int size) {
  std::vector<std::uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
      const float a = t * t * (3.0f - 2.0f * t);
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  }
  return px;
}

struct ShadowVertex {
  glm::vec3 position;
  glm::vec3 local;
};

struct ParticleInstance {
  glm::vec4 centreSize;
  glm::vec4 colour;
};

// Uploads a camera pass's per-instance values. The buffer is orphaned first,
// so the driver never waits for draws of an earlier pass still reading it.
template <class V>
void uploadStream(GLuint vbo, size_t& capacity, const std::vector<V>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  capacity = std::max(data.size(), capacity);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(V)), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(V)), data.data());
}

bool inFrustum(const glm::vec4 (&planes)[6], const Bounds& b) {
  const glm::vec3 c = b.centre();
  const glm::vec3 e = b.extents();
  for (const glm::vec4& p : planes) {
    const glm::vec3 n(p);
    if (glm::dot(n, c) + p.w + glm::dot(glm::abs(n), e) < 0.0f) return false;
  }
  return true;
}

void frustumPlanes(const glm::mat4& m, glm::vec4 (&planes)[6]) {
  const auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  planes[0] = row(3) + row(0);
  planes[1] = row(3) - row(0);
  planes[2] = row(3) + row(1);
  planes[3] = row(3) - row(1);
  planes[4] = row(3) + row(2);
  planes[5] = row(3) - row(2);
}

bool onLayers(std::uint32_t mask, const GameObject* go) {
  const int layer = go->layer();
  return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0;
}

}  // namespace

// [SECTION] GL objects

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

namespace {
// The per-instance vertex attributes of one mesh draw (locations 3 to 11).
struct MeshInstance {
  glm::vec4 model[4];
  glm::vec3 normal[3];
  glm::vec4 colour;    // linear, with alpha
  glm::vec4 dissolve;  // linear edge colour, amount
};
constexpr GLuint kInstanceFirstAttribute = 3;
}  // namespace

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
  MeshProgram mesh[kVariants];
  ShaderProgram shadow;
  GLint shadowViewProj = -1, shadowColour = -1;
  ShaderProgram particle;
  GLint particleViewProj = -1, particleRight = -1, particleUp = -1, particleTexture = -1;
  std::unique_ptr<Texture2D> white;
  std::unique_ptr<Texture2D> softDot;

  GLuint shadowVao = 0, shadowVbo = 0;
  size_t shadowCapacity = 0;  // vertices
  std::vector<ShadowVertex> shadowVertices;
  GLuint particleVao = 0, quadVbo = 0, instanceVbo = 0;
  // The offscreen scene target (colour texture, depth and stencil), made when a scale below 1 first needs it.
  GLuint sceneFbo = 0, sceneColour = 0, sceneDepth = 0;
  int sceneW = 0, sceneH = 0;
  bool sceneTargetFailed = false;
  size_t instanceCapacity = 0;
  std::vector<ParticleInstance> instances;
  std::vector<MeshInstance> meshInstances;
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

  Gl() {
    // The plain variant up front: a shader that does not compile fails here, at start.
    if (!buildMesh(0)) throw std::runtime_error("the mesh shader does not compile");
    shadow = ShaderProgram(versioned(kShadowVertex), versioned(kShadowFragment));
    shadowViewProj = shadow.uniform("u_viewProj");
    shadowColour = shadow.uniform("u_shadowColour");
    particle = ShaderProgram(versioned(kParticleVertex), versioned(kParticleFragment));
    particleViewProj = particle.uniform("u_viewProj");
    particleRight = particle.uniform("u_cameraRight");
    particleUp = particle.uniform("u_cameraUp");
    particleTexture = particle.uniform("u_texture");
    particle.use();
    glUniform1i(particleTexture, 0);
    glUseProgram(0);

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    white = std::make_unique<Texture2D>(1, 1, whitePixel, false, false);
    const std::vector<std::uint8_t> dot = softDotPixels(64);
    softDot = std::make_unique<Texture2D>(64, 64, dot.data(), true, false);  // smooth already: no mipmaps to make

    glGenVertexArrays(1, &shadowVao);
    glGenBuffers(1, &shadowVbo);
    glBindVertexArray(shadowVao);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ShadowVertex),
                          reinterpret_cast<const void*>(offsetof(ShadowVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ShadowVertex),
                          reinterpret_cast<const void*>(offsetof(ShadowVertex, local)));

    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &quadVbo);
    glGenBuffers(1, &instanceVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, centreSize)));
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          reinterpret_cast<const void*>(offsetof(ParticleInstance, colour)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    shadowVertices.reserve(64 * 6);
    instances.reserve(512);
    glGenBuffers(1, &meshInstanceVbo);
    meshInstances.reserve(256);
  }

  // The GL context these objects were made in.
  unsigned generation = platform::graphicsGeneration();

  ~Gl() {
    if (generation != platform::graphicsGeneration()) return;  // gone with a lost context
    glDeleteVertexArrays(1, &shadowVao);
    glDeleteBuffers(1, &shadowVbo);
    glDeleteVertexArrays(1, &particleVao);
    glDeleteBuffers(1, &quadVbo);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteBuffers(1, &meshInstanceVbo);
    if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColour) glDeleteTextures(1, &sceneColour);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
  }

  // Compiles a mesh variant once; false (logged once) when it cannot be built.
  bool buildMesh(int v) {
    MeshProgram& p = mesh[v];
    if (p.built) return true;
    if (p.failed) return false;
    try {
      p.program = ShaderProgram(versioned(kMeshVertex, v), versioned(kMeshFragment, v));
    } catch (const std::exception& e) {
      p.failed = true;
      Debug::logError("Mesh shader variant " + std::to_string(v) + " failed; its objects are not drawn: " + e.what());
      return false;
    }
    const ShaderProgram& s = p.program;
    p.viewProj = s.uniform("u_viewProj");
    p.material = s.uniform("u_material");
    p.texture = s.uniform("u_texture");
    p.cameraPos = s.uniform("u_cameraPos");
    p.lightDir = s.uniform("u_lightDir");
    p.lightColour = s.uniform("u_lightColour");
    p.skyAmbient = s.uniform("u_skyAmbient");
    p.groundAmbient = s.uniform("u_groundAmbient");
    p.rim = s.uniform("u_rim");
    p.wrap = s.uniform("u_wrap");
    p.fog = s.uniform("u_fog");
    p.fogRange = s.uniform("u_fogRange");
    s.use();
    glUniform1i(p.texture, 0);
    glUseProgram(0);
    p.built = true;
    return true;
  }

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

Renderer::Renderer(Runtime& runtime) : runtime_(runtime) {}

Renderer::~Renderer() {
  // Without a current context the GL objects went with it: nothing to free.
  if (gl_ && !SDL_GL_GetCurrentContext()) (void)gl_.release();
}

bool Renderer::ensureGl() {
  if (gl_ && gl_->generation != platform::graphicsGeneration()) {
    gl_.reset();  // the context came back without our objects: all made again
    prepareVariants_ = true;
  }
  if (gl_) return true;
  if (glFailed_) return false;
  if (!SDL_GL_GetCurrentContext()) return false;
  try {
    gl_ = std::make_unique<Gl>();
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = name ? name : "";
    softwareGl_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                  renderer.find("SwiftShader") != std::string::npos || renderer.find("Software") != std::string::npos;
  } catch (const std::exception& e) {
    Debug::logError(std::string("The renderer cannot start, nothing 3D will be drawn: ") + e.what());
    glFailed_ = true;
    gl_.reset();
    return false;
  }
  return true;
}

// [SECTION] registration

namespace {
template <class T>
void addOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// Order matters for cameras (the main camera is the first one enabled); others are unordered.
template <class T>
void removeKeepingOrder(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
template <class T>
void removeUnordered(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}
}  // namespace

void Renderer::add(MeshRenderer& r) {
  addOnce(meshes_, &r);
}
void Renderer::remove(MeshRenderer& r) {
  removeUnordered(meshes_, &r);
}
void Renderer::add(Camera& c) {
  addOnce(cameras_, &c);
}
void Renderer::remove(Camera& c) {
  removeKeepingOrder(cameras_, &c);
}
void Renderer::add(BlobShadow& s) {
  addOnce(shadows_, &s);
}
void Renderer::remove(BlobShadow& s) {
  removeUnordered(shadows_, &s);
}
void Renderer::add(ParticleEmitter& e) {
  addOnce(emitters_, &e);
}
void Renderer::remove(ParticleEmitter& e) {
  removeUnordered(emitters_, &e);
}

Camera* Renderer::mainCamera() const {
  for (Camera* c : cameras_) {
    if (c->isMainCamera()) return c;
  }
  return nullptr;
}

// [SECTION] frame

float Renderer::effectiveRenderScale(int surfaceWidth) const {
  if (renderScale_ > 0.0f) return std::min(renderScale_, 1.0f);
  if (!softwareGl_ || surfaceWidth <= kSoftwareSceneWidth) return 1.0f;
  return static_cast<float>(kSoftwareSceneWidth) / static_cast<float>(surfaceWidth);
}

bool Renderer::bindSceneTarget(int w, int h) {
  Gl& gl = *gl_;
  if (gl.sceneTargetFailed) return false;
  if (gl.sceneFbo && gl.sceneW == w && gl.sceneH == h) {
    glBindFramebuffer(GL_FRAMEBUFFER, gl.sceneFbo);
    return true;
  }
  if (!gl.sceneFbo) {
    glGenFramebuffers(1, &gl.sceneFbo);
    glGenTextures(1, &gl.sceneColour);
    glGenRenderbuffers(1, &gl.sceneDepth);
  }
  glBindTexture(GL_TEXTURE_2D, gl.sceneColour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glBindTexture(GL_TEXTURE_2D, 0);
  gl.texture = 0;
  glBindRenderbuffer(GL_RENDERBUFFER, gl.sceneDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, gl.sceneFbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.sceneColour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gl.sceneDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Debug::logError("The scaled 3D target cannot be made; the scene is drawn at the full size");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.sceneTargetFailed = true;
    return false;
  }
  gl.sceneW = w;
  gl.sceneH = h;
  return true;
}

void Renderer::render() {
  stats_ = {};
  if (cameras_.empty() || !ensureGl()) return;
  const int w = runtime_.screenWidth();
  const int h = runtime_.screenHeight();
  if (w <= 0 || h <= 0) return;

  // Cameras in rising depth, ties in the order they were enabled (insertion sort: few, and no allocation).
  cameraOrder_.assign(cameras_.begin(), cameras_.end());
  for (size_t i = 1; i < cameraOrder_.size(); ++i) {
    Camera* c = cameraOrder_[i];
    size_t j = i;
    for (; j > 0 && cameraOrder_[j - 1]->depth > c->depth; --j) cameraOrder_[j] = cameraOrder_[j - 1];
    cameraOrder_[j] = c;
  }
  if (prepareVariants_) prepareVariants();
  // The scene at a reduced size goes to the offscreen target, which stands for
  // the whole surface (bands included) and is then scaled up onto it.
  const float scale = effectiveRenderScale(w);
  int tw = w, th = h;
  bool scaled = false;
  if (scale < 0.999f) {
    tw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    th = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
    scaled = bindSceneTarget(tw, th);
  }
  if (scaled) {
    glViewport(0, 0, tw, th);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    tw = w;
    th = h;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  stats_.sceneWidth = tw;
  stats_.sceneHeight = th;
  glFrontFace(GL_CW);  // our left-handed world shows outward faces clockwise
  for (Camera* cam : cameraOrder_) renderCamera(*cam, w, h, tw, th);
  if (scaled) {
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl_->sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, tw, th, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  restoreState(w, h);
}

void Renderer::renderCamera(Camera& cam, int surfaceW, int surfaceH, int targetW, int targetH) {
  // The camera's rectangle in surface pixels, then in the target's.
  glm::vec4 pr = cam.pixelRect();
  if (targetW != surfaceW || targetH != surfaceH) {
    const float sx = static_cast<float>(targetW) / static_cast<float>(surfaceW);
    const float sy = static_cast<float>(targetH) / static_cast<float>(surfaceH);
    pr = {pr.x * sx, pr.y * sy, pr.z * sx, pr.w * sy};
  }
  surfaceW = targetW;
  surfaceH = targetH;
  const int x0 = std::clamp(static_cast<int>(std::lround(pr.x)), 0, surfaceW);
  const int y0 = std::clamp(static_cast<int>(std::lround(pr.y)), 0, surfaceH);
  const int x1 = std::clamp(static_cast<int>(std::lround(pr.x + pr.z)), 0, surfaceW);
  const int y1 = std::clamp(static_cast<int>(std::lround(pr.y + pr.w)), 0, surfaceH);
  if (x1 <= x0 || y1 <= y0) return;
  ++stats_.cameras;

  if (cam.onPreCull) {
    glViewport(0, 0, surfaceW, surfaceH);
    glDisable(GL_SCISSOR_TEST);
    cam.onPreCull(cam);
  }
  glViewport(x0, y0, x1 - x0, y1 - y0);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (cam.clearFlags == CameraClearFlags::SolidColour) {
    const glm::vec4& c = cam.backgroundColour;
    glClearColor(c.r, c.g, c.b, c.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (cam.clearFlags == CameraClearFlags::DepthOnly) {
    glClearDepthf(1.0f);
    glClear(GL_DEPTH_BUFFER_BIT);
  }

  Gl& gl = *gl_;
  gl.viewProj = cam.projectionMatrix() * cam.viewMatrix();
  const Transform& ct = cam.transform();
  gl.cameraPos = ct.position();
  const glm::quat q = ct.rotation();
  const glm::vec3 forward = q * glm::vec3(0, 0, 1);
  ++gl.cameraStamp;
  gl.program = -1;
  gl.texture = 0;
  gl.culling = -1;
  glm::vec4 planes[6];
  frustumPlanes(gl.viewProj, planes);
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
  // Blended: back to front.
  std::sort(blended_.begin(), blended_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.mesh != b.mesh ? std::less<>()(a.mesh, b.mesh) : std::less<>()(a.emitter, b.emitter);
  });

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
  gl.material = nullptr;

  glActiveTexture(GL_TEXTURE0);
  drawOpaque();
  drawShadows(planes, cam.cullingMask);
  const glm::vec3 right = q * glm::vec3(1, 0, 0);
  const glm::vec3 up = q * glm::vec3(0, 1, 0);
  drawBlended(right, up);
}

// [SECTION] passes

void Renderer::prepareVariants() {
  prepareVariants_ = false;
  bool textured = false;
  for (const MeshRenderer* r : meshes_) textured = textured || (r->material && r->material->texture);
  const int fog = lighting_.fogEnd > lighting_.fogStart ? kFog : 0;
  for (int v : {0, kDissolve, kTextured, kTextured | kDissolve}) {
    if ((v & kTextured) && !textured) continue;
    gl_->buildMesh(v | fog);
  }
}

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
    gl.material = nullptr;
  }
  if (p.cameraStamp == gl.cameraStamp) return true;
  p.cameraStamp = gl.cameraStamp;
  glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, glm::value_ptr(gl.viewProj));
  glUniform3fv(p.cameraPos, 1, glm::value_ptr(gl.cameraPos));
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
    glUniform2f(p.fogRange, l.fogStart, 1.0f / (l.fogEnd - l.fogStart));
  }
  return true;
}

void Renderer::drawMeshes(const DrawItem* items, std::uint32_t count) {
  Gl& gl = *gl_;
  const DrawItem& head = items[0];
  if (!useMeshProgram(head.variant)) return;
  gl.setCulling(head.cull);
  gl.bindTexture(head.texture);
  if (gl.material != head.material) {
    const Material& m = *head.material;
    const glm::vec4 values[2] = {glm::vec4(toLinear(m.emission), m.unlit ? 1.0f : 0.0f),
                                 glm::vec4(m.specular, std::max(m.shininess, 1.0f), m.rim, 0.0f)};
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
    const size_t at = static_cast<size_t>(head.instance) * sizeof(MeshInstance) + offset;
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<const void*>(at));
  };
  for (GLuint c = 0; c < 4; ++c)
    attribute(kInstanceFirstAttribute + c, 4, offsetof(MeshInstance, model) + c * sizeof(glm::vec4));
  for (GLuint c = 0; c < 3; ++c)
    attribute(kInstanceFirstAttribute + 4 + c, 3, offsetof(MeshInstance, normal) + c * sizeof(glm::vec3));
  attribute(kInstanceFirstAttribute + 7, 4, offsetof(MeshInstance, colour));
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
    capacity = std::max(data.size(), capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(V)), nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(V)), data.data());
}
}  // namespace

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
    verts.insert(verts.end(), {a, b, d, a, d, e});
    ++stats_.shadowsDrawn;
  }
  if (verts.empty()) return;
  uploadGrowing(gl.shadowVbo, gl.shadowCapacity, verts);
  gl.shadow.use();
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
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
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
  uploadGrowing(gl.instanceVbo, gl.instanceCapacity, inst);
  gl.particle.use();
  gl.program = -1;
  glUniformMatrix4fv(gl.particleViewProj, 1, GL_FALSE, glm::value_ptr(gl.viewProj));
  glUniform3fv(gl.particleRight, 1, glm::value_ptr(camRight));
  glUniform3fv(gl.particleUp, 1, glm::value_ptr(camUp));
  gl.bindTexture(gl.softDot->id());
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
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace tp
