/*
 * Accumulates game time into a dissolve amount and pushes it to the meshes and shadows below the
 * object, until the amount reaches 1. Enabling applies the current amount at once, without waiting
 * for Update().
 */
#include "engine/gfx/dissolve_effect.h"

#include <algorithm>

#include "engine/gfx/blob_shadow.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace tp {

void DissolveEffect::apply() {
  for (MeshRenderer* r : gameObject()->getComponentsInChildren<MeshRenderer>(true)) {
    r->dissolve = amount_;
    r->dissolveEdgeColour = edgeColour;
  }
  // Contact shadows fade with what casts them.
  for (BlobShadow* s : gameObject()->getComponentsInChildren<BlobShadow>(true)) {
    // try_emplace keeps the first opacity stored, so the fade doesn't compound over frames: 0.5
    // becomes 0.25 at amount 0.5 and 0.125 at 0.75.
    auto [it, added] = shadowOpacity_.try_emplace(s, s->opacity);
    s->opacity = it->second * (1.0f - amount_);
  }
}

void DissolveEffect::OnEnable() {
  apply();
}

void DissolveEffect::Update() {
  if (amount_ >= 1.0f) return;
  elapsed_ += Time::deltaTime();
  amount_ = duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
  apply();
}

}  // namespace tp
