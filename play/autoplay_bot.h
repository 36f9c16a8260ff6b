#pragma once
// A bot that plays a stage through real pointer input, at a human pace: it
// presses a character, carries it to the match zone and lets go, then fetches
// its twin. Used for the demo, soak runs and benchmarks.

#include <cstdint>

#include "engine/input/pointer_gesture.h"
#include "engine/runtime/object.h"
#include "engine/runtime/random.h"

namespace tp {

class Items;
class StageMgr;
class Runtime;
struct StageReach;

struct AutoplayDef {
  float mistakes = 0.0f;  // share of drops that are deliberately a non-twin, 0..1
  bool idle = false;      // picks nothing and lets the time run out
  float pace = 1.0f;      // 2 plays twice as fast
  std::uint64_t seed = 1;
};

class AutoplayBot {
 public:
  explicit AutoplayBot(AutoplayDef def = {}) : def_(def), rng_(def.seed) {}
  // Runs after each frame and scripts the pointer for the next one.
  void step(Runtime& runtime, float dt);
  int drops() const { return drops_; }
  // A character is held: the release is still to come.
  bool carrying() const { return phase_ == Phase::Carry; }
  // Logs the followers won once the stage is cleared, the first time only
  // (the browser test compares it with the desktop run's).
  void reportClear(Runtime& runtime, const StageMgr& stage);

 private:
  enum class Phase { Think, Carry };
  Items* choose(Runtime& runtime, const StageReach& view);
  float uniform(float a, float b) { return rng_.range(a, b); }

  AutoplayDef def_;
  RandomSource rng_;  // the game's own mappings: the same moves on every platform
  Phase phase_ = Phase::Think;
  float wait_ = 1.0f;
  PointerGesture gesture_;
  Ref<Items> target_;
  int drops_ = 0;
  bool clearReported_ = false;
};

}  // namespace tp
