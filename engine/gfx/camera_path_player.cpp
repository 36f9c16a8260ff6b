/*
 * Advances a clock each frame, turns it into an eased fraction of the path and writes the pose
 * found there to the target. Elapsed time survives disabling, which is how a paused flight
 * resumes. Once finished_ is set, Update() leaves the target alone.
 */
#include "engine/gfx/camera_path_player.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace tp {

CameraPathPoint CameraPathPlayer::poseAt(float fraction) const {
  if (points.empty()) return {};
  if (points.size() == 1) return points.front();
  // With three points and fraction 0.75, t is 1.5: segment 1, halfway along. The cap on i keeps
  // points[i + 1] valid at fraction 1, where local becomes 1 instead.
  const float t = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
  const size_t i = std::min(static_cast<size_t>(t), points.size() - 2);
  const float local = t - static_cast<float>(i);
  const CameraPathPoint& a = points[i];
  const CameraPathPoint& b = points[i + 1];
  const glm::quat qa(glm::radians(a.eulerAngles));
  const glm::quat qb(glm::radians(b.eulerAngles));
  CameraPathPoint out;
  out.position = glm::mix(a.position, b.position, local);
  out.eulerAngles = glm::degrees(glm::eulerAngles(glm::slerp(qa, qb, local)));
  // Going through quaternions can give different angles for the same rotation, so at a path point
  // its own angles are returned exactly.
  if (local >= 1.0f) out.eulerAngles = b.eulerAngles;
  if (local <= 0.0f) out.eulerAngles = a.eulerAngles;
  return out;
}

void CameraPathPlayer::place(float fraction) {
  GameObject* go = target.get();
  if (!go || points.empty()) return;
  const CameraPathPoint pose = poseAt(evaluateEase(ease, fraction));
  go->transform().setPosition(pose.position);
  go->transform().setEulerAngles(pose.eulerAngles);
}

void CameraPathPlayer::OnEnable() {
  // The flight starts at the first point, in the frame it is switched on.
  if (elapsed_ == 0.0f && !finished_) place(0.0f);
}

void CameraPathPlayer::Update() {
  if (finished_) return;
  elapsed_ = std::min(elapsed_ + Time::deltaTime(), std::max(duration, 0.0f));
  // A duration of zero or less jumps to the last point on the first update.
  const float fraction = duration > 0.0f ? elapsed_ / duration : 1.0f;
  place(fraction);
  if (fraction >= 1.0f) finished_ = true;
}

}  // namespace tp
