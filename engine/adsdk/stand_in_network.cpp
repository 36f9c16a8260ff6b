#include "engine/adsdk/stand_in_network.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/adsdk/ad_overlay.h"
#include "engine/adsdk/ad_slot.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/ui_system.h"

namespace tp {

// [SECTION] modes

namespace {

struct ModeName {
  StandInMode mode;
  std::string_view name;
};
constexpr ModeName kModes[] = {{StandInMode::Fill, "fill"},
                               {StandInMode::Slow, "slow"},
                               {StandInMode::NoFill, "no-fill"},
                               {StandInMode::CloseEarly, "close-early"},
                               {StandInMode::FailShow, "fail-show"}};

StandInNetwork* currentNetwork = nullptr;

// Wants exactly `count` ASCII digits, so "123" with a count of 4 fails, as does a sign or a space.
bool digits(std::string_view s, size_t count) {
  return s.size() == count && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string_view standInModeName(StandInMode mode) {
  for (const ModeName& m : kModes) {
    if (m.mode == mode) return m.name;
  }
  return "fill";
}

std::optional<StandInMode> parseStandInMode(std::string_view name) {
  for (const ModeName& m : kModes) {
    if (m.name == name) return m.mode;
  }
  return std::nullopt;
}

std::string standInModeNames() {
  std::string out;
  for (const ModeName& m : kModes) {
    if (!out.empty()) out += ", ";
    out += m.name;
  }
  return out;
}

// [SECTION] the worker

struct StandInNetwork::Core {
  explicit Core(StandInNetworkDef d) : def(std::move(d)), wallStart(std::chrono::steady_clock::now()) {}

  struct Task {
    double due = 0.0;
    // Breaks ties between equal due times, so tasks posted for the same moment run in the order
    // they were posted.
    std::uint64_t seq = 0;
    std::function<void()> run;
  };

  // Main thread only: settings, the screen, the ad on it.
  StandInNetworkDef def;
  RequestConfiguration configuration;
  Runtime* runtime = nullptr;
  // Set on attach so that the clock carries on: with the network at 12 s and a new runtime at 0 s
  // the offset is 12, and 3 s into that runtime the network reads 15.
  double runtimeOffset = 0.0;  // network time minus the attached runtime's unscaled time
  Ref<AdOverlay> overlay;
  int shown = 0;
  std::atomic<int> initializations{0};

  // Shared with the worker, under `mutex`.
  std::mutex mutex;
  std::condition_variable wake;  // the worker waits for work
  std::condition_variable idle;  // advance waits for the worker
  std::vector<Task> tasks;
  std::uint64_t nextSeq = 0;
  double clock = 0.0;
  bool gateOpen = false;  // Frames: the worker runs only inside advance
  bool busy = false;
  bool stopping = false;
  std::chrono::steady_clock::time_point wallStart;
  std::thread worker;
  std::thread::id workerId;

  double wallNow() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); }
  // The caller must hold `mutex`. It is not recursive, so code already under the lock uses this
  // and not now(), which would lock it again.
  double nowLocked() const { return def.clock == AdClock::Wall ? wallNow() : clock; }
  double now() {
    std::lock_guard lock(mutex);
    return nowLocked();
  }

  void post(double due, std::function<void()> run) {
    {
      std::lock_guard lock(mutex);
      tasks.push_back({due, nextSeq++, std::move(run)});
    }
    wake.notify_all();
  }

  // The task that runs next, or tasks.end().
  std::vector<Task>::iterator earliest() {
    return std::min_element(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
  }
  // The frame clock needs the gate open as well as the due time reached. The small tolerance keeps
  // rounding in the summed times from pushing a task to the next frame.
  bool runnable(const Task& t) const {
    if (def.clock == AdClock::Wall) return t.due <= wallNow();
    return gateOpen && t.due <= clock + 1e-9;
  }
  bool anyRunnable() {
    auto it = earliest();
    return it != tasks.end() && runnable(*it);
  }

  // Runs the earliest task, off the lock, when it is due; false when none is.
  // The worker and the browser's main thread both run tasks only through here.
  bool runOneDue(std::unique_lock<std::mutex>& lock) {
    auto it = earliest();
    if (it == tasks.end() || !runnable(*it)) return false;
    Task task = std::move(*it);
    tasks.erase(it);
    busy = true;
    lock.unlock();
    task.run();
    task.run = nullptr;  // the closure's captures die here, off the lock
    lock.lock();
    busy = false;
    return true;
  }

  void run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      if (runOneDue(lock)) continue;
      idle.notify_all();
      auto it = earliest();
      if (def.clock == AdClock::Wall && it != tasks.end()) {
        wake.wait_until(lock, wallStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                              std::chrono::duration<double>(it->due)));
      } else {
        wake.wait(lock);
      }
    }
  }

#ifdef __EMSCRIPTEN__
  // The browser build has no threads: the tasks that are due run here, on the
  // main thread, in the order the worker would run them (on either clock).
  void advance(double seconds) {
    std::unique_lock lock(mutex);
    if (def.clock != AdClock::Wall) clock = std::max(clock, seconds);
    if (busy) return;  // a handler that moves the clock must not run tasks inside itself
    gateOpen = true;
    while (runOneDue(lock)) continue;
    gateOpen = false;
  }
#else
  void advance(double seconds) {
    if (def.clock == AdClock::Wall) return;
    std::unique_lock lock(mutex);
    clock = std::max(clock, seconds);
    // A handler on the worker that moves the clock must not wait for itself.
    if (std::this_thread::get_id() == workerId) return;
    gateOpen = true;
    wake.notify_all();
    idle.wait(lock, [this] { return !busy && !anyRunnable(); });
    gateOpen = false;
  }
#endif
};

// [SECTION] the runtime's side: clock and presses

namespace {

class AdNetworkPump final : public Subsystem {
 public:
  explicit AdNetworkPump(Runtime& runtime) : runtime_(runtime) {}
  // Clears the core's pointer only if it still names this runtime; the network may have been
  // attached to another one since.
  ~AdNetworkPump() override {
    if (auto core = core_.lock(); core && core->runtime == &runtime_) core->runtime = nullptr;
  }

  void drive(const std::shared_ptr<StandInNetwork::Core>& core) { core_ = core; }

  // Before the UI: while an ad is on screen, every press belongs to it.
  int pointerPriority() const override { return -10; }
  // Returns null when no ad is up, which leaves the press to others. Otherwise a hit inside the
  // overlay's hierarchy goes to that object, so its buttons work, and everything else is swallowed
  // by the root.
  GameObject* pickPointer(glm::vec2 screenPoint) override {
    auto core = core_.lock();
    if (!core) return nullptr;
    AdOverlay* overlay = core->overlay.get();
    if (!overlay || overlay->closed() || overlay->isDestroying()) return nullptr;
    GameObject* root = overlay->gameObject();
    if (UiSystem* ui = runtime_.findSystem<UiSystem>()) {
      GameObject* hit = ui->raycast(screenPoint);
      if (hit && (hit == root || hit->transform().isChildOf(&root->transform()))) return hit;
    }
    return root;  // beside the ad's canvas too: the press goes nowhere
  }

  void lateUpdate(float) override {
    auto core = core_.lock();
    // A pump keeps its core after the network moves to another runtime, so without the runtime
    // check two runtimes would drive one clock.
    if (core && core->runtime == &runtime_) core->advance(core->runtimeOffset + runtime_.time().unscaledTime);
  }

 private:
  Runtime& runtime_;
  std::weak_ptr<StandInNetwork::Core> core_;
};

}  // namespace

// [SECTION] the network

StandInNetwork::StandInNetwork(StandInNetworkDef def) : core_(std::make_shared<Core>(std::move(def))) {
  Core* core = core_.get();
#ifndef __EMSCRIPTEN__  // the browser's page runs the tasks in advance()
  {
    // run() begins by taking this lock, so the worker cannot reach a task before workerId is
    // stored; advance relies on that id to recognise the worker. The raw pointer is enough because
    // the destructor joins the thread before core_ is released.
    std::lock_guard lock(core->mutex);
    core->worker = std::thread([core] { core->run(); });
    core->workerId = core->worker.get_id();
  }
#else
  (void)core;
#endif
  previous_ = currentNetwork;
  currentNetwork = this;
}

StandInNetwork::~StandInNetwork() {
  {
    // `stopping` is set under the lock so that the worker cannot miss the wake-up between testing
    // the flag and going to sleep.
    std::lock_guard lock(core_->mutex);
    core_->stopping = true;
  }
  core_->wake.notify_all();
  if (core_->worker.joinable()) core_->worker.join();
  if (currentNetwork == this) currentNetwork = previous_;
}

StandInNetwork& StandInNetwork::current() {
  if (!currentNetwork) {
    // The constructor registers the fallback as the current network, so later calls take the
    // return below.
    static StandInNetwork fallback;
    return fallback;
  }
  return *currentNetwork;
}

bool StandInNetwork::validAdUnitId(std::string_view id) {
  // An id shorter than the prefix already fails this comparison, so remove_prefix never cuts more
  // than there is. A second slash fails the digit check on the unit part.
  if (id.substr(0, kPublisherPrefix.size()) != kPublisherPrefix) return false;
  id.remove_prefix(kPublisherPrefix.size());
  const size_t slash = id.find('/');
  return slash != std::string_view::npos && digits(id.substr(0, slash), 16) && digits(id.substr(slash + 1), 10);
}

// Needs no lock: the worker itself reads only the clock setting from `def`, and load and show fix
// what they need from the mode before posting.
void StandInNetwork::setMode(StandInMode mode) {
  core_->def.mode = mode;
}

StandInMode StandInNetwork::mode() const {
  return core_->def.mode;
}

void StandInNetwork::setPictures(std::vector<std::string> files) {
  core_->def.pictures = std::move(files);
}

void StandInNetwork::attach(Runtime& runtime) {
  if (core_->runtime == &runtime) return;
  // Network time never runs back: a new runtime's clock starts where the network's is.
  core_->runtimeOffset = core_->now() - runtime.time().unscaledTime;
  core_->runtime = &runtime;
  runtime.system<AdNetworkPump>().drive(core_);
}

Runtime* StandInNetwork::attachedRuntime() const {
  return core_->runtime;
}

void StandInNetwork::attachToCurrentRuntime() {
  if (Runtime* rt = Runtime::currentOrNull(); rt && rt != core_->runtime) attach(*rt);
}

void StandInNetwork::advance(double seconds) {
  core_->advance(seconds);
}

double StandInNetwork::now() const {
  return core_->now();
}

// A closed overlay may still exist as an object; it counts as no ad, so the next show is not
// refused.
AdOverlay* StandInNetwork::overlay() const {
  AdOverlay* o = core_->overlay.get();
  return o && !o->closed() ? o : nullptr;
}

int StandInNetwork::initializeCount() const {
  return core_->initializations.load();
}

// [SECTION] what the SDK asks of it

void StandInNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
  core_->configuration = configuration;
}

RequestConfiguration StandInNetwork::requestConfiguration() const {
  return core_->configuration;
}

void StandInNetwork::initialize(std::function<void(const InitializationStatus&)> onComplete) {
  attachToCurrentRuntime();
  core_->initializations++;
  // Due at once, but still queued: on the frame clock the callback runs during the next advance,
  // not inside this call.
  core_->post(core_->now(), [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete({AdapterState::Ready, "Stand-in network ready"});
  });
}

void StandInNetwork::load(const std::shared_ptr<detail::AdSlot>& slot, const AdRequest&) {
  attachToCurrentRuntime();
  std::uint64_t generation = 0;
  {
    std::lock_guard lock(slot->mutex);
    // A destroyed ad, or one on screen, ignores the request without an event. Any other state,
    // Used included, starts over at Loading.
    if (slot->destroyed || slot->state == AdState::Showing) return;
    slot->state = AdState::Loading;
    // Marks the newest load. If a second load makes this 2 while the first is pending, the first
    // task finds its 1 outdated and raises nothing, so only the second reports.
    generation = ++slot->loadGeneration;
  }
  const StandInMode mode = core_->def.mode;
  // The outcome is settled now but delivered after the latency, so a later setMode does not change
  // it. A bad id takes precedence over NoFill.
  std::optional<AdError> error;
  if (!validAdUnitId(slot->info.adUnitId)) {
    error = AdError{AdErrorCode::InvalidRequest, "Invalid ad unit id '" + slot->info.adUnitId + "'"};
  } else if (mode == StandInMode::NoFill) {
    error = AdError{AdErrorCode::NoFill, "No ad to show"};
  }
  const double latency = mode == StandInMode::Slow ? core_->def.slowFillSeconds : core_->def.fillSeconds;
  core_->post(core_->now() + latency, [slot, generation, error] {
    {
      // The lock ends before the event is raised, because a handler may call isLoaded, loadAd or
      // destroy, which take the same mutex.
      std::lock_guard lock(slot->mutex);
      if (slot->destroyed || slot->loadGeneration != generation) return;
      slot->state = error ? AdState::Failed : AdState::Loaded;
    }
    if (error) {
      slot->failedToLoad.raise(slot->info, *error);
    } else {
      slot->loaded.raise(slot->info, {});
    }
  });
}

void StandInNetwork::show(const std::shared_ptr<detail::AdSlot>& slot) {
  attachToCurrentRuntime();
  Core& core = *core_;
  // Failures are posted and not raised here, so show never runs a handler inside the caller's own
  // call.
  auto failToShow = [&](AdErrorCode code, std::string message) {
    core.post(core.now(),
              [slot, error = AdError{code, std::move(message)}] { slot->failedToShow.raise(slot->info, error); });
  };
  AdState state = AdState::New;
  {
    std::lock_guard lock(slot->mutex);
    if (slot->destroyed) return;
    state = slot->state;
  }
  // This refusal and the next leave the slot's state alone, so an ad refused because another is on
  // screen stays Loaded and can be shown later. The failure after them spends the ad.
  if (state != AdState::Loaded) return failToShow(AdErrorCode::NotReady, "The ad has not loaded");
  if (overlay()) return failToShow(AdErrorCode::AlreadyShowing, "Another ad is on screen");
  if (core.def.mode == StandInMode::FailShow || !core.runtime) {
    {
      std::lock_guard lock(slot->mutex);
      slot->state = AdState::Used;
    }
    return failToShow(AdErrorCode::Internal,
                      core.runtime ? "The ad could not be shown" : "There is no screen to show the ad on");
  }
  {
    std::lock_guard lock(slot->mutex);
    slot->state = AdState::Showing;
  }

  AdOverlayDef def;
  def.format = slot->info.format;
  def.closableAfter = core.def.interstitialClosableAfter;
  def.rewardAfter = core.def.rewardedSeconds;
  if (core.def.mode == StandInMode::CloseEarly) def.selfCloseAfter = core.def.closeEarlyAfter;
  if (!core.def.pictures.empty()) {
    // `shown` counts the ads put on screen, so with three pictures the fourth ad (count 3) wraps
    // round to picture 0.
    def.picture = core.def.pictures[static_cast<size_t>(core.shown) % core.def.pictures.size()];
  }
  core.shown++;
  def.testAd = !core.configuration.testDeviceIds.empty();
  // The overlay keeps these callbacks, so a shared pointer would let an ad on screen keep the core
  // alive after its network is gone. The slot is held strongly, as its events must outlive the ad
  // object.
  std::weak_ptr<Core> weak = core_;
  const Reward reward{core.def.rewardType, core.def.rewardAmount};
  def.onEarned = [weak, slot, reward] {
    if (auto c = weak.lock()) c->post(c->now(), [slot, reward] { slot->earnedReward.raise(slot->info, reward); });
  };
  // The slot becomes Used before the closed event is posted, so a handler never finds the ad still
  // Showing. If the network is gone the state still changes, but no event follows.
  def.onClosed = [weak, slot](bool) {
    {
      std::lock_guard lock(slot->mutex);
      slot->state = AdState::Used;
    }
    if (auto c = weak.lock()) {
      c->overlay = nullptr;
      c->post(c->now(), [slot] { slot->closed.raise(slot->info, {}); });
    }
  };
  core.overlay = AdOverlay::create(*core.runtime, std::move(def));
  core.post(core.now(), [slot] { slot->opening.raise(slot->info, {}); });
}

}  // namespace tp
