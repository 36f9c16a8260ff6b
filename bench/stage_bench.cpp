// A stage with the autoplay bot playing, against the size of the crowd. The
// crowd is held constant: no time limit, and a pair is placed again as soon
// as one is matched.
// BM_StageFrame/<pairs>: one frame of logic, physics and navigation, no drawing.
// BM_StageDrawn/<pairs>/<width>/<scale>: the whole frame, logic and drawing
// (the 3D scene and the UI) finished with glFinish, offscreen at width x
// (width * 16 / 9); scale 0 is the renderer's default 3D scale, 100 the 3D
// scene at full resolution. Counters: median and p99 frame times, page faults
// a frame (every thread of the process; mean and median), draw calls and triangles,
// and the C++ heap allocations a frame (median and mean; a match's flight, new
// pair and bubble allocate, a steady frame should not).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "content/characters/character_kind.h"
#include "engine/app/frame_stats.h"
#include "engine/app/gl_window.h"
#include "engine/audio/audio.h"
#include "engine/gfx/renderer.h"
#include "engine/runtime/runtime.h"
#include "play/autoplay_bot.h"
#include "scenes/game_stage_table.h"
#include "scenes/stage_scene.h"
#include "stage/spawner.h"
#include "stage/stage_mgr.h"

// Every C++ allocation of the process is counted (the GL driver's own mallocs are not).
namespace {
std::atomic<std::uint64_t> gAllocations{0};
}  // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Kept out of line, so the compiler never pairs a new expression with a free it can see.
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace tp {
namespace {

std::uint64_t allocationsSoFar() {
  return gAllocations.load(std::memory_order_relaxed);
}

// The mean (`name`) and the median (`name`_median) of a count taken every frame.
void countPerFrame(benchmark::State& state, const std::string& name, std::vector<std::uint64_t>& perFrame) {
  double sum = 0.0;
  for (std::uint64_t n : perFrame) sum += static_cast<double>(n);
  state.counters[name] = sum / static_cast<double>(std::max<size_t>(1, perFrame.size()));
  std::sort(perFrame.begin(), perFrame.end());
  state.counters[name + "_median"] = perFrame.empty() ? 0.0 : static_cast<double>(perFrame[perFrame.size() / 2]);
}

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
  std::vector<std::uint64_t> allocs;
  allocs.reserve(1 << 16);
  for (auto _ : state) {
    const std::uint64_t a0 = allocationsSoFar();
    stage.step(kDt);
    if (allocs.size() < allocs.capacity()) allocs.push_back(allocationsSoFar() - a0);
    characters += static_cast<double>(StageMgr::Instance()->items.size());
  }
  countPerFrame(state, "allocs", allocs);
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
  const float scale = static_cast<float>(state.range(2)) / 100.0f;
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
    rt.system<Renderer>().setRenderScale(scale);
    const auto frame = [&] {
      stage.step(kDt);
      beginFrame(width, height);
      rt.render();
      glFinish();
    };
    // Past the start delay with the crowd walking, then drawn until everything is uploaded.
    for (int i = 0; i < 10 * 60; ++i) stage.step(kDt);
    for (int i = 0; i < 60; ++i) frame();
    std::vector<double> ms;
    ms.reserve(4096);
    std::vector<std::uint64_t> faults;
    faults.reserve(4096);
    std::vector<std::uint64_t> allocs;
    allocs.reserve(4096);
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      const std::uint64_t f0 = pageFaultsSoFar();
      const std::uint64_t a0 = allocationsSoFar();
      frame();
      allocs.push_back(allocationsSoFar() - a0);
      faults.push_back(pageFaultsSoFar() - f0);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
      return ms[std::min(ms.size() - 1, static_cast<size_t>(q * static_cast<double>(ms.size())))];
    };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    // A frame where a comment bubble shows a picture for the first time uploads
    // it; the median is the steady frame's.
    countPerFrame(state, "faults", faults);
    countPerFrame(state, "allocs", allocs);
    state.counters["characters"] = static_cast<double>(StageMgr::Instance()->items.size());
    const RenderStats& s = rt.system<Renderer>().stats();
    state.counters["drawCalls"] = s.drawCalls;
    state.counters["triangles"] = s.triangles;
    state.counters["sceneWidth"] = s.sceneWidth;
  }
}
BENCHMARK(BM_StageDrawn)
    ->ArgNames({"", "", ""})
    ->ArgsProduct({{8, 24, 40, 80}, {540, 1080}, {0, 100}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace
}  // namespace tp
