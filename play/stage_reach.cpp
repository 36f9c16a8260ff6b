/*
 * Turns stage objects into screen points and tests whether a press there would land. A StageReach
 * is filled by of(), and the point and reach methods rely on its camera and zone, so ready() must
 * hold first.
 */
#include "play/stage_reach.h"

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

StageReach StageReach::of(Runtime& rt) {
  StageReach r;
  r.stage = StageMgr::Instance();
  r.camera = Camera::main();
  r.zone = rt.findObjectOfType<Match>();
  return r;
}

glm::vec2 StageReach::screenOf(const glm::vec3& world) const {
  const glm::vec3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

glm::vec2 StageReach::pressPointOf(const Items& item) const {
  // The offset is added in world units before projecting: a character at y 1.0 is pressed where y
  // 1.45 appears.
  return screenOf(item.transform().position() + glm::vec3(0.0f, 0.45f, 0.0f));
}

glm::vec2 StageReach::zonePoint() const {
  return screenOf(zone->transform().position() + glm::vec3(0.0f, 0.3f, 0.0f));
}

GameObject* StageReach::waiting() const {
  return zone->PlaceObjects.empty() ? nullptr : zone->PlaceObjects.front().get();
}

bool StageReach::reachable(const Runtime& rt, Items& item) const {
  GameObject* go = item.gameObject();
  if (!go->activeInHierarchy() || go->isDestroying()) return false;
  const glm::vec2 p = pressPointOf(item);
  // Keeps 4 pixels clear of every edge: at width 720, x must lie strictly between 4 and 716.
  const bool onScreen = p.x > 4.0f && p.y > 4.0f && p.x < static_cast<float>(rt.screenWidth()) - 4.0f &&
                        p.y < static_cast<float>(rt.screenHeight()) - 4.0f;
  if (!onScreen) return false;
  // Nothing nearer under the pointer.
  auto hit = Physics::Raycast(camera->ScreenPointToRay(p), 1000.0f, Layers::mask({GameLayers::kPeopleName}));
  // The collider must sit on the item's own object; one on a child would not match.
  return hit && hit->collider && hit->collider->gameObject() == go;
}

}  // namespace tp
