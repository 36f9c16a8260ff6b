#pragma once
// GameObject: a named node of the scene with a transform and components.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/component.h"
#include "engine/runtime/object.h"
#include "engine/runtime/transform.h"

namespace tp {

class Runtime;

class GameObject final : public Object {
 public:
  // Creates an object in the scene being built or the active scene of the current runtime.
  static GameObject* create(std::string name);
  // Creates a template kept outside the loaded scenes: no callback reaches it.
  static GameObject* createPrefab(std::string name);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  bool isPrefab() const { return prefab_; }
  // True once Destroy has come due for this object (or a parent).
  bool isDestroying() const { return destroyDue_; }
  int sceneHandle() const { return scene_; }
  Runtime& runtime() const { return *runtime_; }

  template <class T, class... Args>
  T* addComponent(Args&&... args);

  template <class T>
  T* getComponent() const {
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object first, then its children depth first.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  int componentIndex(const Component* c) const;

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;
  GameObject(Runtime& runtime, std::string name, int scene, bool prefab);

  void attachComponent(std::unique_ptr<Component> c, Component::Cloner cloner);
  // Called after anything that may change activeInHierarchy below this object.
  void hierarchyActivityChanged(bool wasActiveInHierarchy);
  // Recomputes the cached activeInHierarchy of this object and its children.
  void refreshActivity();

  template <class T>
  static std::unique_ptr<Component> cloneAs(const Component& c) {
    if constexpr (std::is_copy_constructible_v<T>) {
      return std::make_unique<T>(static_cast<const T&>(c));
    } else {
      return nullptr;
    }
  }

  Runtime* runtime_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool prefab_ = false;
  bool destroyDue_ = false;
  int scene_ = 0;
  size_t slot_ = 0;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from tp::Component");
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  attachComponent(std::move(owned), &GameObject::cloneAs<T>);
  return raw;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (Transform* c : transform_->children()) {
    if (T* t = c->gameObject()->getComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy()) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (Transform* c : transform_->children()) {
    for (T* t : c->gameObject()->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  }
  return out;
}

}  // namespace tp
