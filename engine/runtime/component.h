#pragma once
// Component: the unit of game behaviour. The runtime calls its lifecycle
// callbacks in a fixed order (see runtime.h for the frame).

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/runtime/object.h"
#include "engine/runtime/routine.h"

namespace tp {

class Collider;
class GameObject;
class Transform;
class Runtime;

// One press of the pointer, as seen by the object it landed on.
struct PointerEventData {
  glm::vec2 position{0.0f};       // screen pixels, origin bottom left
  glm::vec2 pressPosition{0.0f};  // where the press began
  glm::vec2 delta{0.0f};          // movement since the last event
};

// Implemented by components that take pointer presses on their object's
// collider or UI rectangle. An object without one never takes a press.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData&) {}
  // Every frame while the pressing pointer stays down.
  virtual void OnPointerDrag(const PointerEventData&) {}
  // Wherever the pointer is released.
  virtual void OnPointerUp(const PointerEventData&) {}
};

// Implemented by components whose inner state the object tree shows as the
// object's `state` (what a check cannot see on screen, such as an SDK's ads).
class StateReporter {
 public:
  virtual ~StateReporter() = default;
  // One short line, for people and checks alike.
  virtual std::string stateText() const = 0;
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // True once Destroy has come due for this component or its object.
  bool isDestroying() const;

  // Lifecycle, called by the runtime.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  // The window gained or lost the focus; the app went to the background (or came
  // back: a minimised window, a hidden browser page). Called as it happens, also
  // between frames, so a page the browser stops drawing still hears of it.
  virtual void OnApplicationFocus(bool hasFocus) {}
  virtual void OnApplicationPause(bool paused) {}

  // Step-wise routines: the body runs at once up to its first wait. The routine
  // belongs to this component; deactivating its object (or a parent) ends it.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Named delayed calls on game time.
  void Invoke(const std::string& method, float seconds, std::function<void()> call);
  bool IsInvoking(const std::string& method) const;
  bool IsInvoking() const;
  void CancelInvoke(const std::string& method);
  void CancelInvoke();

  // The class name without namespace, for log lines.
  std::string typeName() const;

 private:
  friend class GameObject;
  friend class Runtime;
  using Cloner = std::unique_ptr<Component> (*)(const Component&);

  GameObject* gameObject_ = nullptr;
  Cloner cloner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and no OnDisable since
  bool destroyDue_ = false;
  size_t slot_ = 0;  // place in the runtime's creation-order list
};

}  // namespace tp
