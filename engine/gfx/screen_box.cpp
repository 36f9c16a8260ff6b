#include "engine/gfx/screen_box.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/camera.h"
#include "engine/gfx/mesh_renderer.h"
#include "engine/runtime/game_object.h"

namespace tp {

float ScreenBox::distanceTo(glm::vec2 point) const {
  const glm::vec2 outside = glm::max(glm::max(min - point, point - max), glm::vec2(0.0f));
  return glm::length(outside);
}

namespace {

// Camera space as Camera::WorldToScreenPoint reads it: x right, y up, z the
// depth along the view axis.
glm::mat4 cameraSpace(const Camera& camera) {
  const Transform& t = camera.transform();
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

// Camera::WorldToScreenPoint's projection, its constants worked out once.
struct Projector {
  glm::vec4 rect;  // the viewport in pixels
  float scaleX = 1.0f;
  float scaleY = 1.0f;
  glm::vec2 shift{0.0f};  // the lens shift, in normalised device units
  float nearPlane = 0.3f;

  explicit Projector(const Camera& camera)
      : rect(camera.pixelRect()), shift(2.0f * camera.lensShift), nearPlane(camera.nearClipPlane) {
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    scaleY = 1.0f / tanHalf;
    scaleX = scaleY / camera.aspect();
  }

  // Adds one camera-space point; false when it lies behind the near plane.
  bool add(const glm::vec3& v, ScreenBox& box, bool first) const {
    if (v.z < nearPlane) return false;
    const glm::vec2 s{rect.x + (v.x * scaleX / v.z + shift.x + 1.0f) * 0.5f * rect.z,
                      rect.y + (v.y * scaleY / v.z + shift.y + 1.0f) * 0.5f * rect.w};
    box.min = first ? s : glm::min(box.min, s);
    box.max = first ? s : glm::max(box.max, s);
    box.nearest = first ? v.z : std::min(box.nearest, v.z);
    return true;
  }
};

}  // namespace

std::optional<ScreenBox> screenBoxOf(const GameObject& object, const Camera& camera, BoxFit fit) {
  const glm::mat4 view = cameraSpace(camera);
  const Projector projector(camera);
  std::optional<ScreenBox> out;
  for (MeshRenderer* r : object.getComponentsInChildren<MeshRenderer>()) {
    if (!r->enabled() || !r->mesh) continue;
    const glm::mat4 toCamera = view * r->worldMatrix();
    ScreenBox box;
    bool inFront = true;
    bool first = true;
    auto add = [&](const glm::vec3& p) {
      inFront = projector.add(glm::vec3(toCamera * glm::vec4(p, 1.0f)), box, first) && inFront;
      first = false;
    };
    if (fit == BoxFit::PartCorners) {
      const Bounds& b = r->mesh->bounds();
      for (int corner = 0; corner < 8; ++corner) {
        add({(corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y, (corner & 4) ? b.max.z : b.min.z});
      }
    } else {
      for (const Vertex& v : r->mesh->vertices()) add(v.position);
    }
    // A part that reaches behind the near plane has no honest screen box.
    if (first || !inFront) continue;
    if (!out) {
      out = box;
    } else {
      out->min = glm::min(out->min, box.min);
      out->max = glm::max(out->max, box.max);
      out->nearest = std::min(out->nearest, box.nearest);
    }
  }
  return out;
}

std::optional<glm::vec3> silhouetteCentreNear(const GameObject& object, const Camera& camera, glm::vec2 press,
                                              float radius) {
  // The silhouette's centre lies inside its box, and that inside the loose one.
  const std::optional<ScreenBox> loose = screenBoxOf(object, camera, BoxFit::PartCorners);
  if (!loose || loose->distanceTo(press) > radius) return std::nullopt;
  const std::optional<ScreenBox> exact = screenBoxOf(object, camera);
  if (!exact) return std::nullopt;
  return glm::vec3(exact->centre(), exact->nearest);
}

float touchRadiusPixels(float dpi, const Camera& camera, float millimetres, float shareOfWidth) {
  constexpr float kMillimetresPerInch = 25.4f;
  if (dpi > 0.0f) return millimetres / kMillimetresPerInch * dpi;
  return shareOfWidth * camera.pixelRect().z;
}

}  // namespace tp
