// Render cost per frame: a crowd of characters (body, head, eyes and hat, with
// a blob shadow each) over a floor, drawn offscreen on software GL.
// BM_RenderFrame/<meshes>/<width>: that many visible character meshes (plus
// the floor) at width x (width * 16 / 9). Each iteration clears, renders and
// waits for GL to finish, so the time is the drawing itself.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include <epoxy/gl.h>

#include "engine/app/gl_window.h"
#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/gfx/primitives.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"

namespace {

using namespace tp;

// A character as the game builds one: body, head, two eyes and a hat, each its
// own mesh at the shapes' usual tessellation (levels of detail thin them out).
struct CharacterParts {
  std::shared_ptr<Mesh> body = Primitives::capsule(0.32f, 0.9f);
  std::shared_ptr<Mesh> head = Primitives::sphere(0.5f);
  std::shared_ptr<Mesh> eye = Primitives::sphere(0.5f, 10, 8);
  std::shared_ptr<Mesh> hat = Primitives::cylinder(0.5f, 1.0f);
};

GameObject* part(Runtime& rt, GameObject* parent, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
                 glm::vec3 position, glm::vec3 scale) {
  GameObject* go = rt.createObject("Part");
  go->transform().setParent(&parent->transform(), false);
  go->transform().setLocalPosition(position);
  go->transform().setLocalScale(scale);
  go->addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return go;
}

void buildCrowd(Runtime& rt, int meshes) {
  GameObject* camGo = rt.createObject("Main Camera");
  camGo->setTag("MainCamera");
  camGo->transform().setPosition({0, 9, -11.5f});
  camGo->transform().setEulerAngles({38, 0, 0});
  camGo->addComponent<Camera>()->fieldOfView = 40.0f;

  auto floor = rt.createObject("Floor");
  auto floorMat = Material::lit(rgbHex(0xe9d9c6));
  floorMat->specular = 0.0f;  // a matte floor
  floor->addComponent<MeshRenderer>(Primitives::plane(30, 30), floorMat);

  const CharacterParts parts;
  const glm::vec4 palette[] = {rgbHex(0xff8fab), rgbHex(0x7cc6fe), rgbHex(0xffd166),
                               rgbHex(0x9be3a3), rgbHex(0xc3a6ff), rgbHex(0xff9f68)};
  std::shared_ptr<Material> mats[6];
  for (int i = 0; i < 6; ++i) mats[i] = Material::lit(palette[i]);
  const auto skin = Material::lit(rgbHex(0xffe0c8));
  const auto eyes = Material::lit(rgbHex(0x2b2340));

  // The crowd fills the floor in view: 4.4 units across, 8 deep.
  const int people = (meshes + 4) / 5;
  const int cols = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(people) * 4.4f / 8.0f))));
  const int rows = (people + cols - 1) / cols;
  int made = 0;
  for (int i = 0; i < people; ++i) {
    const float x = -2.2f + (static_cast<float>(i % cols) + 0.5f) * (4.4f / static_cast<float>(cols));
    const float z = -3.0f + (static_cast<float>(i / cols) + 0.5f) * (8.0f / static_cast<float>(rows));
    GameObject* person = rt.createObject("Person");
    person->transform().setPosition({x, 0, z});
    person->transform().setEulerAngles({0, 180, 0});
    person->addComponent<BlobShadow>()->radius = 0.42f;
    const auto add = [&](std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat, glm::vec3 at, glm::vec3 scale) {
      if (made++ < meshes) part(rt, person, std::move(mesh), std::move(mat), at, scale);
    };
    add(parts.body, mats[i % 6], {0, 0.45f, 0}, glm::vec3(1.0f));
    add(parts.head, skin, {0, 1.12f, 0}, glm::vec3(0.62f));
    add(parts.eye, eyes, {-0.1f, 1.15f, 0.27f}, glm::vec3(0.08f, 0.1f, 0.05f));
    add(parts.eye, eyes, {0.1f, 1.15f, 0.27f}, glm::vec3(0.08f, 0.1f, 0.05f));
    add(parts.hat, mats[(i + 3) % 6], {0, 1.45f, 0}, glm::vec3(0.42f, 0.2f, 0.42f));
  }
}

void BM_RenderFrame(benchmark::State& state) {
  const int meshes = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const int height = width * 16 / 9;
  GlWindow window;
  GlWindowDef def;
  def.headless = true;
  def.width = width;
  def.height = height;
  if (auto why = window.open(def)) {
    state.SkipWithError(why->c_str());
    return;
  }
  Runtime rt;
  rt.setScreenSize(width, height);
  buildCrowd(rt, meshes);
  Renderer& renderer = rt.system<Renderer>();
  const auto frame = [&] {
    beginFrame(width, height);
    rt.render();
    glFinish();
  };
  // The first frames make the GL objects, upload the meshes and let the driver compile its shader variants.
  for (int i = 0; i < 20; ++i) frame();
  for (auto _ : state) frame();
  state.counters["meshesDrawn"] = renderer.stats().meshesDrawn;
  state.counters["drawCalls"] = renderer.stats().drawCalls;
  state.counters["shadows"] = renderer.stats().shadowsDrawn;
  state.counters["triangles"] = renderer.stats().triangles;
}

BENCHMARK(BM_RenderFrame)
    ->ArgNames({"", ""})
    ->Args({100, 540})
    ->Args({100, 1080})
    ->Args({400, 540})
    ->Args({400, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
