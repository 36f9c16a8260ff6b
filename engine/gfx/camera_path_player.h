#pragma once
// CameraPathPlayer: flies a camera (any transform) along a path of poses while
// the component is enabled, and stops at the path's end. The points are spread
// evenly over the duration; position runs straight between neighbours and the
// rotation turns the short way round. Switching it off pauses the flight;
// switching it on again goes on from there.

#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/component.h"
#include "engine/runtime/object.h"
#include "engine/tween/ease.h"

namespace tp {

class Transform;

struct CameraPathPoint {
  glm::vec3 position{0.0f};
  glm::vec3 eulerAngles{0.0f};  // degrees about x, y, z; positive x tilts the view down
};

class CameraPathPlayer final : public Component {
 public:
  Ref<GameObject> target;  // the camera's object
  std::vector<CameraPathPoint> points;
  float duration = 5.0f;  // game seconds from the first point to the last
  Ease ease = Ease::InOutQuad;

  void OnEnable() override;
  void Update() override;

  // Seconds flown so far, 0..duration.
  float elapsed() const { return elapsed_; }
  bool finished() const { return finished_; }
  // The pose at an eased fraction 0..1 of the path.
  CameraPathPoint poseAt(float fraction) const;

 private:
  void place(float fraction);

  float elapsed_ = 0.0f;
  bool finished_ = false;
};

}  // namespace tp
