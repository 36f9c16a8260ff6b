#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
// The world is left-handed: x to the right, y up, z forward. Euler angles are
// degrees, applied about z, then x, then y; a positive angle about x tilts the
// forward axis downward.

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/runtime/object.h"

namespace tp {

class GameObject;

class Transform final : public Object {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  GameObject* gameObject() const { return owner_; }

  // Local values, relative to the parent.
  const glm::vec3& localPosition() const { return localPosition_; }
  void setLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRotation_; }
  void setLocalRotation(const glm::quat& q);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalScale(const glm::vec3& s);

  // World values.
  glm::vec3 position() const;
  void setPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void setRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;

  // Hierarchy, children in sibling order.
  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless worldPositionStays is false.
  void setParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  // Throws std::out_of_range for an index outside the children.
  Transform* getChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling() { setSiblingIndex(0); }
  void setAsLastSibling();
  Transform* find(std::string_view childName) const;
  bool isChildOf(const Transform* ancestor) const;
  Transform* root();

  // Bumped by every change of this transform or of one of its ancestors' hierarchy;
  // adapters compare it to see that code moved an object.
  std::uint64_t version() const { return version_; }

  // Euler degrees (z, then x, then y) to a rotation and back.
  static glm::quat fromEuler(const glm::vec3& degrees);
  static glm::vec3 toEuler(const glm::quat& q);

 private:
  friend class GameObject;
  friend class Runtime;
  void touch();
  void detachFromParent();

  GameObject* owner_ = nullptr;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::uint64_t version_ = 1;
};

}  // namespace tp
