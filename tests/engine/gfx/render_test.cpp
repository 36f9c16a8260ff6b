// Offscreen render tests: real GL (Mesa renders without a GPU), pixels read back.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>

#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/gfx/primitives.h"
#include "engine/gfx/renderer.h"
#include "engine/platform/gl.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "tests/offscreen_surface.h"

namespace tp {
namespace {

using test::OffscreenSurface;
using test::Pixel;

// Draws small scenes into a headless window and judges them by single pixels and by the renderer's
// counters. A test opens the surface first, since that creates the GL context and tells the
// runtime its size. It then adds a camera and objects, calls draw, and reads pixels with at or
// counts from the stats, which describe the latest draw. Cameras clear to this sky colour while
// draw clears the surface to black, so a pixel tells whether the viewport covered it.
const glm::vec4 kSky{0.56f, 0.80f, 0.96f, 1.0f};

bool near(Pixel p, glm::vec4 c, int tolerance = 2) {
  const auto close = [&](int v, float f) { return std::abs(v - static_cast<int>(f * 255.0f + 0.5f)) <= tolerance; };
  return close(p.r, c.r) && close(p.g, c.g) && close(p.b, c.b);
}

class RenderTest : public ::testing::Test {
 protected:
  // Opens the offscreen surface; the runtime's screen is its size.
  void open(int w, int h) {
    const auto why = surface.open(rt, w, h);
    ASSERT_FALSE(why.has_value()) << *why;
    ASSERT_EQ(surface.width(), w);
    ASSERT_EQ(surface.height(), h);
  }
  void draw() { surface.draw(rt); }
  Pixel at(int x, int y) const { return surface.at(x, y); }
  Camera* camera(glm::vec3 position, glm::vec3 euler) {
    GameObject* go = rt.createObject("Main Camera");
    go->setTag("MainCamera");
    go->transform().setPosition(position);
    go->transform().setEulerAngles(euler);
    Camera* cam = go->addComponent<Camera>();
    cam->backgroundColour = kSky;
    return cam;
  }
  MeshRenderer* object(const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                       glm::vec3 position) {
    GameObject* go = rt.createObject(name);
    go->transform().setPosition(position);
    return go->addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  }

  OffscreenSurface surface;  // declared first: the context outlives the runtime's GL objects
  Runtime rt;
};

// The pitch of 30.96 degrees is atan(3 / 5), which puts the origin on the view axis. The box rests
// on the floor there and covers the middle pixel. Later steps reuse the scene, so their counts
// depend on what was changed before.
TEST_F(RenderTest, LitBoxOverPlaneShowsTheBoxAtTheCentreAndSkyInTheCorner) {
  open(270, 480);
  // 3 up and 5 back, looking at the origin.
  camera({0, 3, -5}, {30.96f, 0, 0});
  object("Floor", Primitives::plane(), Material::lit({0.6f, 0.6f, 0.6f, 1}), {0, 0, 0});
  MeshRenderer* box = object("Box", Primitives::box(), Material::lit({0.9f, 0.15f, 0.15f, 1}), {0, 0.5f, 0});
  draw();

  const Pixel centre = at(135, 240);
  // Lighting changes the exact shade, so only the strength of red and its lead over the other
  // channels are checked.
  EXPECT_GT(centre.r, 120) << centre;
  EXPECT_LT(centre.g, centre.r / 2) << centre;
  EXPECT_LT(centre.b, centre.r / 2) << centre;
  EXPECT_TRUE(near(at(0, 479), kSky)) << "top left corner " << at(0, 479);
  // The floor seen from above: a grey, not the sky.
  const Pixel floor = at(135, 8);
  EXPECT_NEAR(floor.r, floor.g, 12) << floor;
  EXPECT_LT(floor.b, 200) << floor;
  EXPECT_EQ(rt.system<Renderer>().stats().meshesDrawn, 2);

  // The state the UI pass finds.
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_BLEND));

  // Fully dissolved, the box is gone.
  box->dissolve = 1.0f;
  draw();
  EXPECT_FALSE(near(at(135, 240), {0.9f, 0.15f, 0.15f, 1}, 40)) << at(135, 240);
  box->dissolve = 0.0f;

  // A hidden object is not drawn; one behind the camera is culled before drawing.
  box->gameObject()->setActive(false);
  object("Behind", Primitives::box(), Material::lit({1, 1, 1, 1}), {0, 3, -10});
  draw();
  EXPECT_FALSE(near(at(135, 240), {0.9f, 0.15f, 0.15f, 1}, 40)) << at(135, 240);
  // The floor is the one mesh drawn and the box behind the camera the one culled. The inactive box
  // appears in neither count.
  EXPECT_EQ(rt.system<Renderer>().stats().meshesDrawn, 1);
  EXPECT_EQ(rt.system<Renderer>().stats().meshesCulled, 1);
}

// One viewport and the pixels it should cover. The fractions are measured from the lower left:
// 0.125 * 384 = 48 and (0.125 + 0.75) * 384 = 336, so columns 48 to 335 are drawn.
struct BandCase {
  const char* name;
  int w, h;
  ViewportRect rect;
  int x0, y0, x1, y1;  // drawn pixels: [x0, x1) x [y0, y1)
};

class ViewportBands : public RenderTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(ViewportBands, OutsideTheViewportStaysBlack) {
  const BandCase& c = GetParam();
  open(c.w, c.h);
  // The scene has no meshes, so a pixel can only be the camera's background or the black from
  // draw.
  camera({0, 0, 0}, {0, 0, 0})->rect = c.rect;
  draw();
  const glm::vec4 black{0, 0, 0, 1};
  const int midX = (c.x0 + c.x1) / 2;
  const int midY = (c.y0 + c.y1) / 2;
  struct Probe {
    int x, y;
    glm::vec4 expected;
  };
  // The first four probes sit on the outermost drawn pixels and the last four one step beyond, so
  // an edge that is off by one pixel shows up.
  const Probe probes[] = {
      {c.x0, midY, kSky},      {c.x1 - 1, midY, kSky}, {midX, c.y0, kSky},      {midX, c.y1 - 1, kSky},
      {c.x0 - 1, midY, black}, {c.x1, midY, black},    {midX, c.y0 - 1, black}, {midX, c.y1, black},
  };
  for (const Probe& p : probes) {
    // Where the viewport reaches the surface's edge there is no pixel beyond it, such as y = -1
    // and y = 512 in the first case.
    if (p.x < 0 || p.y < 0 || p.x >= c.w || p.y >= c.h) continue;
    EXPECT_TRUE(near(at(p.x, p.y), p.expected)) << "pixel " << p.x << ", " << p.y << " is " << at(p.x, p.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Gfx, ViewportBands,
                         ::testing::Values(
                             // A 3:4 screen: the 9:16 picture 0.75 wide with 48-pixel bands left and right.
                             BandCase{"BandsLeftAndRight", 384, 512, {0.125f, 0.0f, 0.75f, 1.0f}, 48, 0, 336, 512},
                             // A tall screen: bands above and below.
                             BandCase{"BandsAboveAndBelow", 270, 600, {0.0f, 0.1f, 1.0f, 0.8f}, 0, 60, 270, 540}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, FarObjectsDrawCoarserLevelsOfDetail) {
  open(270, 480);
  camera({0, 0, 0}, {0, 0, 0});
  MeshRenderer* ball = object("Ball", Primitives::sphere(0.5f, 32, 20), Material::lit({1, 1, 1, 1}), {0, 0, 2});
  draw();
  const int near = rt.system<Renderer>().stats().triangles;
  // Close up the full mesh is expected. Its count is then the baseline for the far draw, which
  // must use less than a quarter of it.
  EXPECT_EQ(near, ball->mesh->triangleCount());
  ball->transform().setPosition({0, 0, 60});
  draw();
  EXPECT_LT(rt.system<Renderer>().stats().triangles, near / 4);
  EXPECT_EQ(rt.system<Renderer>().stats().meshesDrawn, 1);
}

TEST_F(RenderTest, AReducedRenderScaleDrawsTheSceneSmallerAndFillsTheSurface) {
  open(384, 512);
  Camera* cam = camera({0, 3, -5}, {30.96f, 0, 0});
  cam->rect = {0.125f, 0.0f, 0.75f, 1.0f};  // black bands 48 pixels wide left and right
  object("Box", Primitives::box(), Material::lit({0.9f, 0.15f, 0.15f, 1}), {0, 0.5f, 0});
  Renderer& renderer = rt.system<Renderer>();
  renderer.setRenderScale(0.5f);
  draw();
  // Half of 384 x 512 is 192 x 256. The pixels below are still read at full surface coordinates,
  // which shows that the smaller picture was stretched back, bands included.
  EXPECT_EQ(renderer.stats().sceneWidth, 192);
  EXPECT_EQ(renderer.stats().sceneHeight, 256);
  const Pixel centre = at(192, 256);
  EXPECT_GT(centre.r, 150) << centre;
  EXPECT_LT(centre.g, centre.r / 2) << centre;
  // Columns 60 and 323 lie 12 pixels inside the viewport's edges at 48 and 335. Columns 20 and 370
  // lie within the bands.
  EXPECT_TRUE(near(at(60, 500), kSky)) << at(60, 500);
  EXPECT_TRUE(near(at(323, 500), kSky)) << at(323, 500);
  EXPECT_TRUE(near(at(20, 256), {0, 0, 0, 1})) << at(20, 256);
  EXPECT_TRUE(near(at(370, 256), {0, 0, 0, 1})) << at(370, 256);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  // Starting at -1 means the check passes only if the query really wrote 0, the surface's own
  // framebuffer.
  GLint bound = -1;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  EXPECT_EQ(bound, 0) << "the UI pass draws to the surface";

  // The choice when none is given: full size on a GPU or up to 540 wide; 540 wide on software GL.
  renderer.setRenderScale(0.0f);
  EXPECT_EQ(renderer.effectiveRenderScale(540), 1.0f);
  // On software GL a width of 1080 is halved to reach 540. A scale of 0 hands the choice to the
  // renderer.
  EXPECT_EQ(renderer.effectiveRenderScale(1080), renderer.softwareGl() ? 0.5f : 1.0f);
  draw();
  EXPECT_EQ(renderer.stats().sceneWidth, 384);
}

// The last frame's picture must not show through anywhere: the bands, the
// scene at either size, and a frame with no camera at all.
TEST_F(RenderTest, EveryFrameCoversTheLastOneAtEveryScale) {
  open(384, 512);
  Camera* cam = camera({0, 3, -5}, {30.96f, 0, 0});
  cam->rect = {0.125f, 0.0f, 0.75f, 1.0f};
  Renderer& renderer = rt.system<Renderer>();
  const auto paintStale = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  for (float scale : {0.5f, 1.0f}) {
    SCOPED_TRACE(scale);
    renderer.setRenderScale(scale);
    paintStale();
    draw();
    for (auto [x, y] : {std::pair{0, 0}, std::pair{383, 511}, std::pair{20, 256}, std::pair{370, 256}}) {
      EXPECT_TRUE(near(at(x, y), {0, 0, 0, 1})) << "band at " << x << "," << y << " " << at(x, y);
    }
    EXPECT_TRUE(near(at(192, 500), kSky)) << at(192, 500);
  }
  cam->gameObject()->setActive(false);
  paintStale();
  draw();
  EXPECT_TRUE(near(at(192, 256), {0, 0, 0, 1})) << at(192, 256);
}

TEST_F(RenderTest, LevelsOfDetailDoNotDependOnResolution) {
  open(270, 480);
  camera({0, 0, 0}, {0, 0, 0});
  object("Ball", Primitives::sphere(0.5f, 32, 20), Material::lit({1, 1, 1, 1}), {0, 0, 6});
  draw();
  const int small = rt.system<Renderer>().stats().triangles;
  // Only the runtime's idea of the screen grows while the GL surface stays 270 x 480. That is
  // enough because the test reads counters and no pixels.
  rt.setScreenSize(1080, 1920);  // four times the pixels each way, the same ball
  draw();
  EXPECT_EQ(rt.system<Renderer>().stats().triangles, small);
  EXPECT_EQ(rt.system<Renderer>().stats().meshesDrawn, 1);
}

TEST_F(RenderTest, TinyPartsDrawTheirCoarsestLevel) {
  open(540, 960);
  camera({0, 0, 0}, {0, 0, 0});
  std::shared_ptr<Mesh> eye = Primitives::sphere(0.5f, 32, 20);
  const int coarsest = eye->coarsest().triangleCount();
  // Without a coarser level the last check would hold for the full mesh too and prove nothing.
  ASSERT_LT(coarsest, eye->triangleCount());
  MeshRenderer* r = object("Eye", eye, Material::lit({1, 1, 1, 1}), {0, 0, 8});
  r->transform().setLocalScale(glm::vec3(0.08f));  // a few pixels across
  draw();
  EXPECT_EQ(rt.system<Renderer>().stats().meshesDrawn, 1);
  EXPECT_EQ(rt.system<Renderer>().stats().triangles, coarsest);
}

TEST_F(RenderTest, PicturesShowUprightAlsoWithFogAndDissolving) {
  open(64, 64);
  camera({0, 5, 0}, {90, 0, 0});  // straight down: the screen's up is the world's +z
  // Top row red, bottom row green, as a picture file stores them.
  const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 255};
  auto picture = std::make_shared<Texture2D>(1, 2, pixels, false, false);
  MeshRenderer* card = object("Card", Primitives::plane(8, 8), Material::textured(picture, true), {0, 0, 0});
  // Emptying the captured log before the first draw ties a later "failed" line to the draws of
  // this test.
  Debug::clearCapture();
  draw();
  EXPECT_GT(at(32, 56).r, 200) << "top " << at(32, 56);
  EXPECT_GT(at(32, 8).g, 200) << "bottom " << at(32, 8);
  // Every shader variant bit at once: picture, fog and dissolving.
  rt.system<Renderer>().lighting().fogStart = 100.0f;
  rt.system<Renderer>().lighting().fogEnd = 200.0f;
  // The values switch the effects on without changing the picture noticeably: fog starts at 100
  // while the card is 5 away, and the dissolve is barely above zero.
  card->dissolve = 0.001f;
  draw();
  EXPECT_GT(at(32, 56).r, 200) << at(32, 56);
  EXPECT_GT(at(32, 8).g, 200) << at(32, 8);
  EXPECT_FALSE(Debug::hasLineContaining("failed"));
}

TEST_F(RenderTest, BlendedSurfacesDrawBackToFront) {
  open(64, 64);
  camera({0, 5, 0}, {90, 0, 0});  // straight down
  // Registered near first: drawing in list order would put the far one on top.
  object("Near", Primitives::plane(2, 2), Material::unlitColour({1, 0, 0, 0.5f}, BlendMode::Alpha), {0, 1, 0});
  object("Far", Primitives::plane(2, 2), Material::unlitColour({0, 0, 1, 0.5f}, BlendMode::Alpha), {0, 0.5f, 0});
  draw();
  const Pixel p = at(32, 32);
  // With the far card first, red goes 0.56, 0.28, 0.64 and blue 0.96, 0.98, 0.49, so red leads. In
  // the opposite order the result would be 0.39 red and 0.74 blue.
  EXPECT_GT(p.r, p.b) << "red over blue over sky " << p;
}

TEST_F(RenderTest, BlobShadowDarkensTheFloorUnderItsObject) {
  open(96, 96);
  camera({0, 6, 0}, {90, 0, 0});
  object("Floor", Primitives::plane(), Material::lit({0.8f, 0.8f, 0.8f, 1}), {0, 0, 0});
  GameObject* person = rt.createObject("Person");
  person->transform().setPosition({0, 0.5f, 0});
  // The person has no mesh, so darkening at the centre can come only from the shadow.
  person->addComponent<BlobShadow>()->radius = 1.0f;
  draw();
  const Pixel under = at(48, 48);
  const Pixel away = at(5, 5);
  // The margin of 60 over three channels asks for about 20 levels each, more than rounding could
  // cause.
  EXPECT_LT(under.r + under.g + under.b + 60, away.r + away.g + away.b) << under << " vs " << away;
  EXPECT_EQ(rt.system<Renderer>().stats().shadowsDrawn, 1);
}

TEST_F(RenderTest, ParticlesShowAsSoftSprites) {
  open(64, 64);
  camera({0, 0, -5}, {0, 0, 0});
  GameObject* go = rt.createObject("Sparkles");
  auto* fx = go->addComponent<ParticleEmitter>();
  // An emitter starts playing when added, so it is stopped to leave emit(1) as the only source. No
  // frame is run before drawing, so the particle keeps its start colour and place.
  fx->stop();
  fx->startSpeed = 0.0f;
  fx->startSize = 2.0f;
  fx->randomness = 0.0f;
  fx->startColour = {1, 1, 1, 1};
  fx->blend = BlendMode::Additive;
  fx->emit(1);
  draw();
  const Pixel centre = at(32, 32);
  const Pixel edge = at(2, 2);
  // Additive white on the sky saturates, so the centre must be almost full red although the sky's
  // red is only 143.
  EXPECT_GT(centre.r, 240) << centre;
  EXPECT_TRUE(near(edge, kSky)) << "the sprite fades out before its square's corner " << edge;
  EXPECT_EQ(rt.system<Renderer>().stats().particlesDrawn, 1);
}

}  // namespace
}  // namespace tp
