/*
 * Keeps each object's cached activeInHierarchy in step with its own flag and its ancestors' flags,
 * and tells the runtime when the cached value changes. Creation goes through the current runtime.
 * Attached components are owned here and then announced to that runtime.
 */
#include "engine/runtime/game_object.h"

#include <algorithm>

#include "engine/runtime/runtime.h"

namespace tp {

GameObject::GameObject(Runtime& runtime, std::string name, int scene, bool prefab)
    : runtime_(&runtime),
      name_(std::move(name)),
      prefab_(prefab),
      scene_(scene),
      transform_(std::make_unique<Transform>(this)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name) {
  return Runtime::current().createObject(std::move(name));
}

GameObject* GameObject::createPrefab(std::string name) {
  return Runtime::current().createPrefab(std::move(name));
}

void GameObject::refreshActivity() {
  const Transform* p = transform_->parent();
  // Reads the parent's cached flag, so a parent must be refreshed before its children; the
  // recursion runs top down for that reason.
  activeInHierarchy_ = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  for (Transform* c : transform_->children()) c->gameObject()->refreshActivity();
}

void GameObject::setActive(bool active) {
  if (active == activeSelf_) return;
  // Taken before the refresh overwrites it. Under an inactive parent both values are false, so the
  // runtime hears nothing.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  refreshActivity();
  hierarchyActivityChanged(was);
}

void GameObject::hierarchyActivityChanged(bool wasActiveInHierarchy) {
  const bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) runtime_->activityChanged(this, now);
}

void GameObject::attachComponent(std::unique_ptr<Component> c, Component::Cloner cloner) {
  c->gameObject_ = this;
  c->cloner_ = cloner;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Announced last, once owner, cloner and list entry are in place.
  runtime_->componentAdded(raw);
}

int GameObject::componentIndex(const Component* c) const {
  for (size_t i = 0; i < components_.size(); ++i) {
    if (components_[i].get() == c) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace tp
