// Opening the main menu with many posts: BM_MainMenuOpen/<posts> loads the
// main scene (a later entry, so the menu shows at once) over a save with that
// many posts and runs its first ten frames, logic and offscreen drawing at
// 540 x 960. The time is the slowest of those frames. Counters: the slowest
// frame's logic alone (logicMs), the gallery's tiles, the thumbnails made by
// the tenth frame, their pixels (thumbMiB) and the time one took (msPerThumb).
// With
// scrolled:1 the gallery is then scrolled to its end over 400 frames and the
// thumbnails that still hold a texture are counted (keptAfterScroll, keptMiB).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include <epoxy/gl.h>

#include "core/game_data.h"
#include "core/record_text.h"
#include "menu/scene_mgr.h"
#include "engine/app/gl_window.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/scroll_rect.h"
#include "menu/post_thumbnail.h"
#include "menu/ui_main_menu.h"
#include "scenes/game_scenes.h"

namespace {

using namespace tp;

constexpr int kWidth = 540, kHeight = 960;
constexpr int kFrames = 10;

void BM_MainMenuOpen(benchmark::State& state) {
  const int posts = static_cast<int>(state.range(0));
  GlWindow window;
  GlWindowDef def;
  def.headless = true;
  def.width = kWidth;
  def.height = kHeight;
  if (auto why = window.open(def)) {
    state.SkipWithError(why->c_str());
    return;
  }
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("tp_menu_bench_" + std::to_string(::getpid()))).string();
  std::filesystem::create_directories(folder);
  GameData record;
  record.Posts = posts;
  record.TotalScore = 12345;
  record.LikeScore.assign(static_cast<size_t>(posts), 100);
  RuntimeOptions options;
  options.dataDir = folder;
  Runtime rt(options);
  rt.setScreenSize(kWidth, kHeight);
  registerGameScenes(rt, {});
  SceneMgr::isIntro = false;

  double logic = 0.0;
  const auto frame = [&] {
    const auto t0 = std::chrono::steady_clock::now();
    rt.frame(0.02f);
    logic = std::max(logic, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    beginFrame(kWidth, kHeight);
    rt.render();
    glFinish();
  };
  const auto open = [&](double* slowest) {
    std::ofstream(folder + "/QBPlayerSave.json", std::ios::trunc) << recordToText(record);
    PostThumbnails::resetStats();
    rt.loadSceneNow("MainScene");
    double worst = 0.0;
    for (int i = 0; i < kFrames; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      frame();
      worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    if (slowest) *slowest = worst;
  };
  open(nullptr);  // GL objects, shaders, fonts and the baked sprites once
  logic = 0.0;
  for (auto _ : state) {
    double slowest = 0.0;
    open(&slowest);
    state.SetIterationTime(slowest);
  }
  const auto* gallery = rt.findObjectOfType<UI_MainMenu_Posts>();
  // Scrolled through to the end: only the thumbnails seen last keep a texture.
  if (auto* scroll = rt.findObjectOfType<ScrollRect>(); scroll && state.range(1) != 0) {
    for (int i = 0; i <= 400; ++i) {
      scroll->setNormalizedPosition({0.0f, static_cast<float>(i) / 400.0f});
      frame();
    }
    state.counters["keptAfterScroll"] = PostThumbnails::uploaded();
    state.counters["keptMiB"] =
        PostThumbnails::uploaded() * PostThumbnails::kSize * PostThumbnails::kSize * 4.0 / (1024.0 * 1024.0);
    state.counters["released"] = static_cast<double>(PostThumbnails::stats().released);
  }
  state.counters["tiles"] = gallery ? static_cast<double>(gallery->pictures.size()) : 0.0;
  state.counters["thumbsMade"] = static_cast<double>(PostThumbnails::stats().made);
  state.counters["thumbMiB"] = static_cast<double>(PostThumbnails::stats().bytes) / (1024.0 * 1024.0);
  state.counters["logicMs"] = logic * 1000.0;
  const ThumbnailStats& made = PostThumbnails::stats();
  state.counters["msPerThumb"] = made.made ? made.seconds * 1000.0 / static_cast<double>(made.made) : 0.0;
  std::filesystem::remove_all(folder);
}

BENCHMARK(BM_MainMenuOpen)
    ->ArgNames({"", "scrolled"})
    ->Args({0, 0})
    ->Args({40, 0})
    ->Args({130, 0})
    ->Args({500, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
