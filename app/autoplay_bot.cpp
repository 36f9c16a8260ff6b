/*
 * Plays a stage by dragging characters to the match zone with the runtime's pointer input. Each
 * step call advances one phase at most: Think picks a target through choose and presses, Carry
 * moves the pointer, Release lets go. The phase, timers and end points persist between calls, so a
 * drag spans many frames.
 */
#include "app/autoplay_bot.h"

#include <algorithm>
#include <vector>

#include "core/game_layers.h"
#include "engine/gfx/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/runtime/runtime.h"
#include "stage/items.h"
#include "stage/match.h"
#include "stage/stage_mgr.h"

namespace tp {

namespace {

glm::vec2 screenOf(Camera& cam, const glm::vec3& world) {
  const glm::vec3 s = cam.WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool onScreen(const Runtime& rt, glm::vec2 p) {
  return p.x > 4.0f && p.y > 4.0f && p.x < static_cast<float>(rt.screenWidth()) - 4.0f &&
         p.y < static_cast<float>(rt.screenHeight()) - 4.0f;
}

// The point to press on a character: the middle of its body.
glm::vec3 bodyPoint(Items* item) {
  return item->transform().position() + glm::vec3(0.0f, 0.45f, 0.0f);
}

}  // namespace

Items* AutoplayBot::choose(Runtime& rt) {
  StageMgr* stage = StageMgr::Instance();
  Camera* cam = Camera::main();
  Match* zone = rt.findObjectOfType<Match>();
  if (!stage || !cam || !zone) return nullptr;

  GameObject* waiting = zone->PlaceObjects.empty() ? nullptr : zone->PlaceObjects.front().get();
  // With nothing waiting in the zone there is no twin to compare, so any reachable character will
  // do.
  const bool mistake = waiting && uniform(0.0f, 1.0f) < def_.mistakes;
  std::vector<Items*> candidates;
  for (const Ref<Items>& ref : stage->items) {
    Items* item = ref.get();
    if (!item || item->gameObject() == waiting || !item->gameObject()->activeInHierarchy()) continue;
    if (waiting) {
      const bool twin = item->gameObject()->name() == waiting->name();
      // A normal pick skips non-twins, a deliberate mistake skips twins.
      if (twin == mistake) continue;
    }
    const glm::vec2 p = screenOf(*cam, bodyPoint(item));
    if (!onScreen(rt, p)) continue;
    // Only a character the pointer would really reach: nothing nearer under it.
    const Ray ray = cam->ScreenPointToRay(p);
    // The mask keeps colliders on other layers from blocking the ray.
    auto hit = Physics::Raycast(ray, 1000.0f, Layers::mask({GameLayers::kPeopleName}));
    if (!hit || !hit->collider || hit->collider->gameObject() != item->gameObject()) continue;
    candidates.push_back(item);
  }
  if (candidates.empty()) return nullptr;
  // The factor below 1 keeps the index in range: with 3 candidates the top is 2.9997, cut to 2.
  const size_t i = static_cast<size_t>(uniform(0.0f, 0.9999f) * static_cast<float>(candidates.size()));
  return candidates[i];
}

void AutoplayBot::step(Runtime& rt, float dt) {
  if (def_.idle) return;
  StageMgr* stage = StageMgr::Instance();
  Camera* cam = Camera::main();
  Match* zone = rt.findObjectOfType<Match>();
  if (!stage || !cam || !zone) return;
  // Real frame time: the bot keeps its pace while the game is paused, but it
  // only acts while play runs.
  dt *= def_.pace;
  InputState& input = rt.input();

  switch (phase_) {
    case Phase::Think: {
      // Only a new pick waits for startGame; a carry under way runs on to its release.
      if (!stage->startGame) return;
      // dt is already scaled, so at pace 2 a wait of 0.6 lasts 0.3 real seconds.
      wait_ -= dt;
      if (wait_ > 0.0f) return;
      Items* item = choose(rt);
      if (!item) {
        // Nothing suitable now; look again shortly instead of casting rays every frame.
        wait_ = 0.3f;
        return;
      }
      target_ = item;
      // Both end points are fixed here in screen pixels and not updated during the carry.
      from_ = screenOf(*cam, bodyPoint(item));
      to_ = screenOf(*cam, zone->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
      input.pressPointer(from_);
      carried_ = 0.0f;
      carryTime_ = uniform(0.35f, 0.7f);
      phase_ = Phase::Carry;
      return;
    }
    case Phase::Carry: {
      carried_ += dt;
      const float t = std::min(1.0f, carried_ / carryTime_);
      // Eases in and out: t 0.25 gives about 0.16, 0.5 gives 0.5, 1 gives exactly 1.
      const float eased = t * t * (3.0f - 2.0f * t);
      input.movePointer(from_ + (to_ - from_) * eased);
      // The pointer reaches the zone in this frame and is released in a later step.
      if (t >= 1.0f) phase_ = Phase::Release;
      return;
    }
    case Phase::Release:
      input.releasePointer(to_);
      // Counts every release, matched or not.
      ++drops_;
      target_ = nullptr;
      wait_ = uniform(0.25f, 0.6f);
      phase_ = Phase::Think;
      return;
  }
}

}  // namespace tp
