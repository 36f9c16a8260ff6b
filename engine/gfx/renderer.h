#pragma once
// The forward renderer, the frame's first pass: it clears the surface (or
// covers all of it with the scaled scene), then for each camera in depth
// order clears its viewport and draws the opaque meshes (front to back,
// grouped by shader and picture and mesh), the blob shadows, and the blended
// meshes and particle effects back to front. GL objects are made on the first render, so a Renderer can exist
// in runs and tests that never open a window.
//
// GL state left for later passes (the UI canvas): viewport = whole surface,
// scissor off, depth test off, depth writes on, face culling off with
// counter-clockwise front faces, blending on with (SRC_ALPHA, ONE_MINUS_SRC_ALPHA),
// no program, vertex array or buffer bound, texture unit 0 active.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/subsystem.h"

namespace tp {

class BlobShadow;
class Camera;
class MeshRenderer;
class ParticleEmitter;
class Runtime;

// The scene's light: one directional light, a sky-to-ground ambient and a rim.
// Colours are sRGB.
struct Lighting {
  glm::vec3 direction = glm::normalize(glm::vec3(0.5f, -1.0f, 0.3f));  // the way the light travels
  glm::vec3 colour{1.0f, 0.96f, 0.90f};
  float intensity = 0.9f;
  // Wraps light around the terminator (0 hard Lambert, 1 fully wrapped).
  float wrap = 0.3f;
  glm::vec3 skyAmbient{0.72f, 0.80f, 0.95f};
  glm::vec3 groundAmbient{0.55f, 0.46f, 0.44f};
  float ambientIntensity = 0.42f;
  glm::vec3 rimColour{1.0f, 0.97f, 0.92f};
  float rimStrength = 0.35f;  // a soft light on the silhouettes
  // Colour of blob shadows (multiplied by each shadow's opacity).
  glm::vec3 shadowColour{0.16f, 0.14f, 0.26f};
  // Distance fog towards fogColour between fogStart and fogEnd; off while fogEnd <= fogStart.
  glm::vec3 fogColour{0.56f, 0.80f, 0.96f};
  float fogStart = 0.0f;
  float fogEnd = 0.0f;
};

// What the last render did, for tests, benchmarks and the debug panel.
struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int triangles = 0;  // of meshes, at the levels of detail drawn
  int shadowsDrawn = 0;
  int particlesDrawn = 0;
  // The size the 3D scene was drawn at before it was scaled to the surface.
  int sceneWidth = 0;
  int sceneHeight = 0;
};

class Renderer final : public Subsystem {
 public:
  explicit Renderer(Runtime& runtime);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  int renderOrder() const override { return 0; }
  void render() override;
  // A new scene's first frame compiles the shader variants it can draw, so
  // none is compiled in the middle of play (a first match, say).
  void sceneBuilt() override { prepareVariants_ = true; }

  Lighting& lighting() { return lighting_; }
  const Lighting& lighting() const { return lighting_; }
  const RenderStats& stats() const { return stats_; }
  // False until the first render has made the GL objects, and after a failure to make them.
  bool ready() const { return gl_ != nullptr; }

  // The 3D scene's resolution as a share of the surface's, 0 < scale <= 1:
  // below 1 it is drawn to an offscreen target that size and scaled up with
  // filtering (the UI, drawn later, stays sharp). 0, the default, chooses:
  // the surface's own size on a GPU, kSoftwareSceneWidth pixels wide on a
  // software rasteriser, where every pixel costs.
  static constexpr int kSoftwareSceneWidth = 540;
  void setRenderScale(float scale) { renderScale_ = scale; }
  float renderScale() const { return renderScale_; }
  // The scale the next frame uses at a surface this wide (known after the first render).
  float effectiveRenderScale(int surfaceWidth) const;
  // True when GL is a software rasteriser (known after the first render).
  bool softwareGl() const { return softwareGl_; }

  Camera* mainCamera() const;
  // Enabled cameras in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  size_t meshRendererCount() const { return meshes_.size(); }

  // Called by the drawable components as they are enabled and disabled.
  void add(MeshRenderer& r);
  void remove(MeshRenderer& r);
  void add(Camera& c);
  void remove(Camera& c);
  void add(BlobShadow& s);
  void remove(BlobShadow& s);
  void add(ParticleEmitter& e);
  void remove(ParticleEmitter& e);

 private:
  struct Gl;
  struct DrawItem;
  struct Batch;

  bool ensureGl();
  // Draws one camera into a target of targetW x targetH that stands for the
  // whole surfaceW x surfaceH surface.
  void renderCamera(Camera& cam, int surfaceW, int surfaceH, int targetW, int targetH);
  // A camera pass's draw list, step by step. Cull: the meshes and effects the
  // camera sees become opaque and blended items, each mesh at its level of
  // detail. Sort: opaque items by batch state, blended ones back to front.
  // Batch: runs of opaque items that share a state, nearest batch first.
  // Pack: every mesh item's per-instance values, uploaded once for the pass.
  void cullDrawItems(const Camera& cam, const glm::vec4 (&planes)[6], const glm::vec3& forward);
  void sortDrawItems();
  void batchOpaque();
  void packInstances();
  // Makes the offscreen scene target w x h and binds it; false when GL refuses.
  bool bindSceneTarget(int w, int h);
  // Draws the scene target, scaled up, over the whole w x h surface.
  void drawUpscale(int w, int h);
  void drawOpaque();
  void drawShadows(const glm::vec4 (&planes)[6], std::uint32_t cullingMask);
  // Draws a run of items that share one mesh and its batch state.
  void drawMeshes(const DrawItem* items, std::uint32_t count);
  void drawBlended(const glm::vec3& camRight, const glm::vec3& camUp);
  void drawParticles(ParticleEmitter& e, const glm::vec3& camRight, const glm::vec3& camUp);
  // Binds a mesh shader variant (the scene's fog added); false when it cannot be built.
  bool useMeshProgram(int variant);
  // Compiles the variants of what is enabled now: plain and dissolving, with
  // and without pictures as the scene uses them, with the scene's fog.
  void prepareVariants();
  void restoreState(int surfaceW, int surfaceH);

  Runtime& runtime_;
  Lighting lighting_;
  RenderStats stats_;
  std::unique_ptr<Gl> gl_;
  bool glFailed_ = false;
  float renderScale_ = 0.0f;
  bool prepareVariants_ = true;
  bool softwareGl_ = false;

  std::vector<MeshRenderer*> meshes_;
  std::vector<Camera*> cameras_;
  std::vector<BlobShadow*> shadows_;
  std::vector<ParticleEmitter*> emitters_;

  // Per-frame scratch, kept between frames so drawing allocates nothing once warm.
  std::vector<Camera*> cameraOrder_;
  std::vector<DrawItem> opaque_;
  std::vector<DrawItem> blended_;
  std::vector<Batch> batches_;
};

}  // namespace tp
