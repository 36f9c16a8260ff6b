// A stage with the autoplay bot playing, against the size of the crowd. The
// crowd is held constant: no time limit, and a pair is placed again as soon
// as one is matched.
// BM_StageFrame/<pairs>: one frame of logic, physics and navigation, no drawing.
// BM_StageDrawn/<pairs>/<width>: the whole frame, logic and drawing (the 3D
// scene and the UI, at the renderer's default scale) finished with glFinish,
// offscreen at width x (width * 16 / 9); median and p99 frame times as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "content/characters/character_kind.h"
#include "engine/app/gl_window.h"
#include "engine/audio/audio.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"
#include "play/autoplay_bot.h"
#include "scenes/game_stage_table.h"
#include "scenes/stage_scene.h"
#include "stage/spawner.h"
#include "stage/stage_mgr.h"

namespace tp {
namespace {

// A stage of `pairs` pairs past its start delay, the bot playing.
class BenchStage {
 public:
  BenchStage(int pairs, int width, int height) : pairs_(pairs) {
    Debug::setEchoToStderr(false);
    RuntimeOptions options;
    options.seed = 11;
    options.dataDir = "/tmp";
    rt_ = std::make_unique<Runtime>(options);
    rt_->setScreenSize(width, height);
    AudioSettings silent;
    silent.silent = true;
    rt_->system<Audio>().configure(silent);
    StageTuning tuning = gameStageTable().row(5, CharacterKinds::kCount);
    tuning.pairs = pairs;
    tuning.timeLimit = 1.0e9f;
    rt_->scenes().add("BenchStage", 5, [tuning, pairs](Runtime& r) { buildStage(r, tuning, pairs); });
    rt_->loadSceneNow("BenchStage");
    AutoplayDef def;
    def.pace = 4.0f;  // keeps matches coming, so the frame includes flights and bubbles
    bot_ = std::make_unique<AutoplayBot>(def);
  }
  bool ready() const { return StageMgr::Instance() != nullptr; }
  Runtime& runtime() { return *rt_; }

  void step(float dt) {
    rt_->frame(dt);
    bot_->step(*rt_, dt);
    StageMgr* stage = StageMgr::Instance();
    if (!stage->startGame) return;
    // A matched pair is replaced at once, so the crowd stays the same size.
    Spawner* spawner = FindObjectOfType<Spawner>();
    while (static_cast<int>(stage->items.size()) < 2 * pairs_ && spawner->CreatePair(nextId_)) ++nextId_;
    stage->AdPanel->setActive(false);
    stage->isPlay = true;
  }

 private:
  int pairs_;
  int nextId_ = 100000;
  std::unique_ptr<Runtime> rt_;
  std::unique_ptr<AutoplayBot> bot_;
};

constexpr float kDt = 1.0f / 60.0f;

void BM_StageFrame(benchmark::State& state) {
  const int pairs = static_cast<int>(state.range(0));
  BenchStage stage(pairs, 540, 960);
  if (!stage.ready()) {
    state.SkipWithError("the stage did not build (are the assets baked?)");
    return;
  }
  for (int i = 0; i < 10 * 60; ++i) stage.step(kDt);  // past the start delay, crowd walking
  double characters = 0.0;
  for (auto _ : state) {
    stage.step(kDt);
    characters += static_cast<double>(StageMgr::Instance()->items.size());
  }
  state.counters["characters"] =
      characters / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_StageFrame)->Arg(5)->Arg(10)->Arg(20)->Arg(24)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

// One GL context for the whole run: meshes shared between stages (the
// character kinds' parts) keep their GL objects in the context that first drew
// them. Its surface is the largest size measured; smaller frames use its lower
// left corner.
GlWindow* benchWindow(std::string& why) {
  static GlWindow window;
  static std::optional<std::string> failure;
  if (!window.isOpen() && !failure) {
    GlWindowDef def;
    def.headless = true;
    def.width = 1080;
    def.height = 1920;
    failure = window.open(def);
  }
  if (failure) why = *failure;
  return failure ? nullptr : &window;
}

void BM_StageDrawn(benchmark::State& state) {
  const int pairs = static_cast<int>(state.range(0));
  const int width = static_cast<int>(state.range(1));
  const int height = width * 16 / 9;
  std::string why;
  if (!benchWindow(why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  {
    BenchStage stage(pairs, width, height);
    if (!stage.ready()) {
      state.SkipWithError("the stage did not build (are the assets baked?)");
      return;
    }
    Runtime& rt = stage.runtime();
    const auto frame = [&] {
      stage.step(kDt);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, width, height);
      glEnable(GL_SCISSOR_TEST);
      glScissor(0, 0, width, height);
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      glDisable(GL_SCISSOR_TEST);
      rt.render();
      glFinish();
    };
    for (int i = 0; i < 10 * 60; ++i) frame();  // past the start delay, everything uploaded
    std::vector<double> ms;
    ms.reserve(4096);
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      frame();
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
      return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["characters"] = static_cast<double>(StageMgr::Instance()->items.size());
    const RenderStats& s = rt.system<Renderer>().stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["sceneWidth"] = s.sceneWidth;
  }
}
BENCHMARK(BM_StageDrawn)
    ->ArgNames({"", ""})
    ->Args({24, 540})
    ->Args({24, 1080})
    ->Args({40, 540})
    ->Args({40, 1080})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace tp
