// One stage frame (logic, physics, navigation; no drawing) with the autoplay
// bot playing, against the size of the crowd. The crowd is held constant: no
// time limit, and the stage is filled again whenever it empties.

#include <benchmark/benchmark.h>

#include "app/autoplay_bot.h"
#include "content/characters/character_kind.h"
#include "engine/audio/audio.h"
#include "engine/runtime/runtime.h"
#include "scenes/stage_scene.h"
#include "stage/spawner.h"
#include "stage/stage_mgr.h"

namespace tp {
namespace {

void BM_StageFrame(benchmark::State& state) {
  Debug::setEchoToStderr(false);
  const int pairs = static_cast<int>(state.range(0));
  RuntimeOptions options;
  options.seed = 11;
  options.dataDir = "/tmp";
  Runtime rt(options);
  rt.setScreenSize(540, 960);
  AudioSettings silent;
  silent.silent = true;
  rt.system<Audio>().configure(silent);
  StageTuning tuning = gameStageTable().row(5, CharacterKinds::kCount);
  tuning.pairs = pairs;
  tuning.timeLimit = 1.0e9f;
  rt.scenes().add("BenchStage", 5, [&](Runtime& r) { buildStage(r, tuning, pairs); });
  rt.loadSceneNow("BenchStage");
  if (!StageMgr::Instance()) {
    state.SkipWithError("the stage did not build (are the assets baked?)");
    return;
  }
  AutoplayDef def;
  def.pace = 4.0f;  // keeps matches coming, so the frame includes flights and bubbles
  AutoplayBot bot(def);
  const float dt = 1.0f / 60.0f;
  auto step = [&] {
    rt.frame(dt);
    bot.step(rt, dt);
    StageMgr* stage = StageMgr::Instance();
    if (stage->startGame && stage->items.empty()) {
      FindObjectOfType<Spawner>()->CreatePrefab();
      stage->AdPanel->setActive(false);
      stage->isPlay = true;
    }
  };
  for (int i = 0; i < 10 * 60; ++i) step();  // past the start delay, crowd walking
  for (auto _ : state) step();
  state.counters["characters"] = 2.0 * pairs;
}
BENCHMARK(BM_StageFrame)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tp
