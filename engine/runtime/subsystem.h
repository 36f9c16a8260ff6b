#pragma once
// Engine services (physics, navigation, drawing, UI, tweens) hook into the
// frame through a Subsystem. Each is created on first use by Runtime::system<T>().

#include <glm/glm.hpp>

namespace tp {

class GameObject;
class Runtime;

class Subsystem {
 public:
  virtual ~Subsystem() = default;

  // One physics step of fixedDeltaTime, after every FixedUpdate of the step.
  virtual void fixedStep(float dt) {}
  // Pointer routing: a new press goes to the subsystem with the lowest priority
  // that returns an object (the UI before the 3D world).
  virtual int pointerPriority() const { return 1000; }
  virtual GameObject* pickPointer(glm::vec2 screenPoint) { return nullptr; }
  // While one subsystem holds presses, a new press goes nowhere (its drag and
  // release too).
  virtual bool holdsPresses() const { return false; }
  // After every Update of the frame.
  virtual void afterUpdate(float dt) {}
  // After every LateUpdate of the frame (tweens advance here).
  virtual void lateUpdate(float dt) {}
  // Drawing, in rising renderOrder; only when there is a GL context.
  virtual int renderOrder() const { return 0; }
  virtual void render() {}
  // A scene's builder has finished, before any Awake of its objects.
  virtual void sceneBuilt() {}
  // The loaded scenes are about to be destroyed for a scene load.
  virtual void sceneUnloading() {}
};

}  // namespace tp
