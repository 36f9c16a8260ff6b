/*
 * Keeps local position, rotation and scale per transform and derives world values on demand by
 * walking up the parent chain; nothing is cached. World setters convert into the parent's space
 * and end in the local setters, which store the value and call touch(). That gives the whole
 * subtree new version numbers, because a change above moves everything below. Reparenting edits
 * the links directly and then updates versions and the owner's activity itself.
 */
#include "engine/runtime/transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/runtime/game_object.h"

namespace tp {

namespace {
// One counter for all transforms. It starts above the initial version_ of 1, so the first touch()
// already differs from an untouched transform.
std::uint64_t nextVersion = 2;

float wrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative angle such as -0.00001 rounds to 360 in a float; this keeps the
  // result below 360.
  if (r >= 360.0f - 1e-4f) r = 0.0f;
  return r;
}
}  // namespace

glm::quat Transform::fromEuler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Quaternion products act from right to left: z first, then x, then y.
  return qy * qx * qz;
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
  const glm::vec3 f = q * glm::vec3(0, 0, 1);
  const glm::vec3 r = q * glm::vec3(1, 0, 0);
  const glm::vec3 u = q * glm::vec3(0, 1, 0);
  // For this order f.y is -sin(x). Rounding can push it slightly past 1, where asin would give
  // NaN. Since x stays within 90 degrees of level, angles may come back in another form: (120, 0,
  // 0) returns as (60, 180, 180), the same rotation.
  const float x = std::asin(std::clamp(-f.y, -1.0f, 1.0f));
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(std::cos(x)) > 1e-5f) {
    y = std::atan2(f.x, f.z);
    z = std::atan2(r.y, u.y);
  } else {
    // Looking straight up or down, y and z turn about the same axis, so z stays 0 and y takes the
    // whole turn.
    y = std::atan2(-r.z, r.x);
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

void Transform::touch() {
  version_ = nextVersion++;
  for (Transform* c : children_) c->touch();
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  touch();
}
void Transform::setLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  touch();
}
glm::vec3 Transform::localEulerAngles() const {
  return toEuler(localRotation_);
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) {
  setLocalRotation(fromEuler(degrees));
}
void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  touch();
}

glm::mat4 Transform::localToWorldMatrix() const {
  // Scale first, then rotation, then translation, all in the parent's space.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                glm::scale(glm::mat4(1.0f), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * m : m;
}
glm::mat4 Transform::worldToLocalMatrix() const {
  return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
  return parent_ ? glm::vec3(parent_->localToWorldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}
void Transform::setPosition(const glm::vec3& p) {
  setLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}
glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::setRotation(const glm::quat& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
glm::vec3 Transform::eulerAngles() const {
  return toEuler(rotation());
}
void Transform::setEulerAngles(const glm::vec3& degrees) {
  setRotation(fromEuler(degrees));
}
glm::vec3 Transform::lossyScale() const {
  // Multiplies axis by axis and ignores rotation, so under an unevenly scaled parent a turned
  // child gets only an approximation.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}
glm::vec3 Transform::forward() const {
  return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
  return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
  return rotation() * glm::vec3(0, 1, 0);
}
glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Only unlinks; versions and activity are left to the caller.
void Transform::detachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // isChildOf() does not count the transform itself, hence the separate test. A cycle would make
  // every walk up the parents endless.
  if (parent == this || (parent && parent->isChildOf(this))) {
    throw std::invalid_argument("a transform cannot become a child of itself or its own child");
  }
  // World values and activity depend on the old parent, so they are read before the links change.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  const bool wasActive = owner_->activeInHierarchy();
  detachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(worldPos, 1.0f)) : worldPos;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // A world scale of 6 under a parent scale of 2 becomes 3 locally; an axis where the parent's
    // scale is 0 gets 0 instead of a division by zero.
    localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
  }
  touch();
  owner_->refreshActivity();
  owner_->hierarchyActivityChanged(wasActive);
}

Transform* Transform::getChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw std::out_of_range("child index " + std::to_string(index) + " is outside the " + std::to_string(childCount()) +
                            " children of " + owner_->name());
  }
  return children_[static_cast<size_t>(index)];
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // The index counts places after the removal: moving A to 1 in A, B, C gives B, A, C. Anything
  // past the end lands last, which setAsLastSibling() relies on.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  // Other siblings may have shifted too, so the parent's whole subtree gets new versions.
  parent_->touch();
}

void Transform::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Looks at direct children only; of several with the same name, the first in sibling order is
// returned.
Transform* Transform::find(std::string_view childName) const {
  for (Transform* c : children_) {
    if (c->owner_->name() == childName) return c;
  }
  return nullptr;
}

bool Transform::isChildOf(const Transform* ancestor) const {
  for (const Transform* p = parent_; p; p = p->parent_) {
    if (p == ancestor) return true;
  }
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

}  // namespace tp
