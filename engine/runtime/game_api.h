#pragma once
// What game code may call on the engine: objects and components, the game
// clock, scenes, input, the screen, the application, copying and destroying
// objects, finding components, handing work to the main thread, the debug log
// and randomness. The runtime's own
// plumbing (the Runtime class, subsystems, scene registry) is in runtime.h and
// is for the app shell, scene builders, adapters and tests.
//
// Engine naming rule
// - Types are PascalCase nouns in engine terms (Scenes, Time, Input); no engine
//   type takes a name a game would give its own classes (no ...Manager).
// - PascalCase for the lifecycle callbacks the engine calls on components
//   (Awake, Start, Update, FixedUpdate, OnTriggerEnter, OnPointerDown ...) and
//   for the platform operations components call: Instantiate, Destroy,
//   DontDestroyOnLoad, FindObjectsOfType, StartCoroutine, Invoke, IsInvoking,
//   CancelInvoke, Scenes::LoadScene, Input::GetKeyDown, Application::Quit, and
//   the adapters' Raycast, SamplePosition, SetDestination, SetBool, SetFloat,
//   ScreenToWorldPoint, WorldToScreenPoint and ScreenPointToRay.
// - camelCase for the rest: values read or set like fields (Time::deltaTime,
//   Time::timeScale with setTimeScale, Screen::width, Scenes::activeSceneName,
//   Application::persistentDataPath), the object model (gameObject(),
//   getComponent, setActive, transform()), the adapters' settings and switches
//   (play, stop, setEnabled, move), the engine's own services (Debug::log,
//   Random::range, the tweens) and all of the runtime's plumbing.
// - Game code names its own classes, fields and operations after its design;
//   a property with a getter and a setter carries its one name on both
//   (Value() and Value(v)), never a get/set pair.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/input/input_state.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread_queue.h"
#include "engine/runtime/random.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/scene_registry.h"
#include "engine/runtime/transform.h"

namespace tp {

// [SECTION] copying, destroying and finding objects

GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
// Copies the component's object and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
  const int index = original->gameObject()->componentIndex(original);
  GameObject* copy = Instantiate(original->gameObject(), parent);
  return dynamic_cast<T*>(copy->components()[static_cast<size_t>(index)].get());
}
template <class T>
T* Instantiate(const T* original, const glm::vec3& position, const glm::quat& rotation, Transform* parent = nullptr) {
  const int index = original->gameObject()->componentIndex(original);
  GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
  return dynamic_cast<T*>(copy->components()[static_cast<size_t>(index)].get());
}
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
void DontDestroyOnLoad(GameObject* object);

namespace detail {
// Every component of the current runtime in creation order; removed ones are null.
const std::vector<Component*>& componentsInCreationOrder();
// Whether the find calls see a component: on an active object of a loaded scene, not due for destruction.
inline bool findable(const Component* c) {
  const GameObject* go = c ? c->gameObject() : nullptr;
  return go && !go->isPrefab() && !go->isDestroying() && go->activeInHierarchy();
}
}  // namespace detail

// Components on active objects of all loaded scenes, objects kept across loads
// included, in creation order.
template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> out;
  for (Component* c : detail::componentsInCreationOrder()) {
    if (!detail::findable(c)) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}
template <class T>
T* FindObjectOfType() {
  for (Component* c : detail::componentsInCreationOrder()) {
    if (!detail::findable(c)) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

// [SECTION] the game clock

class Time {
 public:
  // Inside a physics step (trigger callbacks included) this reads fixedDeltaTime.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void setTimeScale(float scale);
  static float time();
  static float unscaledTime();
  // Real time since start: the wall clock, unclamped (the fixed step under --fixed-dt).
  static float realtimeSinceStartup();
  static std::uint64_t frameCount();
};

// [SECTION] scenes, input, screen, application

class Scenes {
 public:
  // Replaces every loaded scene at the end of the frame; an unknown scene is logged and ignored.
  static void LoadScene(const std::string& name);
  static void LoadScene(BuildIndex buildIndex);
  static const std::string& activeSceneName();
  static BuildIndex activeSceneBuildIndex();
};

class Input {
 public:
  // Pressed in this frame (a held key's repeats are not new presses).
  static bool GetKeyDown(Key key);
  // Screen pixels of the drawn surface, origin bottom left.
  static glm::vec2 pointerPosition();
  static bool pointerHeld();
  static bool pointerPressedThisFrame();
  static bool pointerReleasedThisFrame();
};

class Screen {
 public:
  // Size of the drawn surface in pixels.
  static int width();
  static int height();
  // Drawn pixels per inch of the display; 0 when the platform does not say.
  static float dpi();
  // Asks for a rendering resolution. Logged and recorded (Runtime::resolutionRequest);
  // on the desktop the window keeps its size and mode.
  static void SetResolution(int width, int height, bool fullScreen);
};

class Application {
 public:
  static const std::string& persistentDataPath();
  // Ends the run after the current frame.
  static void Quit();
  // Tells the engine that a quiet moment has come: busy frames are over and a
  // screen now waits for the player. The engine does its housekeeping there,
  // as it does at every scene load (it hands the memory the allocator keeps
  // free back to the system); that takes a few milliseconds.
  static void QuietMoment();
};

// [SECTION] handing work to the main thread

class MainThread {
 public:
  // The current runtime's queue. Take it on the main thread and hand it to the
  // worker; its calls run before Update of the next frame.
  static std::shared_ptr<MainThreadQueue> queue();
};

}  // namespace tp
