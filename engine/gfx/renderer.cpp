#include "engine/gfx/renderer.h"

// The renderer's frame: its GL objects, what it draws, and each frame's
// cameras into the surface or the scaled scene target. The shaders, a camera
// pass's draw list and the GL passes have files of their own (renderer_*.cpp).
//
// [SECTION] GL objects
// [SECTION] registration
// [SECTION] frame

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/platform/gl.h"

#include "engine/gfx/camera.h"
#include "engine/gfx/gl_util.h"
#include "engine/gfx/renderer_gl.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"

namespace tp {

using detail::frustumPlanes;
using detail::kMeshFragment;
using detail::kMeshVertex;
using detail::kParticleFragment;
using detail::kParticleVertex;
using detail::kShadowFragment;
using detail::kShadowVertex;
using detail::kUpscaleFragment;
using detail::kUpscaleVertex;
using detail::ParticleInstance;
using detail::ShadowVertex;
using detail::versioned;

// [SECTION] GL objects

namespace {

// A white disc whose alpha falls off softly from the centre: every particle's sprite.
std::vector<std::uint8_t> softDotPixels(int size) {
  // Every byte starts at 255, so the colour channels stay white and the loop writes just the
  // alpha.
  std::vector<std::uint8_t> px(static_cast<size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples at pixel centres to keep the disc symmetric: with size 64, x = 0 maps to -0.984
      // and x = 63 to +0.984.
      const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      // In the corners r exceeds 1; the clamp makes those pixels fully transparent.
      const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
      // A smoothstep, flat at both ends. Halfway out, t = 0.5 gives a = 0.5, stored as 128.
      const float a = t * t * (3.0f - 2.0f * t);
      px[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
    }
  }
  return px;
}

}  // namespace

Renderer::Gl::Gl() {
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
  upscale = ShaderProgram(versioned(kUpscaleVertex), versioned(kUpscaleFragment));
  upscale.use();
  glUniform1i(upscale.uniform("u_scene"), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &upscaleVao);  // the triangle's corners come from gl_VertexID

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

Renderer::Gl::~Gl() {
  if (generation != platform::graphicsGeneration()) return;  // gone with a lost context
  glDeleteVertexArrays(1, &shadowVao);
  glDeleteBuffers(1, &shadowVbo);
  glDeleteVertexArrays(1, &particleVao);
  glDeleteBuffers(1, &quadVbo);
  glDeleteBuffers(1, &instanceVbo);
  glDeleteBuffers(1, &meshInstanceVbo);
  glDeleteVertexArrays(1, &upscaleVao);
  if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
  if (sceneColour) glDeleteTextures(1, &sceneColour);
  if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
}

bool Renderer::Gl::buildMesh(int v) {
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

// Makes no GL calls, so a Renderer can exist before there is a context; ensureGl does that work on
// the first frame that needs it.
Renderer::Renderer(Runtime& runtime) : runtime_(runtime) {}

// Gl is released rather than destroyed in that case, because its destructor would call GL
// functions with no context to act on.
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
  // A component listed twice would be drawn twice, and the unordered removal would take out just
  // one of the entries.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
// Order matters for cameras (the main camera is the first one enabled); others are unordered.
template <class T>
void removeKeepingOrder(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
template <class T>
void removeUnordered(std::vector<T*>& list, T* item) {
  // Fills the gap with the last element instead of shifting the rest. The drawing order does not
  // suffer for meshes, as renderCamera sorts its items. An item that is not in the list is
  // ignored.
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}
}  // namespace

// The lists hold plain pointers and own nothing, so a component has to be removed before it is
// destroyed.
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

// Goes by the order of enabling, not by camera depth, and returns null when no camera qualifies.
Camera* Renderer::mainCamera() const {
  for (Camera* c : cameras_) {
    if (c->isMainCamera()) return c;
  }
  return nullptr;
}

// [SECTION] frame

float Renderer::effectiveRenderScale(int surfaceWidth) const {
  // A positive setting wins over the automatic choice and is capped at 1; zero or less means
  // automatic.
  if (renderScale_ > 0.0f) return std::min(renderScale_, 1.0f);
  if (!softwareGl_ || surfaceWidth <= kSoftwareSceneWidth) return 1.0f;
  // Brings the scene's width down to kSoftwareSceneWidth; a surface twice that wide gets 0.5.
  return static_cast<float>(kSoftwareSceneWidth) / static_cast<float>(surfaceWidth);
}

// Binds the offscreen target at the wanted size, creating it on first use and giving it new
// storage when the size changes. On false the window's framebuffer is to be used; render() binds
// it and goes back to the full size.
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
  // The unbind above bypassed bindTexture, so the remembered id has to follow.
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
  // Recorded only after the completeness check, so the early return above matches just a target
  // that is known to work.
  gl.sceneW = w;
  gl.sceneH = h;
  return true;
}

namespace {
// The window's framebuffer black, with its depth and stencil: under the
// scene's bands and wherever no camera draws. Scissored to the surface, which
// may be a corner of a larger framebuffer (benchmarks); drivers treat a
// scissor over the whole framebuffer as none.
void clearSurface(int w, int h) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, w, h);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}
}  // namespace

void Renderer::render() {
  stats_ = {};
  const int w = runtime_.screenWidth();
  const int h = runtime_.screenHeight();
  if (w <= 0 || h <= 0 || !SDL_GL_GetCurrentContext()) return;
  if (cameras_.empty() || !ensureGl()) {
    clearSurface(w, h);
    return;
  }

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
  // the whole surface (bands included) and is then drawn onto all of it, so
  // the surface itself needs no clear. At the full size the surface is
  // cleared once: the cameras' own clears of the same pixels come free.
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
    clearSurface(w, h);
  }
  stats_.sceneWidth = tw;
  stats_.sceneHeight = th;
  glFrontFace(GL_CW);  // our left-handed world shows outward faces clockwise
  for (Camera* cam : cameraOrder_) renderCamera(*cam, w, h, tw, th);
  if (scaled) drawUpscale(w, h);
  restoreState(w, h);
}

void Renderer::drawUpscale(int w, int h) {
  // One triangle over the whole surface samples the scene with linear
  // filtering: cheaper on a software rasteriser than a framebuffer blit.
  Gl& gl = *gl_;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  gl.culling = 0;
  gl.upscale.use();
  gl.program = -1;
  glActiveTexture(GL_TEXTURE0);
  gl.bindTexture(gl.sceneColour);
  glBindVertexArray(gl.upscaleVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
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

  cullDrawItems(cam, planes, forward);
  sortDrawItems();
  batchOpaque();
  packInstances();
  gl.material = nullptr;

  glActiveTexture(GL_TEXTURE0);
  drawOpaque();
  drawShadows(planes, cam.cullingMask);
  const glm::vec3 right = q * glm::vec3(1, 0, 0);
  const glm::vec3 up = q * glm::vec3(0, 1, 0);
  drawBlended(right, up);
}

}  // namespace tp
