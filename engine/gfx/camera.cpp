/*
 * Builds the view and projection matrices from a transform, a field of view and a viewport, and
 * converts between screen pixels and world points. The conversions don't invert the matrices: they
 * redo the projection by hand from pixelRect, aspect and lensShift, so a change to one side must
 * be made on the other.
 */
#include "engine/gfx/camera.h"

#include <cmath>

#include "engine/platform/gl.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/renderer.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace tp {

Camera::~Camera() {
  slot_.leave(*this);
}

void Camera::OnEnable() {
  slot_.join(*this);
}

void Camera::OnDisable() {
  slot_.leave(*this);
}

void Camera::clearScreen(const glm::vec4& colour) {
  glClearColor(colour.r, colour.g, colour.b, colour.a);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Null without a current runtime or a Renderer in it, so callers must test the result.
Camera* Camera::main() {
  Runtime* rt = Runtime::currentOrNull();
  if (!rt) return nullptr;
  Renderer* r = rt->findSystem<Renderer>();
  return r ? r->mainCamera() : nullptr;
}

bool Camera::isMainCamera() const {
  return isMain || gameObject()->tag() == "MainCamera";
}

glm::vec4 Camera::pixelRect() const {
  const auto w = static_cast<float>(runtime().screenWidth());
  const auto h = static_cast<float>(runtime().screenHeight());
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
  const glm::vec4 r = pixelRect();
  return r.w > 0.0f && r.z > 0.0f ? r.z / r.w : 1.0f;
}

// The inverse of the pose: move the camera to the origin, then undo its rotation. The conjugate is
// the inverse only for a unit quaternion.
glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

glm::mat4 Camera::projectionMatrix() const {
  // The depth terms divide by f - n, so near is held at 1e-4 or more and far at least 1e-3 beyond
  // it.
  const float n = std::max(nearClipPlane, 1e-4f);
  const float f = std::max(farClipPlane, n + 1e-3f);
  glm::mat4 p = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), n, f);
  // Clip x and y gain 2 x shift x w, and w is the view depth.
  p[2][0] += 2.0f * lensShift.x;
  p[2][1] += 2.0f * lensShift.y;
  return p;
}

// Maps the pixel to -1..1 across the viewport, then takes off the shift that projectionMatrix
// adds. At 60 degrees, unshifted, the middle of the top edge is (0, 1) and gives (0, 0.577, 1).
// The result is not normalised: z stays 1, so multiplying by a depth lands on that depth.
glm::vec3 Camera::viewDirection(glm::vec2 screenPoint) const {
  const glm::vec4 r = pixelRect();
  const float ndcX = (r.z > 0.0f ? (screenPoint.x - r.x) / r.z * 2.0f - 1.0f : 0.0f) - 2.0f * lensShift.x;
  const float ndcY = (r.w > 0.0f ? (screenPoint.y - r.y) / r.w * 2.0f - 1.0f : 0.0f) - 2.0f * lensShift.y;
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  return {ndcX * tanHalf * aspect(), ndcY * tanHalf, 1.0f};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * (viewDirection(screenPoint) * screenPoint.z);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 worldPoint) const {
  const Transform& t = transform();
  const glm::vec3 v = glm::conjugate(t.rotation()) * (worldPoint - t.position());
  const glm::vec4 r = pixelRect();
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
  // A point in the camera's own plane has no screen place; keep it finite.
  const float z = std::abs(v.z) < 1e-6f ? (v.z < 0.0f ? -1e-6f : 1e-6f) : v.z;
  const float ndcX = v.x / (z * tanHalf * aspect()) + 2.0f * lensShift.x;
  const float ndcY = v.y / (z * tanHalf) + 2.0f * lensShift.y;
  // z is the real depth, not the clamped one, so its sign still tells front from behind.
  return {r.x + (ndcX + 1.0f) * 0.5f * r.z, r.y + (ndcY + 1.0f) * 0.5f * r.w, v.z};
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
  const Transform& t = transform();
  const glm::vec3 d = viewDirection(screenPoint);
  const glm::quat q = t.rotation();
  return {t.position() + q * (d * nearClipPlane), glm::normalize(q * d)};
}

std::optional<Ray> mainCameraRay(glm::vec2 screenPoint) {
  const Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  return cam->ScreenPointToRay(screenPoint);
}

}  // namespace tp
