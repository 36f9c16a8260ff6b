/*
 * Keeps the shadow in a render slot while it is enabled and works out its disc on demand from the
 * object's transform.
 */
#include "engine/gfx/blob_shadow.h"

#include <algorithm>

#include "engine/gfx/renderer.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace tp {

BlobShadow::~BlobShadow() {
  slot_.leave(*this);
}

void BlobShadow::OnEnable() {
  slot_.join(*this);
}

void BlobShadow::OnDisable() {
  slot_.leave(*this);
}

BlobShadow::Footprint BlobShadow::footprint() const {
  const Transform& t = transform();
  const glm::vec3 p = t.position() + offset;
  const glm::vec3 s = t.lossyScale();
  const float height = p.y - floorHeight;
  Footprint f;
  f.centre = {p.x, floorHeight, p.z};
  // Both cases return opacity 0, so nothing shows. The margin keeps the shadow of an object that
  // sinks slightly into the floor.
  if (height < -0.05f || fadeHeight <= 0.0f) return f;
  const float rise = std::clamp(height / fadeHeight, 0.0f, 1.0f);
  // Higher up, the shadow spreads a little and pales: light wraps around the object.
  f.radius = radius * std::max(std::abs(s.x), std::abs(s.z)) * (1.0f + 0.35f * rise);
  // With fadeHeight 4 and height 2, rise is 0.5: the radius grows by 17.5% and an opacity of 0.5
  // drops to 0.125.
  f.opacity = std::clamp(opacity, 0.0f, 1.0f) * (1.0f - rise) * (1.0f - rise);
  return f;
}

}  // namespace tp
