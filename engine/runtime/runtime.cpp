#include "engine/runtime/runtime.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string_view>

namespace tp {

// [SECTION] current runtime, construction

namespace {
// Owns nothing. Constructing a runtime, running frame() or calling loadSceneNow() points it at
// that runtime, so with several alive, game code reaches the one that ran last.
Runtime* currentRuntime = nullptr;

// The one place an exception from game code is caught: it is logged with what
// was running ("Exception in Bad/Thrower.Update: ...", "... routine: ...") and
// the call counts as done. `where` names the caller only when something threw.
// False when it threw.
template <class Where, class F>
bool guardedRun(Where&& where, F&& call) {
  std::string error;
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    // The text is copied out because the exception is gone once the handler ends, and where() is
    // called after that.
    error = e.what();
  } catch (...) {
    error = "unknown error";
  }
  Debug::logError("Exception in " + where() + ": " + error);
  return false;
}

// A call into a component: `what` follows its object's and type's names.
template <class F>
bool guardedCall(const Component* c, std::string_view what, F&& call) {
  // The component's names are read after the call has failed, so a component has to outlive its
  // own callback. That is one reason destroy sets a flag instead of deleting.
  return guardedRun([&] { return c->name() + "/" + c->typeName() + std::string(what); }, call);
}

// Parents come before their children in the result. removeObjectNow relies on this when it walks
// the list backwards to free children first. Inactive objects are included.
void collectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform().children()) collectSubtree(child->gameObject(), out);
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(std::move(options)), random_(options_.seed) {
  keepLargeBlocksMapped();
  previous_ = currentRuntime;
  currentRuntime = this;
  // Objects made before the first load belong to this unnamed scene. Its handle is 2, since 0 and
  // 1 are set aside as kPrefabScene and kKeptScene; the first loaded scene gets 3.
  activeScene_ = {"", -1, nextSceneHandle_++};
}

// Tears down without OnDisable or OnDestroy. This runtime is made current for the duration, so
// destructors that ask for the current runtime reach the one they belong to.
Runtime::~Runtime() {
  Runtime* saved = currentRuntime;
  currentRuntime = this;
  // Work posted from now on is dropped: what it would reach is going.
  mainThreadQueue_->close();
  // Suspended routines go first, as destroying one runs the destructors of its locals while the
  // components they may refer to still exist.
  for (RoutineEntry& r : routines_) {
    if (r.handle) r.handle.destroy();
  }
  routines_.clear();
  invokes_.clear();
  // Destroy objects before the subsystems they may have registered with.
  for (auto& go : objects_) {
    if (!go) continue;
    // All objects and components are killed in this pass before any memory is freed below, so no
    // destructor meets a neighbour that still counts as alive.
    go->kill();
    go->transform_->kill();
    for (auto& c : go->components_) c->kill();
  }
  objects_.clear();
  components_.clear();
  systemOrder_.clear();
  systems_.clear();
  // If this runtime was the current one, the one before it takes over; if another was current,
  // that one stays.
  currentRuntime = (saved == this) ? previous_ : saved;
}

Runtime& Runtime::current() {
  if (!currentRuntime) throw std::logic_error("no runtime is running");
  return *currentRuntime;
}

Runtime* Runtime::currentOrNull() {
  return currentRuntime;
}

// Adds the dot the log format expects: with "OnHit" as `what`, a failure reads "Exception in
// Ball/Mover.OnHit: ...".
void Runtime::guarded(Component* c, const char* what, const std::function<void()>& call) {
  guardedCall(c, std::string(".") + what, call);
}

// [SECTION] objects

GameObject* Runtime::createObject(std::string name) {
  const int scene = building_ ? buildingHandle_ : activeScene_.handle;
  auto* go = new GameObject(*this, std::move(name), scene, false);
  // slot_ must equal the index in objects_, because removeObjectNow frees the object through it
  // without a search. Only the compaction in removeDueObjects changes it later.
  go->slot_ = objects_.size();
  objects_.emplace_back(go);
  return go;
}

// Components of a template are listed like others, but get no Awake and are turned down by
// receivesCallbacks. A scene load makes no exception for templates: a root one goes with the old
// scene unless dontDestroyOnLoad has moved it.
GameObject* Runtime::createPrefab(std::string name) {
  const int scene = building_ ? buildingHandle_ : activeScene_.handle;
  auto* go = new GameObject(*this, std::move(name), scene, true);
  go->slot_ = objects_.size();
  objects_.emplace_back(go);
  return go;
}

std::vector<GameObject*> Runtime::sceneObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  for (const auto& go : objects_) {
    if (go && !go->prefab_ && !go->destroyDue_) out.push_back(go.get());
  }
  return out;
}

// Asked right before each call rather than once per loop, so a component that an earlier callback
// disabled, hid or destroyed is skipped in the same pass. started_ is left to the callers:
// runStarts needs the unstarted ones, and pointer events reach them too.
bool Runtime::receivesCallbacks(const Component* c) const {
  const GameObject* go = c->gameObject();
  return c->enabled_ && c->awoken_ && !c->destroyDue_ && !go->destroyDue_ && !go->prefab_ && go->activeInHierarchy();
}

void Runtime::awakeAndEnable(Component* c) {
  GameObject* go = c->gameObject();
  if (!c->awoken_) {
    // Set before the call, so an Awake that toggles its own object's activity doesn't start a
    // second Awake, and one that throws isn't repeated.
    c->awoken_ = true;
    guardedCall(c, ".Awake", [c] { c->Awake(); });
  }
  // Tested after Awake because Awake may have disabled, hidden or destroyed the component, or
  // switched it on so that enabledChanged has already called OnEnable. A disabled component thus
  // gets Awake now and OnEnable when it is switched on.
  if (c->enabled_ && !c->enabledCalled_ && !c->destroyDue_ && !go->destroyDue_ && go->activeInHierarchy()) {
    c->enabledCalled_ = true;
    maybeUnstarted_ = true;
    guardedCall(c, ".OnEnable", [c] { c->OnEnable(); });
  }
}

void Runtime::componentAdded(Component* c) {
  c->slot_ = components_.size();
  components_.push_back(c);
  GameObject* go = c->gameObject();
  // While a scene is being built, waking waits for awakeScene, so an Awake can find objects the
  // builder adds later. Components put on kept objects meanwhile wake at once.
  if (go->prefab_ || (building_ && go->scene_ == buildingHandle_)) return;
  if (go->activeInHierarchy()) awakeAndEnable(c);
}

void Runtime::activityChanged(GameObject* root, bool nowActive) {
  if (root->prefab_) return;
  std::vector<GameObject*> subtree;
  // The tree is collected before any callback runs, since a callback may add or move children.
  collectSubtree(root, subtree);
  if (nowActive) {
    if (building_ && root->scene_ == buildingHandle_) return;
    for (GameObject* go : subtree) {
      if (!go->activeInHierarchy()) continue;
      // Walked by index with the size read again each turn: an Awake may add a component to this
      // object, which can reallocate the vector.
      for (size_t i = 0; i < go->components_.size(); ++i) awakeAndEnable(go->components_[i].get());
    }
    return;
  }
  for (GameObject* go : subtree) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      // Hiding an object ends its routines for good, and showing it again doesn't resume them.
      // Disabling just the component, in enabledChanged, leaves them running, and named delayed
      // calls survive both.
      stopRoutinesOf(c);
      // enabledCalled_ pairs the two callbacks: OnDisable comes only after an OnEnable, and once
      // for each.
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        guardedCall(c, ".OnDisable", [c] { c->OnDisable(); });
      }
    }
  }
}

void Runtime::enabledChanged(Component* c) {
  GameObject* go = c->gameObject();
  // Nothing is lost by returning here: awakeAndEnable reads enabled_ when the component is woken
  // or its object is shown.
  if (go->prefab_ || !c->awoken_ || !go->activeInHierarchy()) return;
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    maybeUnstarted_ = true;
    guardedCall(c, ".OnEnable", [c] { c->OnEnable(); });
  } else if (!c->enabled_ && c->enabledCalled_) {
    c->enabledCalled_ = false;
    guardedCall(c, ".OnDisable", [c] { c->OnDisable(); });
  }
}

GameObject* Runtime::cloneHierarchy(const GameObject& original, GameObject* parentCopy, detail::CloneContext& ctx,
                                    std::vector<GameObject*>& created) {
  const int scene = parentCopy ? parentCopy->scene_ : (building_ ? buildingHandle_ : activeScene_.handle);
  auto* copy = new GameObject(*this, original.name_, scene, false);
  copy->slot_ = objects_.size();
  objects_.emplace_back(copy);
  created.push_back(copy);
  copy->layer_ = original.layer_;
  copy->tag_ = original.tag_;
  // The fields are written directly, without setters, so no callback can run on a half-made copy.
  // instantiate brings the derived state up to date once the tree is complete.
  copy->activeSelf_ = original.activeSelf_;
  Transform& t = *copy->transform_;
  t.localPosition_ = original.transform_->localPosition_;
  t.localRotation_ = original.transform_->localRotation_;
  t.localScale_ = original.transform_->localScale_;
  // Objects, transforms and, below, components are all recorded, as a reference may point at any
  // of the three.
  ctx.copies[&original] = copy;
  ctx.copies[original.transform_.get()] = copy->transform_.get();
  if (parentCopy) {
    t.parent_ = parentCopy->transform_.get();
    parentCopy->transform_->children_.push_back(&t);
  }
  for (const auto& c : original.components_) {
    std::unique_ptr<Component> cc = c->cloner_ ? c->cloner_(*c) : nullptr;
    if (!cc) throw std::runtime_error(c->typeName() + " on " + original.name_ + " cannot be copied");
    cc->gameObject_ = copy;
    // Without the cloner a copy could not be copied in its turn.
    cc->cloner_ = c->cloner_;
    ctx.copies[c.get()] = cc.get();
    copy->components_.push_back(std::move(cc));
  }
  for (const Transform* child : original.transform_->children_) {
    cloneHierarchy(*child->gameObject(), copy, ctx, created);
  }
  return copy;
}

// Works in strict stages: copy the tree silently, redirect references, attach and place it, list
// its components, then wake them. Waking any earlier would let an Awake see references that still
// point into the original.
GameObject* Runtime::instantiate(const GameObject& original, Transform* parent, const glm::vec3* position,
                                 const glm::quat* rotation) {
  detail::CloneContext ctx;
  std::vector<GameObject*> created;
  GameObject* copy = nullptr;
  // Reset to null on both ways out, because ctx is a local and the pointer would dangle after the
  // return.
  detail::activeCloneContext() = &ctx;
  try {
    copy = cloneHierarchy(original, nullptr, ctx, created);
  } catch (...) {
    detail::activeCloneContext() = nullptr;
    for (GameObject* go : created) markDestroyDue(go);
    throw;
  }
  detail::activeCloneContext() = nullptr;
  // References into the copied hierarchy move to the copies; others stay.
  for (detail::RefBase* ref : ctx.refs) {
    auto it = ctx.copies.find(ref->rawTarget());
    if (it != ctx.copies.end()) ref->retarget(it->second);
  }
  copy->name_ = original.name_ + "(Clone)";
  if (parent) {
    copy->scene_ = parent->gameObject()->scene_;
    // The scene decides when the copy wakes. Under a parent in the scene being built it waits for
    // awakeScene; under a kept parent it wakes below, even during a build.
    for (GameObject* go : created) go->scene_ = copy->scene_;
    copy->transform_->parent_ = parent;
    parent->children_.push_back(copy->transform_.get());
  }
  copy->refreshActivity();
  // A null position or rotation leaves the original's local value, now relative to the new parent.
  if (position) copy->transform_->setPosition(*position);
  if (rotation) copy->transform_->setRotation(*rotation);
  copy->transform_->touch();

  // All components are listed before the first Awake, so a search made there covers the whole
  // copy.
  for (GameObject* go : created) {
    for (auto& c : go->components_) {
      c->slot_ = components_.size();
      components_.push_back(c.get());
    }
  }
  const bool deferred = building_ && copy->scene_ == buildingHandle_;
  if (!deferred) {
    for (GameObject* go : created) {
      if (!go->activeInHierarchy()) continue;
      for (size_t i = 0; i < go->components_.size(); ++i) awakeAndEnable(go->components_[i].get());
    }
  }
  return copy;
}

// The flag silences the whole subtree at once through receivesCallbacks, while pointers to it stay
// valid until removeDueObjects runs.
void Runtime::markDestroyDue(GameObject* object) {
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  for (GameObject* go : subtree) go->destroyDue_ = true;
  anyDestroyDue_ = true;
}

void Runtime::destroy(GameObject* object, float delaySeconds) {
  if (!object || !object->alive()) return;
  if (delaySeconds > 0.0f) {
    // The delay counts in game time: 2.5 s asked for at time 10 comes due at 12.5, and time scale
    // 0 or a hold puts it off. The Ref lets the entry lapse if the object goes earlier by other
    // means.
    delayedDestroys_.push_back({Ref<GameObject>(object), time_.time + delaySeconds});
    return;
  }
  markDestroyDue(object);
}

void Runtime::destroy(Component* component) {
  if (!component || !component->alive()) return;
  component->destroyDue_ = true;
  anyDestroyDue_ = true;
}

void Runtime::dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->transform_->root()->gameObject();
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  // The whole tree moves, from the root down, because a scene load picks what to remove by looking
  // at roots; keeping just a child would not save it.
  for (GameObject* go : subtree) go->scene_ = kKeptScene;
}

void Runtime::retire(Component* c) {
  stopRoutinesOf(c);
  cancelInvoke(c, nullptr);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    guardedCall(c, ".OnDisable", [c] { c->OnDisable(); });
  }
  if (c->awoken_) guardedCall(c, ".OnDestroy", [c] { c->OnDestroy(); });
}

void Runtime::removeObjectNow(GameObject* root) {
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  for (GameObject* go : subtree) {
    for (size_t i = 0; i < go->components_.size(); ++i) retire(go->components_[i].get());
  }
  if (press_.target.get() && std::find(subtree.begin(), subtree.end(), press_.target.get()) != subtree.end()) {
    press_ = {};
  }
  root->transform_->detachFromParent();
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    for (auto& c : go->components_) {
      components_[c->slot_] = nullptr;
      c->kill();
    }
    go->transform_->kill();
    go->kill();
    objects_[go->slot_].reset();
  }
}

void Runtime::removeDueObjects() {
  for (int pass = 0; anyDestroyDue_ && pass < 16; ++pass) {
    anyDestroyDue_ = false;
    // Single components first.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i];
      if (!c || !c->destroyDue_ || c->gameObject()->destroyDue_) continue;
      retire(c);
      components_[i] = nullptr;
      c->kill();
      auto& owned = c->gameObject()->components_;
      owned.erase(std::remove_if(owned.begin(), owned.end(), [c](auto& p) { return p.get() == c; }), owned.end());
    }
    std::vector<GameObject*> roots;
    for (auto& go : objects_) {
      if (!go || !go->destroyDue_) continue;
      Transform* p = go->transform_->parent_;
      if (p && p->gameObject()->destroyDue_) continue;
      roots.push_back(go.get());
    }
    for (GameObject* go : roots) removeObjectNow(go);
  }
  // Compact the lists, keeping creation order.
  size_t w = 0;
  for (size_t i = 0; i < components_.size(); ++i) {
    if (!components_[i]) continue;
    components_[i]->slot_ = w;
    components_[w++] = components_[i];
  }
  components_.resize(w);
  w = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    if (!objects_[i]) continue;
    objects_[i]->slot_ = w;
    if (w != i) objects_[w] = std::move(objects_[i]);
    ++w;
  }
  objects_.resize(w);
  cleanupRoutines();
}

// [SECTION] routines and delayed calls

RoutineId Runtime::startRoutine(Component* owner, Routine routine) {
  detail::RoutineHandle h = routine.release();
  if (!h) return 0;
  if (!owner->gameObject()->activeInHierarchy() || owner->gameObject()->prefab_) {
    Debug::logWarning("Coroutine couldn't be started because the game object '" + owner->name() + "' is inactive!");
    h.destroy();
    return 0;
  }
  const RoutineId id = nextRoutineId_++;
  // Entered as running before the body is resumed, so a body that stops itself, or a cleanup
  // meanwhile, can't destroy the coroutine frame being executed.
  routines_.push_back({id, owner, Ref<Component>(owner), h, false, true});
  // The body runs at once up to its first wait.
  bool done = true;
  guardedCall(owner, " routine", [&] {
    h.resume();
    done = h.done();
    // An exception in the body is kept in the promise; it is thrown again here so that guardedCall
    // logs it.
    if (done && h.promise().error) std::rethrow_exception(h.promise().error);
  });
  // Looked up again by id, as the body may have started other routines and moved the entries.
  for (RoutineEntry& r : routines_) {
    if (r.id != id) continue;
    r.running = false;
    if (done) r.stopped = true;
  }
  return done ? 0 : id;
}

void Runtime::stopRoutine(RoutineId id) {
  for (RoutineEntry& r : routines_) {
    if (r.id == id) r.stopped = true;
  }
}

void Runtime::stopRoutinesOf(const Component* owner) {
  for (RoutineEntry& r : routines_) {
    if (r.owner == owner) r.stopped = true;
  }
}

// A stopped routine that is still running is kept, and a later cleanup takes it. The others close
// up in their starting order.
void Runtime::cleanupRoutines() {
  auto keep = routines_.begin();
  for (auto it = routines_.begin(); it != routines_.end(); ++it) {
    if (it->stopped && !it->running) {
      if (it->handle) it->handle.destroy();
      continue;
    }
    if (keep != it) *keep = std::move(*it);
    ++keep;
  }
  routines_.erase(keep, routines_.end());
}

// A negative delay counts as 0, which means the next time runTimedWork collects due calls: this
// frame when asked for from Update or a routine, the next frame from LateUpdate or from another
// delayed call.
void Runtime::invoke(Component* owner, const std::string& name, float seconds, std::function<void()> call) {
  invokes_.push_back(
      {Ref<Component>(owner), name, time_.time + std::max(0.0f, seconds), std::move(call), false, nextInvokeOrder_++});
}

bool Runtime::isInvoking(const Component* owner, const std::string* name) const {
  for (const InvokeEntry& e : invokes_) {
    if (e.cancelled || e.owner.get() != owner) continue;
    if (!name || e.name == *name) return true;
  }
  return false;
}

// A null name cancels all of the owner's calls. Entries are just marked here; runTimedWork erases
// them.
void Runtime::cancelInvoke(const Component* owner, const std::string* name) {
  for (InvokeEntry& e : invokes_) {
    if (e.owner.get() != owner) continue;
    if (!name || e.name == *name) e.cancelled = true;
  }
}

void Runtime::runTimedWork() {
  // Routines, in the order they were started.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped) continue;
    Component* owner = routines_[i].ownerRef.get();
    if (!owner || owner->destroyDue_ || owner->gameObject()->destroyDue_) {
      routines_[i].stopped = true;
      continue;
    }
    // The handle is copied and entries are reached by index, since the step may start a routine
    // and reallocate the list.
    detail::RoutineHandle h = routines_[i].handle;
    routines_[i].running = true;
    // Stays true if the step throws, so a routine that threw is over.
    bool done = true;
    guardedCall(owner, " routine", [&] { done = detail::stepRoutine(h); });
    routines_[i].running = false;
    if (done) routines_[i].stopped = true;
  }
  cleanupRoutines();

  // Named delayed calls whose time has come, earliest first.
  std::vector<size_t> due;
  for (size_t i = 0; i < invokes_.size(); ++i) {
    // Game time is a sum of rounded deltas, so a call due at 0.3 may find the clock at 0.299999.
    // The small margin lets it run then, not a frame late.
    if (!invokes_[i].cancelled && invokes_[i].due <= time_.time + 1e-5) due.push_back(i);
  }
  // The order number settles ties, as std::sort keeps none. Due times 1.5 (order 7), 1.2 (order 9)
  // and 1.5 (order 3) run as 9, 3, 7.
  std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
    if (invokes_[a].due != invokes_[b].due) return invokes_[a].due < invokes_[b].due;
    return invokes_[a].order < invokes_[b].order;
  });
  // Due calls are moved out and their entries erased before the first one runs: a call may post
  // new ones into invokes_, and isInvoking no longer counts the call being made.
  std::vector<std::pair<Ref<Component>, std::function<void()>>> calls;
  for (size_t i : due) {
    invokes_[i].cancelled = true;
    calls.emplace_back(invokes_[i].owner, std::move(invokes_[i].call));
  }
  invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                 invokes_.end());
  for (auto& [ownerRef, call] : calls) {
    Component* owner = ownerRef.get();
    // Only destruction drops a call; a disabled or hidden owner still gets it.
    if (!owner || owner->destroyDue_ || owner->gameObject()->destroyDue_) continue;
    guardedCall(owner, ".Invoke", call);
  }

  // Delayed destroys.
  for (DelayedDestroy& d : delayedDestroys_) {
    if (d.due <= time_.time + 1e-5 && d.object) {
      // Just marks, so no callback can change the list during this walk. LateUpdate already skips
      // the object, and endOfFrame removes it.
      markDestroyDue(d.object.get());
      d.object = nullptr;
    }
  }
  delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                        [](const DelayedDestroy& d) { return !d.object; }),
                         delayedDestroys_.end());
}

// [SECTION] the frame

void Runtime::releaseGameTime() {
  // Stops at 0, so a surplus release can't cancel out a later hold.
  if (time_.gameTimeHolds > 0) --time_.gameTimeHolds;
}

template <class F>
void Runtime::callStarted(const char* what, F&& call) {
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || !c->started_ || !receivesCallbacks(c)) continue;
    guardedCall(c, what, [&] { call(c); });
  }
}

void Runtime::runFixedSteps() {
  if (time_.timeScale <= 0.0f || gameTimeHeld()) return;
  accumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  while (accumulator_ + 1e-7 >= step) {
    accumulator_ -= step;
    time_.inFixedStep = true;
    // One shown by this step waits for its Start after the steps.
    callStarted(".FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->fixedStep(static_cast<float>(step));
    time_.inFixedStep = false;
    if (time_.timeScale <= 0.0f) {
      // Whatever stopped time must not see another step run in this frame.
      accumulator_ = 0.0;
      break;
    }
  }
}

void Runtime::routePointer() {
  const glm::vec2 pos = input_.pointerPosition();
  auto dispatch = [this](GameObject* target, const char* what, const PointerEventData& ev, int kind) {
    if (!target) return;
    for (size_t i = 0; i < target->components_.size(); ++i) {
      Component* c = target->components_[i].get();
      auto* handler = dynamic_cast<PointerHandler*>(c);
      if (!handler || !receivesCallbacks(c)) continue;
      guardedCall(c, what, [&] {
        if (kind == 0)
          handler->OnPointerDown(ev);
        else if (kind == 1)
          handler->OnPointerDrag(ev);
        else
          handler->OnPointerUp(ev);
      });
      if (!target->alive()) return;
    }
  };
  const auto held = [this] {
    return std::any_of(systemOrder_.begin(), systemOrder_.end(), [](Subsystem* s) { return s->holdsPresses(); });
  };
  if (input_.pointerPressedThisFrame() && held()) {
    press_ = {};
  } else if (input_.pointerPressedThisFrame()) {
    std::vector<Subsystem*> pickers = systemOrder_;
    std::stable_sort(pickers.begin(), pickers.end(),
                     [](Subsystem* a, Subsystem* b) { return a->pointerPriority() < b->pointerPriority(); });
    GameObject* target = nullptr;
    for (Subsystem* s : pickers) {
      target = s->pickPointer(pos);
      if (target) break;
    }
    press_ = {Ref<GameObject>(target), pos, pos, true};
    dispatch(target, ".OnPointerDown", {pos, pos, {0, 0}}, 0);
  } else if (press_.active && input_.pointerHeld()) {
    const PointerEventData ev{pos, press_.pressPosition, pos - press_.last};
    press_.last = pos;
    dispatch(press_.target.get(), ".OnPointerDrag", ev, 1);
  }
  if (press_.active && input_.pointerReleasedThisFrame()) {
    const PointerEventData ev{pos, press_.pressPosition, pos - press_.last};
    GameObject* target = press_.target.get();
    press_ = {};
    dispatch(target, ".OnPointerUp", ev, 2);
  }
}

void Runtime::runStarts() {
  if (!maybeUnstarted_) return;
  // Lowered before the loop, so anything a Start shows or enables raises it again.
  maybeUnstarted_ = false;
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (!c || c->started_) continue;
    if (!receivesCallbacks(c)) {
      maybeUnstarted_ = true;  // hidden or disabled for now; it starts when shown
      continue;
    }
    c->started_ = true;
    guardedCall(c, ".Start", [c] { c->Start(); });
  }
  // Components added by these Starts lie past n and wait for the next Start point.
  if (components_.size() != n) maybeUnstarted_ = true;
}

void Runtime::runUpdate() {
  callStarted(".Update", [](Component* c) { c->Update(); });
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->afterUpdate(time_.deltaTime);
}

void Runtime::setApplicationFocus(bool hasFocus) {
  if (hasFocus == hasFocus_) return;
  hasFocus_ = hasFocus;
  callStarted(".OnApplicationFocus", [hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}

void Runtime::setApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  Debug::log(paused ? "Application paused (in the background)" : "Application resumed");
  callStarted(".OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Runtime::drainMainThreadQueue() {
  for (std::function<void()>& call : mainThreadQueue_->take()) {
    // No component stands behind these calls, so the log names the queue instead.
    guardedRun([] { return std::string("a call posted to the main thread"); }, call);
  }
}

void Runtime::runLateUpdate() {
  callStarted(".LateUpdate", [](Component* c) { c->LateUpdate(); });
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->lateUpdate(time_.deltaTime);
}

void Runtime::endOfFrame() {
  removeDueObjects();
  if (pendingLoad_) {
    SceneRequest request = std::move(*pendingLoad_);
    // Emptied before the load, so a scene requested by the builder or by an Awake is kept for the
    // end of the next frame.
    pendingLoad_.reset();
    doSceneLoad(request);
  }
  input_.beginFrame();
}

void Runtime::frame(float realDeltaSeconds) {
  currentRuntime = this;
  time_.frameCount++;
  // Starts due see the time the frame begins with; a wait they begin counts
  // from there.
  clock_ = {time_.time, time_.realtime, time_.frameCount};
  runStarts();

  const float real = std::max(0.0f, realDeltaSeconds);
  // With the default maximum of 1/3, a 0.5 s hitch at time scale 2 gives an unscaled delta of
  // 0.333 and a delta of 0.667, while realtime advances by the full 0.5.
  const float unscaled = std::min(real, time_.maximumDeltaTime);
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = gameTimeHeld() ? 0.0f : unscaled * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaled;
  time_.realtime += real;
  clock_ = {time_.time, time_.realtime, time_.frameCount};

  runFixedSteps();
  routePointer();
  runStarts();
  drainMainThreadQueue();
  runUpdate();
  runTimedWork();
  runLateUpdate();
  endOfFrame();
}

void Runtime::render() {
  std::vector<Subsystem*> passes = systemOrder_;
  std::stable_sort(passes.begin(), passes.end(),
                   [](Subsystem* a, Subsystem* b) { return a->renderOrder() < b->renderOrder(); });
  for (Subsystem* s : passes) s->render();
}

// [SECTION] scenes

void Runtime::loadScene(const std::string& name) {
  auto req = registry_.find(name);
  if (!req) {
    Debug::logError("Scene '" + name + "' couldn't be loaded because it has not been registered.");
    return;
  }
  // The last request in a frame wins. An unknown name returns above and leaves an earlier request
  // standing.
  pendingLoad_ = std::move(req);
}

void Runtime::loadScene(BuildIndex buildIndex) {
  auto req = registry_.find(buildIndex);
  if (!req) {
    Debug::logError("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded.");
    return;
  }
  pendingLoad_ = std::move(req);
}

// The old scene's objects are freed before this returns, so a caller must not hold on to pointers
// to them. An unknown name changes nothing and isn't logged.
bool Runtime::loadSceneNow(const std::string& name) {
  auto req = registry_.find(name);
  if (!req) return false;
  currentRuntime = this;
  doSceneLoad(*req);
  return true;
}

void Runtime::doSceneLoad(const SceneRequest& request) {
  // Subsystems hear of the unload while the old objects still exist.
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->sceneUnloading();
  for (auto& go : objects_) {
    if (go && go->scene_ != kKeptScene && !go->transform_->parent_) markDestroyDue(go.get());
  }
  // Delayed work of the old scene dies with it.
  removeDueObjects();
  press_ = {};
  // The handle is new even when the same scene is loaded again, which tells its objects from those
  // of the earlier load.
  activeScene_ = {request.name, request.buildIndex, nextSceneHandle_++};
  building_ = true;
  buildingHandle_ = activeScene_.handle;
  // A builder that fails with a standard exception doesn't undo the load: what it made so far
  // stays and is woken below.
  try {
    request.build(*this);
  } catch (const std::exception& e) {
    Debug::logError("Building scene " + request.name + " failed: " + e.what());
  }
  // Lowered before waking, so objects made by an Awake wake at once instead of waiting for an
  // awakeScene already under way.
  building_ = false;
  for (size_t i = 0; i < systemOrder_.size(); ++i) systemOrder_[i]->sceneBuilt();
  awakeScene(activeScene_.handle);
  giveBackFreedMemory();
}

void Runtime::giveBackFreedMemory() {
  // What was freed since the last time (an unloaded scene's objects, meshes
  // and textures, a busy stretch's short-lived buffers) leaves the allocator
  // holding its pages (in every thread's arena, the GL driver's drawing
  // threads among them) for later use; handed back at every load and quiet
  // moment, the memory of a long session follows what the current scene holds.
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void Runtime::keepLargeBlocksMapped() {
  // By default glibc raises its mapping threshold to the size of every large
  // block freed (up to 32 MiB), so once the GL driver has freed its first big
  // buffers, blocks of a few MiB come from the main heap instead. There the
  // small blocks allocated beside them outlive them and pin the heap's pages:
  // its free memory rose with every load of a scene that draws much (from 20
  // to 55 MiB over 25 loads of a scene of 80 animated models), all of it
  // resident. A fixed threshold keeps every block from 128 KiB up in a mapping
  // of its own, handed back when it is freed. Such blocks are few (some
  // hundreds a scene, beside the driver's hundreds of thousands of 64 KiB and
  // under), so the cost of mapping them is not seen.
  //
  // Fixing the mapping threshold also fixes the trim threshold, at 128 KiB:
  // the heap would then hand back its top every time that much lay free,
  // which the driver's per-draw blocks do within every frame, and fault the
  // same pages in again a moment later (hundreds of faults and dozens of brk
  // calls a drawn frame). The heap keeps up to kTrimThreshold free at its top
  // instead; what a scene frees is handed back at loads and quiet moments
  // (giveBackFreedMemory), so a long session's memory still follows the scene.
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
#endif
}

void Runtime::awakeScene(int handle) {
  // The size is read again each turn, so components added by an Awake are visited too. Those that
  // have already woken pass through unchanged, because awakeAndEnable checks its flags.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c) continue;
    GameObject* go = c->gameObject();
    if (go->scene_ != handle || go->prefab_ || !go->activeInHierarchy()) continue;
    awakeAndEnable(c);
  }
}

}  // namespace tp
