/*
 * Stores running tweens as entries and moves each one along in lateUpdate(). The creating methods
 * check their arguments, fill an Entry and pass it to add(), which stamps its id and creation
 * times and returns a handle. Each frame lateUpdate() ends tweens whose target or linked owner is
 * gone, reads the start value once the delay is over, and writes the eased value. Killing just
 * sets a dead flag, and dead entries are erased at the end of the walk. Entries created during the
 * walk wait in pending_ until then, because growing entries_ would break the references in use.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <exception>
#include <string>

#include <fmt/format.h>

#include "engine/runtime/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/runtime.h"
#include "engine/runtime/transform.h"

namespace tp {

// [SECTION] helpers

namespace {

// Frame times are sums of floats: a 1 s tween stepped 50 times by 0.02 s must
// end on the 50th frame, as the runtime's delayed calls do.
constexpr double kTimeEpsilon = 1e-5;

// The game object whose destruction ends a tween of this target.
GameObject* owningObject(const Object* target) {
  // The const_cast only lets the result be a non-const pointer; nothing is changed here. An object
  // that is none of these three kinds gives null, and its tween then watches the object's own
  // reference alone.
  auto* o = const_cast<Object*>(target);
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* t = dynamic_cast<Transform*>(o)) return t->gameObject();
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
  return nullptr;
}

// hasObject tells a target that never had a game object from one whose game object has died, since
// the reference is empty in both cases. An object marked for destruction counts as gone already,
// before it is actually freed.
bool objectGone(const Ref<Object>& ref, const Ref<GameObject>& object, bool hasObject) {
  if (!ref) return true;
  if (!hasObject) return false;
  GameObject* go = object.get();
  return !go || go->isDestroying();
}

float checkedDuration(float duration, const char* what) {
  // NaN fails this comparison too, so it ends up as 0 like a negative duration.
  if (duration >= 0.0f) return duration;
  Debug::logWarning(
      fmt::format("Tweens::{}: duration {} is not a length of time; the tween ends at once", what, duration));
  return 0.0f;
}

}  // namespace

Tweens& Tweens::current() {
  return Runtime::current().system<Tweens>();
}

// [SECTION] creating tweens

TweenHandle Tweens::add(Entry entry, const char* what) {
  entry.id = nextId_++;
  entry.duration = checkedDuration(entry.duration, what);
  // Both clocks are stamped because the handle may switch the tween to real time after this
  // returns.
  entry.createdGame = runtime_.time().time;
  entry.createdReal = runtime_.time().realtime;
  const TweenId id = entry.id;
  (walking_ ? pending_ : entries_).push_back(std::move(entry));
  return TweenHandle(this, id);
}

TweenHandle Tweens::addMove(Kind kind, Transform* target, const glm::vec3& to, unsigned axes, float duration,
                            const char* what) {
  if (!target) {
    Debug::logWarning(fmt::format("Tweens::{}: there is no transform to move", what));
    return {};
  }
  // An object on its way out gets no new tween, and so no callback.
  if (target->gameObject()->isDestroying()) return {};
  Entry e;
  e.kind = kind;
  // The transform and its game object are both referenced: the first is what gets written, the
  // second shows early that destruction has begun and lets killTweensOf() match by object.
  e.target = Ref<Object>(target);
  e.hasTarget = true;
  e.targetObject = Ref<GameObject>(target->gameObject());
  e.targetHasObject = true;
  e.axes = axes;
  e.to = glm::vec4(to, 0.0f);
  e.duration = duration;
  return add(std::move(e), what);
}

TweenHandle Tweens::move(Transform* target, const glm::vec3& to, float duration) {
  return addMove(Kind::Position, target, to, 0b111, duration, "move");
}

// The zeros for the other axes are never applied: mask 0b001 lets write() change x alone, so a
// moveX and a moveY can run on the same transform together.
TweenHandle Tweens::moveX(Transform* target, float x, float duration) {
  return addMove(Kind::Position, target, glm::vec3(x, 0.0f, 0.0f), 0b001, duration, "moveX");
}

TweenHandle Tweens::moveY(Transform* target, float y, float duration) {
  return addMove(Kind::Position, target, glm::vec3(0.0f, y, 0.0f), 0b010, duration, "moveY");
}

TweenHandle Tweens::moveLocal(Transform* target, const glm::vec3& to, float duration) {
  return addMove(Kind::LocalPosition, target, to, 0b111, duration, "moveLocal");
}

TweenHandle Tweens::moveLocalX(Transform* target, float x, float duration) {
  return addMove(Kind::LocalPosition, target, glm::vec3(x, 0.0f, 0.0f), 0b001, duration, "moveLocalX");
}

TweenHandle Tweens::moveLocalY(Transform* target, float y, float duration) {
  return addMove(Kind::LocalPosition, target, glm::vec3(0.0f, y, 0.0f), 0b010, duration, "moveLocalY");
}

TweenHandle Tweens::scale(Transform* target, const glm::vec3& to, float duration) {
  return addMove(Kind::Scale, target, to, 0b111, duration, "scale");
}

TweenHandle Tweens::color(Component* target, ColorGetter get, ColorSetter set, const glm::vec4& to, float duration) {
  if (!target) {
    Debug::logWarning("Tweens::color: there is no component to colour");
    return {};
  }
  if (!get || !set) {
    Debug::logWarning("Tweens::color: the colour tween of " + target->name() + " needs a getter and a setter");
    return {};
  }
  GameObject* go = target->gameObject();
  // A component without a game object is accepted and followed through its own reference.
  if (go && go->isDestroying()) return {};
  Entry e;
  e.kind = Kind::Color;
  e.target = Ref<Object>(target);
  e.hasTarget = true;
  e.targetObject = Ref<GameObject>(go);
  e.targetHasObject = go != nullptr;
  e.to = to;
  e.duration = duration;
  e.getColor = std::move(get);
  e.setColor = std::move(set);
  return add(std::move(e), "color");
}

TweenHandle Tweens::value(float from, float to, float duration, std::function<void(float)> set, const Object* target) {
  if (!set) {
    Debug::logWarning("Tweens::value: there is no setter to drive");
    return {};
  }
  Entry e;
  e.kind = Kind::Value;
  if (target) {
    GameObject* go = owningObject(target);
    if (go && go->isDestroying()) return {};
    e.target = Ref<Object>(const_cast<Object*>(target));
    e.hasTarget = true;
    e.targetObject = Ref<GameObject>(go);
    e.targetHasObject = go != nullptr;
  }
  e.from = glm::vec4(from, 0.0f, 0.0f, 0.0f);
  // The start value is known, so lateUpdate() must not read one; a number tween has no property to
  // read from.
  e.fromGiven = true;
  e.to = glm::vec4(to, 0.0f, 0.0f, 0.0f);
  e.duration = duration;
  e.setValue = std::move(set);
  return add(std::move(e), "value");
}

// [SECTION] finding and killing

Tweens::Entry* Tweens::find(TweenId id) {
  // Id 0 belongs to empty handles. The pointer returned below is good only until the next add() or
  // lateUpdate(), which can move entries, so use it at once.
  if (id == 0) return nullptr;
  // Handles are mostly used right after creation: look from the back.
  for (auto* list : {&pending_, &entries_}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if (it->id == id) return it->dead ? nullptr : &*it;
    }
  }
  return nullptr;
}

const Tweens::Entry* Tweens::find(TweenId id) const {
  return const_cast<Tweens*>(this)->find(id);
}

void Tweens::kill(TweenId id) {
  // Only marks the entry, so a setter or callback may kill a tween, even its own, while
  // lateUpdate() is walking the list.
  if (Entry* e = find(id)) e->dead = true;
}

int Tweens::killTweensOf(const Object* target) {
  if (!target) return 0;
  int n = 0;
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& e : *list) {
      if (e.dead || !e.hasTarget) continue;
      // Passing a game object ends the tweens of its transform and components too; passing a
      // component ends only those made for that component. A linked owner is not compared.
      const bool match = e.target.get() == target || static_cast<const Object*>(e.targetObject.get()) == target;
      if (!match) continue;
      e.dead = true;
      ++n;
    }
  }
  return n;
}

bool Tweens::isActive(TweenId id) const {
  return find(id) != nullptr;
}

int Tweens::activeCount() const {
  int n = 0;
  for (const auto* list : {&entries_, &pending_}) {
    for (const Entry& e : *list) n += e.dead ? 0 : 1;
  }
  return n;
}

void Tweens::sceneUnloading() {
  // A free tween's setter most likely reaches into the scene that is going.
  for (auto* list : {&entries_, &pending_}) {
    for (Entry& e : *list) {
      // Tweens with a target or a link are left alone here, and targetGone() ends them once that
      // object is gone.
      if (!e.hasTarget && !e.hasLink) e.dead = true;
    }
  }
}

// An entry holds one link, so linking again replaces the earlier owner.
void Tweens::linkEntry(Entry& e, const Object* owner) {
  GameObject* go = owningObject(owner);
  e.link = Ref<Object>(const_cast<Object*>(owner));
  e.hasLink = true;
  e.linkObject = Ref<GameObject>(go);
  e.linkHasObject = go != nullptr;
}

// [SECTION] advancing

bool Tweens::targetGone(const Entry& e) const {
  // Either loss is enough: a link ends the tween even while its target lives, and the other way
  // round.
  if (e.hasLink && objectGone(e.link, e.linkObject, e.linkHasObject)) return true;
  return e.hasTarget && objectGone(e.target, e.targetObject, e.targetHasObject);
}

// The casts rely on the creating methods: the three transform kinds come from addMove() and Color
// from color(). The caller must have passed targetGone() first, so that the reference isn't empty.
glm::vec4 Tweens::read(Entry& e) const {
  switch (e.kind) {
    case Kind::Position:
      return glm::vec4(static_cast<Transform*>(e.target.get())->position(), 0.0f);
    case Kind::LocalPosition:
      return glm::vec4(static_cast<Transform*>(e.target.get())->localPosition(), 0.0f);
    case Kind::Scale:
      return glm::vec4(static_cast<Transform*>(e.target.get())->localScale(), 0.0f);
    case Kind::Color:
      return e.getColor(*static_cast<Component*>(e.target.get()));
    case Kind::Value:
      break;
  }
  return e.from;
}

void Tweens::write(Entry& e, float progress, bool final) {
  // The last step lands on the end value exactly, whatever the rounding on the way.
  const glm::vec4 v = final ? e.to : e.from + (e.to - e.from) * progress;
  switch (e.kind) {
    case Kind::Position:
    case Kind::LocalPosition: {
      auto* t = static_cast<Transform*>(e.target.get());
      // The current position is read again at each step, so axes outside the mask keep whatever
      // other code or another tween gave them.
      glm::vec3 p = e.kind == Kind::Position ? t->position() : t->localPosition();
      for (int axis = 0; axis < 3; ++axis) {
        if (e.axes & (1u << axis)) p[axis] = v[axis];
      }
      if (e.kind == Kind::Position)
        t->setPosition(p);
      else
        t->setLocalPosition(p);
      return;
    }
    case Kind::Scale:
      // Scale sets all three axes and does not look at the mask.
      static_cast<Transform*>(e.target.get())->setLocalScale(glm::vec3(v));
      return;
    case Kind::Color:
      e.setColor(*static_cast<Component*>(e.target.get()), v);
      return;
    case Kind::Value:
      e.setValue(v.x);
      return;
  }
}

// Takes time from the runtime's clocks rather than the frame time passed in, so rounding doesn't
// build up here. walking_ stays true through the completion callbacks as well: a tween started in
// one goes to pending_ and takes its first step in a later call.
void Tweens::lateUpdate(float) {
  walking_ = true;
  const TimeState& clock = runtime_.time();
  std::vector<std::function<void()>> finished;
  for (Entry& e : entries_) {
    if (e.dead) continue;
    if (targetGone(e)) {
      e.dead = true;
      continue;
    }
    const double now = e.unscaled ? clock.realtime : clock.time;
    const double start = (e.unscaled ? e.createdReal : e.createdGame) + e.delay;
    // Counted from the end of the delay, not from the first step. Created at 2.0 s with delay 0.5,
    // a tween seen at 2.6 s has already run 0.1 s; with duration 0.4, t is 0.25 and OutQuad gives
    // 0.4375.
    const double elapsed = now - start;
    if (elapsed < -kTimeEpsilon) continue;  // still waiting out its delay
    try {
      if (!e.started) {
        e.started = true;
        // Read this late so that a delayed tween starts from where the target is now, not where it
        // was at creation.
        if (!e.fromGiven) e.from = read(e);
      }
      // A zero duration is always final here, which keeps the division below from dividing by
      // zero.
      const bool final = elapsed >= e.duration - kTimeEpsilon;
      const float t = final ? 1.0f : static_cast<float>(std::max(0.0, elapsed) / e.duration);
      write(e, evaluateEase(e.ease, t), final);
      if (final) {
        // Marked before its callback runs, so isActive() is already false inside it. The callback
        // is moved out because the entry is erased below.
        e.dead = true;
        if (e.onComplete) finished.push_back(std::move(e.onComplete));
      }
    } catch (const std::exception& ex) {
      Debug::logError(std::string("A tween's setter failed, the tween ends: ") + ex.what());
      // A throwing getter or setter ends this tween without its completion callback, and the
      // others still take their step.
      e.dead = true;
    } catch (...) {
      Debug::logError("A tween's setter failed, the tween ends: unknown error");
      e.dead = true;
    }
  }
  // Callbacks run once every tween has taken its step, in creation order.
  for (auto& call : finished) {
    try {
      call();
    } catch (const std::exception& ex) {
      Debug::logError(std::string("Exception in a tween's completion callback: ") + ex.what());
    } catch (...) {
      Debug::logError("Exception in a tween's completion callback: unknown error");
    }
  }
  // Erased only now, when no reference into the list is held any more.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
  for (Entry& e : pending_) {
    // A tween both created and killed during this call is dropped here without ever taking a step.
    if (!e.dead) entries_.push_back(std::move(e));
  }
  pending_.clear();
  walking_ = false;
}

}  // namespace tp
