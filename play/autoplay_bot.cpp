/*
 * Plays a stage by dragging one character at a time into the match zone. A step takes a fresh view
 * of the stage, then either waits out a pause and picks a character, or advances the drag under
 * way. The release starts a new random pause. Choices, pauses and drag times draw from one
 * generator, so adding or reordering a draw changes the moves after it.
 */
#include "play/autoplay_bot.h"

#include <string>
#include <vector>

#include "core/game_manager.h"
#include "engine/physics/physics_world.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/script/scene_probe.h"
#include "play/stage_reach.h"
#include "stage/items.h"
#include "stage/stage_mgr.h"

namespace tp {

Items* AutoplayBot::choose(Runtime& rt, const StageReach& view) {
  GameObject* waiting = view.waiting();
  const bool mistake = waiting && uniform(0.0f, 1.0f) < def_.mistakes;
  std::vector<Items*> candidates;
  // Nothing moves while the bot looks: one sync for all its rays.
  const PhysicsWorld::SyncedQueries once(rt.system<PhysicsWorld>());
  for (const Ref<Items>& ref : view.stage->items) {
    Items* item = ref.get();
    if (!item || item->gameObject() == waiting) continue;
    if (waiting) {
      const bool twin = item->gameObject()->name() == waiting->name();
      // Without a mistake only twins pass (false == false skips a non-twin); with one, only
      // non-twins do.
      if (twin == mistake) continue;
    }
    if (view.reachable(rt, *item)) candidates.push_back(item);
  }
  if (candidates.empty()) return nullptr;
  // The draw stops at 0.9999 to keep the index below the size: with 4 candidates it gives at most
  // 3.9996, cut to 3.
  const size_t i = static_cast<size_t>(uniform(0.0f, 0.9999f) * static_cast<float>(candidates.size()));
  return candidates[i];
}

void AutoplayBot::reportClear(Runtime& rt, const StageMgr& stage) {
  if (clearReported_ || stage.isPlay || !stage.AdPanel || !stage.AdPanel->activeInHierarchy()) return;
  clearReported_ = true;
  GameManager* gm = GameManager::Instance();
  const int followers = gm ? gm->gameData->FollowerScore : 0;
  Debug::log("Autoplay: stage cleared with " + std::to_string(followers) + " followers, " + std::to_string(drops_) +
             " drops, " + std::to_string(rt.time().frameCount) + " frames");
}

void AutoplayBot::step(Runtime& rt, float dt) {
  if (def_.idle) return;
  const StageReach view = StageReach::of(rt);
  if (!view.ready()) return;
  reportClear(rt, *view.stage);
  // Real frame time: the bot keeps its pace while the game is paused, but it
  // only acts while play runs.
  dt *= def_.pace;

  switch (phase_) {
    case Phase::Think: {
      if (!view.stage->startGame || SceneProbe::pressesHeld(rt)) return;
      // dt is already scaled by pace: at pace 2 a 0.6 s wait lasts 0.3 s.
      wait_ -= dt;
      if (wait_ > 0.0f) return;
      Items* item = choose(rt, view);
      if (!item) {
        wait_ = 0.3f;
        return;
      }
      target_ = item;
      gesture_ = PointerGesture::overSeconds(view.pressPointOf(*item), view.zonePoint(), uniform(0.35f, 0.7f));
      gesture_.step(rt.input(), dt);  // the press
      phase_ = Phase::Carry;
      return;
    }
    case Phase::Carry:
      // Not gated on play running, so a drag once begun still gets its release if play stops
      // meanwhile.
      if (!gesture_.step(rt.input(), dt)) return;
      ++drops_;
      target_ = nullptr;
      wait_ = uniform(0.25f, 0.6f);
      phase_ = Phase::Think;
      return;
  }
}

}  // namespace tp
