#pragma once
// PairPlayer: one correct match on demand (a script's `match`), played the
// way the autoplay bot plays, through real pointer input: it carries a
// character the pointer can reach into the match zone, then its twin, and is
// done when the pair has left the stage's list of items. A character already
// waiting in the zone counts as the first of the pair. It gives up when for
// `giveUpSeconds` no character it needs can be pressed (play not running, all
// of them out of reach).

#include <string>

#include "engine/input/pointer_gesture.h"
#include "engine/runtime/object.h"

namespace tp {

class Items;
class Runtime;
struct StageReach;

class PairPlayer {
 public:
  enum class Status { Playing, Matched, Failed };

  explicit PairPlayer(float giveUpSeconds = 10.0f) : giveUp_(giveUpSeconds) {}
  // After each frame, with the real time of the frame just run.
  Status step(Runtime& runtime, float dt);
  // Why it failed.
  const std::string& why() const { return why_; }

  // Seconds a carry takes, press to release.
  static constexpr float kCarrySeconds = 0.5f;
  // A drop that has neither put the character in the zone nor made the match by then missed.
  static constexpr float kSettleSeconds = 2.0f;
  // However the drops go, a match that takes longer than this fails.
  static constexpr float kMostSeconds = 60.0f;

 private:
  enum class Phase { Seek, Carry, Settle };
  Items* choose(const Runtime& runtime, const StageReach& view) const;
  bool pairLeft(const StageReach& view) const;
  Status fail(std::string why);

  float giveUp_ = 10.0f;
  Phase phase_ = Phase::Seek;
  PointerGesture gesture_;
  Ref<Items> carried_;
  int pairId_ = -1;  // the pair being played, once its first character is carried
  float stuck_ = 0.0f;
  float settling_ = 0.0f;
  float total_ = 0.0f;
  std::string why_;
};

}  // namespace tp
