// Cost of the runtime itself: one frame over many objects, and resuming many
// waiting routines.

#include <benchmark/benchmark.h>

#include "engine/runtime/runtime.h"

namespace tp {
namespace {

class Mover final : public Component {
 public:
  // Public, as is phase, so the multiply and add in Update work on live members instead of
  // constants.
  float speed = 1.0f;
  void Update() override { phase += speed * Time::deltaTime(); }
  float phase = 0.0f;
};

class Watcher final : public Component {
 public:
  int seen = 0;
  void LateUpdate() override { seen += static_cast<int>(Time::frameCount() & 1u); }
};

void BM_RuntimeFrame(benchmark::State& state) {
  Debug::setEchoToStderr(false);
  Runtime rt;
  for (int i = 0; i < state.range(0); ++i) {
    auto* go = GameObject::create("Person");
    go->addComponent<Mover>();
    go->addComponent<Watcher>();
  }
  // One frame runs before the timed loop, so work the runtime does only on a first frame stays out
  // of the figure.
  rt.frame(1.0f / 60.0f);
  for (auto _ : state) rt.frame(1.0f / 60.0f);
  // An item is one object, not one component: with 1000 objects an iteration counts 1000 items,
  // although two components run on each.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RuntimeFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

class Sleeper final : public Component {
 public:
  Routine co() {
    // The loop has no exit, so a resumed routine waits again at once and the number of waiting
    // routines stays at state.range(0).
    for (;;) co_await NextFrame{};
  }
};

void BM_RoutineResume(benchmark::State& state) {
  Debug::setEchoToStderr(false);
  Runtime rt;
  auto* s = GameObject::create("Sleepers")->addComponent<Sleeper>();
  for (int i = 0; i < state.range(0); ++i) s->StartCoroutine(s->co());
  for (auto _ : state) rt.frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RoutineResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tp
