#pragma once
// The runtime: owns every object of the loaded scenes, runs the frame, keeps
// game time, routines, delayed calls, scenes and the engine's subsystems. This
// is the engine's plumbing, for the app shell, scene builders, adapters and
// tests; game code calls the engine through game_api.h.
//
// One frame, in this order:
//   0. Start of the components made or shown since the last Start point,
//      before the frame's time advances (at start-up they see game time 0)
//   1. time: unscaled delta = real frame time clamped to maximumDeltaTime;
//      delta = that x timeScale (0 while game time is held); game time
//      advances by delta. Real time follows the given frame time unclamped:
//      the wall clock, or the fixed step of a deterministic run
//   2. physics steps of fixedDeltaTime while the accumulator holds one:
//      FixedUpdate of all started components, then each subsystem's
//      fixedStep (physics and its trigger callbacks). At time scale 0 none
//      runs; a step that sets the time scale to 0 drops the frame's remaining
//      steps. Start never runs inside a step
//   3. input: a new press goes to the UI, else to the collider under it
//   4. Start of components shown by the steps or by input, then the calls
//      posted to the main-thread queue (from any thread), then Update;
//      subsystems' afterUpdate
//   5. routines, named delayed calls, delayed destroys whose time has come
//   6. LateUpdate; subsystems' lateUpdate (tweens)
//   7. end of frame: destroy what is due, then a requested scene load
//   8. render (called by the app shell when there is a GL context)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/runtime/component.h"
#include "engine/runtime/game_api.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/main_thread_queue.h"
#include "engine/runtime/random.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/scene_registry.h"
#include "engine/runtime/subsystem.h"

namespace tp {

struct TimeState {
  double time = 0.0;          // game time since start
  double unscaledTime = 0.0;  // unscaled game time since start, clamped per frame
  double realtime = 0.0;      // real time since start: the frame times as given, unclamped
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1.0f;
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;
  // While above 0, game time stands still whatever timeScale says (a full-screen
  // ad is shown over the game); timeScale keeps the game's own value.
  int gameTimeHolds = 0;
};

// A rendering resolution a component asked for (Screen::SetResolution). The
// desktop shell records it and keeps its window as it is.
struct ResolutionRequest {
  int width = 0;
  int height = 0;
  bool fullScreen = false;
};

struct RuntimeOptions {
  std::uint64_t seed = 0x7715u;
  std::string dataDir;  // persistent data folder; empty means none
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime game code talks to: the most recently created live one.
  static Runtime& current();
  static Runtime* currentOrNull();

  // Runs steps 1 to 7 of a frame with the given real frame time.
  void frame(float realDeltaSeconds);
  // Step 8: every subsystem's render in rising order.
  void render();

  // --- objects
  GameObject* createObject(std::string name);
  GameObject* createPrefab(std::string name);
  GameObject* instantiate(const GameObject& original, Transform* parent, const glm::vec3* position,
                          const glm::quat* rotation);
  void destroy(GameObject* object, float delaySeconds = 0.0f);
  void destroy(Component* component);
  void dontDestroyOnLoad(GameObject* object);
  // Live components on active objects of the loaded scenes, in creation order.
  template <class T>
  std::vector<T*> findObjectsOfType() const;
  template <class T>
  T* findObjectOfType() const;
  size_t objectCount() const { return objects_.size(); }
  // Every object there is, templates and kept ones included (for counts and checks).
  const std::vector<std::unique_ptr<GameObject>>& allObjects() const { return objects_; }
  // Every component in creation order; removed ones are null until the end of the frame.
  const std::vector<Component*>& components() const { return components_; }
  // Every object of the loaded scenes (kept ones included, templates left out,
  // active or not) whose destruction has not come due, in creation order.
  std::vector<GameObject*> sceneObjects() const;

  // --- time
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  const detail::RoutineClock& routineClock() const { return clock_; }
  // Step-wise routines started and not yet over.
  size_t routineCount() const { return routines_.size(); }
  // Holds game time still from the next frame on, like time scale 0, without
  // touching timeScale; every hold needs its release.
  void holdGameTime() { ++time_.gameTimeHolds; }
  void releaseGameTime();
  bool gameTimeHeld() const { return time_.gameTimeHolds > 0; }

  // --- scenes
  SceneRegistry& scenes() { return registry_; }
  // Loads at the end of the frame. Unknown names are logged and ignored.
  void loadScene(const std::string& name);
  void loadScene(BuildIndex buildIndex);
  // Loads at once (start-up, tests). Returns false for an unknown name.
  bool loadSceneNow(const std::string& name);
  const std::string& activeSceneName() const { return activeScene_.name; }
  BuildIndex activeSceneBuildIndex() const { return activeScene_.buildIndex; }
  bool buildingScene() const { return building_; }

  // --- services
  InputState& input() { return input_; }
  RandomSource& random() { return random_; }
  const std::string& persistentDataPath() const { return options_.dataDir; }
  void setPersistentDataPath(std::string dir) { options_.dataDir = std::move(dir); }
  // Calls posted here from any thread run in step 4 of the frame, before Update.
  const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainThreadQueue_; }
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Returns to the system the free pages the allocator keeps: after every
  // scene load, and at the quiet moments the game marks (Application::QuietMoment).
  static void giveBackFreedMemory();
  // The application's state, between frames: every started component on an
  // active object hears of a change (repeats of the same state are dropped).
  void setApplicationFocus(bool hasFocus);
  void setApplicationPaused(bool paused);
  bool applicationHasFocus() const { return hasFocus_; }
  bool applicationPaused() const { return paused_; }
  // Size of the drawn surface in pixels.
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  void setScreenSize(int w, int h) {
    screenW_ = w;
    screenH_ = h;
  }
  // Drawn pixels per inch of the display; 0 when the platform does not say.
  float screenDpi() const { return screenDpi_; }
  void setScreenDpi(float dpi) { screenDpi_ = dpi > 0.0f ? dpi : 0.0f; }
  // The last rendering resolution asked for; none until one is.
  const std::optional<ResolutionRequest>& resolutionRequest() const { return resolutionRequest_; }
  void requestResolution(const ResolutionRequest& request) { resolutionRequest_ = request; }

  template <class S>
  S& system();
  template <class S>
  S* findSystem() const;

  // --- used by GameObject and Component
  RoutineId startRoutine(Component* owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutinesOf(const Component* owner);
  void invoke(Component* owner, const std::string& name, float seconds, std::function<void()> call);
  bool isInvoking(const Component* owner, const std::string* name) const;
  void cancelInvoke(const Component* owner, const std::string* name);
  void componentAdded(Component* c);
  void activityChanged(GameObject* root, bool nowActive);
  void enabledChanged(Component* c);
  // Runs a callback, logging an exception with the object's and component's names.
  void guarded(Component* c, const char* what, const std::function<void()>& call);

 private:
  struct SceneInfo {
    std::string name;
    BuildIndex buildIndex = -1;
    int handle = 0;
  };
  struct RoutineEntry {
    RoutineId id = 0;
    Component* owner = nullptr;
    Ref<Component> ownerRef;
    detail::RoutineHandle handle;
    bool stopped = false;
    bool running = false;
  };
  struct InvokeEntry {
    Ref<Component> owner;
    std::string name;
    double due = 0.0;
    std::function<void()> call;
    bool cancelled = false;
    std::uint64_t order = 0;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    double due = 0.0;
  };
  struct PointerPress {
    Ref<GameObject> target;
    glm::vec2 pressPosition{0.0f};
    glm::vec2 last{0.0f};
    bool active = false;
  };

  static constexpr int kPrefabScene = 0;
  static constexpr int kKeptScene = 1;
  // Several times what the GL driver allocates and frees within the heaviest drawn frame.
  static constexpr int kTrimThreshold = 16 * 1024 * 1024;

  bool liveScene(int handle) const { return handle != kPrefabScene; }
  bool receivesCallbacks(const Component* c) const;
  void awakeAndEnable(Component* c);
  // Calls `call(c)` on every started component that receives callbacks, in
  // creation order, each guarded; `what` names the callback in the log. One
  // made or shown during the walk waits for its Start.
  template <class F>
  void callStarted(const char* what, F&& call);
  void runFixedSteps();
  void routePointer();
  void runStarts();
  void drainMainThreadQueue();
  void runUpdate();
  void runTimedWork();
  void runLateUpdate();
  void endOfFrame();
  void markDestroyDue(GameObject* object);
  void removeDueObjects();
  void removeObjectNow(GameObject* object);
  // A component's last calls before it goes: its routines and delayed calls
  // stop, then OnDisable (when enabled) and OnDestroy (when awoken).
  void retire(Component* c);
  void cleanupRoutines();
  void doSceneLoad(const SceneRequest& request);
  // Large blocks get mappings of their own, never the main heap's pages, and
  // the heap keeps up to kTrimThreshold of free pages at its top between trims.
  static void keepLargeBlocksMapped();
  void awakeScene(int handle);
  GameObject* cloneHierarchy(const GameObject& original, GameObject* parentCopy, detail::CloneContext& ctx,
                             std::vector<GameObject*>& created);

  RuntimeOptions options_;
  TimeState time_;
  detail::RoutineClock clock_;
  double accumulator_ = 0.0;
  InputState input_;
  RandomSource random_;
  SceneRegistry registry_;
  SceneInfo activeScene_;
  int nextSceneHandle_ = 2;
  bool building_ = false;
  int buildingHandle_ = 0;
  std::optional<SceneRequest> pendingLoad_;  // loads at the end of the frame
  bool quitRequested_ = false;
  bool hasFocus_ = true;
  bool paused_ = false;
  int screenW_ = 540;
  int screenH_ = 960;
  std::optional<ResolutionRequest> resolutionRequest_;
  float screenDpi_ = 0.0f;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // creation order; null once removed
  bool anyDestroyDue_ = false;
  bool maybeUnstarted_ = true;  // some component may still wait for its Start
  std::vector<RoutineEntry> routines_;
  RoutineId nextRoutineId_ = 1;
  std::vector<InvokeEntry> invokes_;
  std::uint64_t nextInvokeOrder_ = 0;
  std::vector<DelayedDestroy> delayedDestroys_;
  PointerPress press_;
  std::shared_ptr<MainThreadQueue> mainThreadQueue_ = std::make_shared<MainThreadQueue>();

  std::unordered_map<std::type_index, std::unique_ptr<Subsystem>> systems_;
  std::vector<Subsystem*> systemOrder_;

  Runtime* previous_ = nullptr;
};

// ---- templates

template <class T>
std::vector<T*> Runtime::findObjectsOfType() const {
  std::vector<T*> out;
  for (Component* c : components_) {
    if (!detail::findable(c)) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* Runtime::findObjectOfType() const {
  for (Component* c : components_) {
    if (!detail::findable(c)) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class S>
S& Runtime::system() {
  auto it = systems_.find(std::type_index(typeid(S)));
  if (it != systems_.end()) return static_cast<S&>(*it->second);
  auto owned = std::make_unique<S>(*this);
  S& ref = *owned;
  systemOrder_.push_back(owned.get());
  systems_.emplace(std::type_index(typeid(S)), std::move(owned));
  return ref;
}

template <class S>
S* Runtime::findSystem() const {
  auto it = systems_.find(std::type_index(typeid(S)));
  return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

}  // namespace tp
