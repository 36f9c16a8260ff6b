// gfx_showcase: renders a small scene of characters on a floor offscreen and
// writes it as a PNG, to judge the renderer's look by eye.
//   gfx_showcase [out.png] [width] [height]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/gfx/primitives.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"
#include "tests/offscreen_surface.h"

namespace {

using namespace tp;

// Frames one character closely (fourth argument "close").
bool closeUp = false;

// Builds one object holding one mesh. The position and scale are set after the parenting, so both
// count in the parent's frame, and a part hung on a scaled part shrinks with it. With a null
// parent the object stays at the top of the scene and the same numbers are world units.
GameObject* part(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                 glm::vec3 pos, glm::vec3 scale = glm::vec3(1.0f)) {
  GameObject* go = GameObject::create(name);
  if (parent) go->transform().setParent(&parent->transform(), false);
  go->transform().setLocalPosition(pos);
  go->transform().setLocalScale(scale);
  go->addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return go;
}

// A little character: capsule body, round head, two eyes and a hat.
void character(glm::vec3 at, float yaw, glm::vec4 body, glm::vec4 accent, int hat) {
  // These are built on the first call and shared by each later character. Changing one of the
  // shared materials would therefore recolour the whole crowd, which is why the body and accent
  // colours get materials of their own.
  static auto capsule = Primitives::capsule(0.32f, 0.9f);
  static auto sphere = Primitives::sphere(0.5f, 28, 18);
  static auto cylinder = Primitives::cylinder(0.5f, 1.0f, 28);
  static auto cube = Primitives::roundedBox(glm::vec3(1.0f), 0.18f, 4);
  static auto eyeMat = Material::lit(rgbHex(0x2b2340));
  static auto skin = Material::lit(rgbHex(0xffe0c8));
  GameObject* root = GameObject::create("Person");
  root->transform().setPosition(at);
  root->transform().setEulerAngles({0, yaw, 0});
  auto shadow = root->addComponent<BlobShadow>();
  shadow->radius = 0.42f;
  part(root, "Body", capsule, Material::lit(body), {0, 0.45f, 0});
  GameObject* head = part(root, "Head", sphere, skin, {0, 1.12f, 0}, glm::vec3(0.62f));
  for (float side : {-1.0f, 1.0f}) {
    // Offsets here are in head units, and the head is scaled by 0.62: an eye at z 0.44 sits 0.44 *
    // 0.62 = 0.27 in front of the head's centre. The face is on the +z side.
    part(head, "Eye", sphere, eyeMat, {side * 0.17f, 0.04f, 0.44f}, glm::vec3(0.13f, 0.16f, 0.08f));
  }
  // 0 gives a hat with a brim, 1 a bow, and any other number a bobble.
  if (hat == 0) {
    part(head, "Hat", cylinder, Material::lit(accent), {0, 0.45f, 0}, glm::vec3(0.7f, 0.35f, 0.7f));
    part(head, "Brim", cylinder, Material::lit(accent), {0, 0.3f, 0}, glm::vec3(1.05f, 0.06f, 1.05f));
  } else if (hat == 1) {
    part(head, "Bow", cube, Material::lit(accent), {0.28f, 0.42f, 0}, glm::vec3(0.36f, 0.24f, 0.14f));
  } else {
    part(head, "Bobble", sphere, Material::lit(accent), {0, 0.58f, 0}, glm::vec3(0.3f));
  }
}

void buildScene(Runtime& rt) {
  Renderer& r = rt.system<Renderer>();
  GameObject* camGo = GameObject::create("Main Camera");
  camGo->setTag("MainCamera");
  camGo->transform().setPosition({0, 9, -11.5f});
  // From 9 up, 38 degrees down, the view axis meets the floor 9 / tan 38 = 11.5 ahead, so the
  // picture centres on the world origin.
  camGo->transform().setEulerAngles({38, 0, 0});
  auto* cam = camGo->addComponent<Camera>();
  cam->fieldOfView = 40.0f;
  if (closeUp) {
    // Lines up with the front-row character at (1.2, 0, -1). It is 3.6 ahead, where the axis has
    // dropped to 2.2 - 3.6 * tan 14 = 1.3, close to the head's centre at 1.12.
    camGo->transform().setPosition({1.2f, 2.2f, -4.6f});
    camGo->transform().setEulerAngles({14, 0, 0});
    cam->fieldOfView = 30.0f;
  }
  // Fog in the background's colour lets the far floor melt into the backdrop. This is a copy, so a
  // later change of the camera's colour has to be repeated here.
  r.lighting().fogColour = glm::vec3(cam->backgroundColour);
  r.lighting().fogStart = 16.0f;
  r.lighting().fogEnd = 34.0f;

  auto floor = Material::lit(rgbHex(0xe9d9c6));
  floor->specular = 0.0f;
  part(nullptr, "Floor", Primitives::plane(30, 30, 1), floor, {0, 0, 0});

  // The glowing match zone.
  auto glow = Material::unlitColour(rgbHex(0x5fd8ff, 0.3f), BlendMode::Alpha);
  // Lifted 0.01 off the floor, since two surfaces at the same height would flicker through each
  // other.
  part(nullptr, "Zone", Primitives::disc(1.4f, 48), glow, {0, 0.01f, -3.2f});
  auto ring = Material::lit(rgbHex(0x7fdcff));
  ring->emission = rgbHex(0x3fa8d8);
  part(nullptr, "ZoneRim", Primitives::torus(1.45f, 0.08f, 64, 10), ring, {0, 0.04f, -3.2f});

  const glm::vec4 bodies[] = {rgbHex(0xff8fab), rgbHex(0x7cc6fe), rgbHex(0xffd166),
                              rgbHex(0x9be3a3), rgbHex(0xc3a6ff), rgbHex(0xff9f68)};
  const glm::vec4 accents[] = {rgbHex(0x5e548e), rgbHex(0xff5d8f), rgbHex(0x3a86ff),
                               rgbHex(0xf15bb5), rgbHex(0x00bbf9), rgbHex(0x2ec4b6)};
  int k = 0;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 4; ++col, ++k) {
      // Odd rows shift 0.9 sideways so that they show between the characters in front.
      const glm::vec3 at(-3.6f + col * 2.4f + (row % 2) * 0.9f, 0, -1.0f + row * 2.6f);
      // The camera looks along +z, so a yaw of 180 faces it. The k terms turn each character by up
      // to 30 degrees in a repeatable way: k = 2 gives 74 % 60 - 30 = -16, a yaw of 164.
      character(at, 180.0f + (k * 37 % 60) - 30.0f, bodies[k % 6], accents[(k * 5) % 6], k % 3);
    }
  }
  // One carried high above the floor: its shadow is faint.
  character({1.2f, 2.2f, -3.0f}, 180.0f, bodies[1], accents[2], 2);

  GameObject* sparkles = GameObject::create("Sparkles");
  sparkles->transform().setPosition({0, 0.1f, -3.2f});
  auto* fx = sparkles->addComponent<ParticleEmitter>();
  fx->rateOverTime = 40.0f;
  fx->startLifetime = 1.4f;
  fx->startSpeed = 1.6f;
  fx->startSize = 0.22f;
  fx->startColour = rgbHex(0xfff6c2, 1.0f);
  fx->blend = BlendMode::Additive;
  fx->endColour = {1.0f, 0.6f, 0.8f, 0.0f};
  fx->gravity = {0, -0.6f, 0};
  fx->shapeRadius = 1.2f;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string out = argc > 1 ? argv[1] : "gfx_showcase.png";
  const int w = argc > 2 ? std::atoi(argv[2]) : 540;
  const int h = argc > 3 ? std::atoi(argv[3]) : 960;
  // Must be set before the scene loads, because buildScene reads it to place the camera.
  closeUp = argc > 4 && std::string(argv[4]) == "close";
  tp::test::OffscreenSurface surface;
  if (auto why = surface.open(w, h)) {
    std::fprintf(stderr, "gfx_showcase: %s\n", why->c_str());
    return 1;
  }
  {
    // The runtime lives in an inner block so that it is destroyed while the surface still exists.
    tp::Runtime rt;
    rt.setScreenSize(surface.width(), surface.height());
    rt.scenes().add("Showcase", 0, buildScene);
    rt.loadSceneNow("Showcase");
    // One simulated second lets the emitter fill: at 40 a second about 40 sparkles are out, still
    // short of their 1.4 s lifetime.
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60.0f);
    surface.draw(rt);
    // Read after the draw, whose counts these are. The reference points into the renderer, so it
    // must not leave this block.
    const tp::RenderStats& s = rt.system<tp::Renderer>().stats();
    std::printf("drawn %d meshes (%d culled), %d shadows, %d particles, %d draw calls\n", s.meshesDrawn, s.meshesCulled,
                s.shadowsDrawn, s.particlesDrawn, s.drawCalls);
    if (auto why = surface.save(out)) {
      std::fprintf(stderr, "gfx_showcase: %s\n", why->c_str());
      return 1;
    }
  }
  std::printf("wrote %s (%d x %d)\n", out.c_str(), surface.width(), surface.height());
  return 0;
}
