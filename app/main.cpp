// twinpost: the game's executable and its command line.

#include <CLI/CLI.hpp>

#include <cmath>

#include <epoxy/gl.h>

#include "engine/app/app.h"
#include "engine/runtime/runtime.h"
#include "scenes/gallery_scene.h"

namespace tp {
namespace {

// Until the game's scenes exist: a backdrop that drifts through colours.
class DemoBackdrop final : public Subsystem {
 public:
  explicit DemoBackdrop(Runtime&) {}
  void render() override {
    glClearColor(colour.r, colour.g, colour.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glm::vec3 colour{0.2f, 0.5f, 0.8f};
};

class ColourCycle final : public Component {
 public:
  void Update() override {
    const float t = Time::time();
    runtime().system<DemoBackdrop>().colour = {0.55f + 0.35f * std::sin(t), 0.55f + 0.35f * std::sin(t + 2.1f),
                                               0.55f + 0.35f * std::sin(t + 4.2f)};
  }
};

void registerScenes(Runtime& rt) {
  rt.scenes().add("Demo", 0, [](Runtime& r) {
    r.system<DemoBackdrop>();
    GameObject::create("Backdrop")->addComponent<ColourCycle>();
  });
  rt.scenes().add("Gallery", 4, buildGalleryScene);
}

}  // namespace
}  // namespace tp

int main(int argc, char** argv) {
  CLI::App cli{"TwinPost: drag twins into the match zone, win followers, publish posts."};
  tp::AppOptions o;
  cli.add_option("--scene", o.scene, "Scene to open first");
  cli.add_option("--data-dir", o.dataDir, "Folder for the save file and log (default: the per-user folder)");
  cli.add_option("--seed", o.seed, "Seed of the random generator")->each([&](const std::string&) { o.seedGiven = true; });
  cli.add_flag("--headless", o.headless, "Render offscreen with no window and no sound device");
  cli.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds, "Stop after this many seconds of unscaled time")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--screenshot", o.screenshot, "Write a PNG screenshot to FILE");
  cli.add_option("--at", o.at, "Seconds of unscaled time at which to take the screenshot")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--fixed-dt", o.fixedDt, "Fixed frame time in seconds, for deterministic runs")
      ->check(CLI::PositiveNumber);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }

  tp::AppHooks hooks;
  hooks.defaultScene = "Demo";
  hooks.setup = tp::registerScenes;
  return tp::runApp(o, hooks);
}
