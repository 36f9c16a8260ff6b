#pragma once
// A soft dark disc on the floor under an object: a contact shadow. It shrinks
// with the object's scale and fades as the object rises (a lifted object's
// shadow stays under it, faint).

#include <glm/glm.hpp>

#include "engine/gfx/render_slot.h"
#include "engine/runtime/component.h"

namespace tp {

class BlobShadow final : public Component {
 public:
  BlobShadow() = default;
  BlobShadow(const BlobShadow&) = default;
  ~BlobShadow() override;

  float radius = 0.5f;       // on the floor, at scale 1
  float opacity = 0.5f;      // darkness at the centre when the object stands on the floor
  float floorHeight = 0.0f;  // world y of the floor the shadow lies on
  float fadeHeight = 4.0f;   // height above the floor at which the shadow has faded out
  glm::vec3 offset{0.0f};    // from the object's origin, world units (only x and z count)

  void OnEnable() override;
  void OnDisable() override;

  struct Footprint {
    glm::vec3 centre{0.0f};  // on the floor
    float radius = 0.0f;
    float opacity = 0.0f;  // 0 when nothing shows
  };
  // Where the disc lies this frame.
  Footprint footprint() const;

 private:
  RenderSlot slot_;
};

}  // namespace tp
