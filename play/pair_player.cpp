/*
 * Plays one match as a small state machine: seek a character, carry it to the zone, let the drop
 * settle, then seek again for the twin. Success is read from the stage's list of items before
 * anything else, whatever the phase, so a drop counts only by its effect. A missed drop just leads
 * back to seeking, until one of the two time limits ends the attempt.
 */
#include "play/pair_player.h"

#include <fmt/format.h>

#include "engine/runtime/runtime.h"
#include "engine/script/scene_probe.h"
#include "play/stage_reach.h"
#include "stage/items.h"
#include "stage/match.h"
#include "stage/stage_mgr.h"

namespace tp {

PairPlayer::Status PairPlayer::fail(std::string why) {
  why_ = std::move(why);
  return Status::Failed;
}

// True once no listed item carries the pair's id; the -1 held before the first carry must not
// count as a pair that has left.
bool PairPlayer::pairLeft(const StageReach& view) const {
  if (pairId_ < 0) return false;
  for (const Ref<Items>& ref : view.stage->items) {
    if (ref && ref->id == pairId_) return false;
  }
  return true;
}

Items* PairPlayer::choose(const Runtime& rt, const StageReach& view) const {
  const std::vector<Ref<Items>>& items = view.stage->items;
  // Twins are two different objects with the same name.
  auto twinOf = [&](const GameObject* go) -> Items* {
    for (const Ref<Items>& ref : items) {
      Items* other = ref.get();
      if (other && other->gameObject() != go && other->gameObject()->name() == go->name()) return other;
    }
    return nullptr;
  };
  if (GameObject* waiting = view.waiting()) {
    Items* twin = twinOf(waiting);
    // With a character in the zone only its twin will do, so null here makes step count stuck time
    // rather than carry another.
    return twin && view.reachable(rt, *twin) ? twin : nullptr;
  }
  // Rather a pair whose twins can both be pressed now, else any character in reach.
  Items* fallback = nullptr;
  for (const Ref<Items>& ref : items) {
    Items* item = ref.get();
    if (!item || !view.reachable(rt, *item)) continue;
    Items* twin = twinOf(item->gameObject());
    if (twin && view.reachable(rt, *twin)) return item;
    if (!fallback) fallback = item;
  }
  return fallback;
}

PairPlayer::Status PairPlayer::step(Runtime& rt, float dt) {
  const StageReach view = StageReach::of(rt);
  if (!view.ready()) return fail("this scene is not a stage (no stage controller, main camera or match zone)");
  total_ += dt;
  // Tested before the time limit, so a match completed in the step that passes 60 s still
  // succeeds.
  if (pairLeft(view)) return Status::Matched;
  if (total_ > kMostSeconds) return fail(fmt::format("no match after {0} s of carrying characters", kMostSeconds));

  switch (phase_) {
    case Phase::Seek: {
      // A press while a card has just closed (a resumed pause) would go nowhere.
      Items* next = view.stage->startGame && !SceneProbe::pressesHeld(rt) ? choose(rt, view) : nullptr;
      if (!next) {
        stuck_ += dt;
        // The small tolerance absorbs rounding in the summed frame times: with a limit of 10 s, a
        // sum of 9.99995 already gives up.
        if (stuck_ + 1e-4f < giveUp_) return Status::Playing;
        if (!view.stage->startGame) {
          return fail(fmt::format("play has not been running for {0} s (not started, paused or over)", giveUp_));
        }
        if (view.stage->items.empty()) return fail("no pairs are left on the stage");
        if (GameObject* waiting = view.waiting()) {
          return fail(fmt::format("the twin of {0}, waiting in the zone, stayed out of reach for {1} s",
                                  waiting->name(), giveUp_));
        }
        return fail(fmt::format("none of the {0} characters left was in reach for {1} s (off screen or behind others)",
                                view.stage->items.size(), giveUp_));
      }
      stuck_ = 0.0f;
      carried_ = next;
      // Set anew at each carry, so after a miss the player may go on with a different pair.
      pairId_ = next->id;
      gesture_ = PointerGesture::overSeconds(view.pressPointOf(*next), view.zonePoint(), kCarrySeconds);
      gesture_.step(rt.input(), dt);  // the press
      phase_ = Phase::Carry;
      return Status::Playing;
    }
    case Phase::Carry:
      if (gesture_.step(rt.input(), dt)) {
        settling_ = 0.0f;
        phase_ = Phase::Settle;
      }
      return Status::Playing;
    case Phase::Settle: {
      settling_ += dt;
      const GameObject* waiting = view.waiting();
      // The first of a pair ends up waiting in the zone, which ends the settling early; a drop
      // that does neither this nor a match is given up after kSettleSeconds.
      const bool placed = waiting && carried_ && waiting == carried_->gameObject();
      if (placed || settling_ >= kSettleSeconds) phase_ = Phase::Seek;
      return Status::Playing;
    }
  }
  return Status::Playing;
}

}  // namespace tp
