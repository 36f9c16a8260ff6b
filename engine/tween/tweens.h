#pragma once
// Tweens: the runtime's tweening facility. Moves a position (or only its x or
// y), a local position or a scale, fades a colour or drives any float, over a
// duration with an easing curve, and calls back when done.
//
// Rules every tween keeps:
// - It advances after every LateUpdate of the frame, on game time (time scale 0
//   freezes it) unless it was switched to real time.
// - Its start value is read when it starts (after its delay); its last step sets
//   the end value exactly, then its completion callback runs once.
// - When its target dies, or its object's destruction comes due, it ends
//   quietly: no further write and no callback. A tween with no target at all
//   (a free value tween) ends when the scene unloads.
// - Tweens created or killed during the advance (from a setter or a completion
//   callback) take effect at once, and new ones first move on the next frame.

#include <concepts>
#include <functional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/runtime/component.h"
#include "engine/runtime/object.h"
#include "engine/runtime/subsystem.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"

namespace tp {

class GameObject;
class Runtime;
class Transform;

class Tweens final : public Subsystem {
 public:
  using ColorGetter = std::function<glm::vec4(Component&)>;
  using ColorSetter = std::function<void(Component&, const glm::vec4&)>;

  explicit Tweens(Runtime& runtime) : runtime_(runtime) {}
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  // The tweens of the current runtime.
  static Tweens& current();

  // World position to `to`, or only its x or only its y (the other axes stay
  // free, so an x and a y tween of one object run side by side).
  TweenHandle move(Transform* target, const glm::vec3& to, float duration);
  TweenHandle moveX(Transform* target, float x, float duration);
  TweenHandle moveY(Transform* target, float y, float duration);
  // The same on the position relative to the parent.
  TweenHandle moveLocal(Transform* target, const glm::vec3& to, float duration);
  TweenHandle moveLocalX(Transform* target, float x, float duration);
  TweenHandle moveLocalY(Transform* target, float y, float duration);
  // Local scale to `to`.
  TweenHandle scale(Transform* target, const glm::vec3& to, float duration);

  // A colour of any component, read and written through get and set, to `to`.
  // The setter is only ever called while the component lives.
  TweenHandle color(Component* target, ColorGetter get, ColorSetter set, const glm::vec4& to, float duration);
  // Fades an image (any component with a public glm::vec4 `color` field, or with
  // color() and setColor()) to the colour `to`.
  template <class C>
  TweenHandle fadeImage(C* image, const glm::vec4& to, float duration);

  // Any float from `from` to `to`, handed to set each frame. With a target, the
  // tween ends quietly when the target dies; without one, at the next scene unload.
  TweenHandle value(float from, float to, float duration, std::function<void(float)> set,
                    const Object* target = nullptr);

  // Ends a tween quietly. Unknown or finished ids are ignored.
  void kill(TweenId id);
  // Ends quietly every tween of this target: the object itself, its transform or
  // any of its components when it is a GameObject. Returns how many.
  int killTweensOf(const Object* target);
  bool isActive(TweenId id) const;
  int activeCount() const;

  void lateUpdate(float dt) override;
  void sceneUnloading() override;

 private:
  friend class TweenHandle;

  enum class Kind { Position, LocalPosition, Scale, Color, Value };
  struct Entry {
    TweenId id = 0;
    Kind kind = Kind::Value;
    Ref<Object> target;
    bool hasTarget = false;
    Ref<GameObject> targetObject;  // the object whose destruction ends the tween
    bool targetHasObject = false;
    Ref<Object> link;
    bool hasLink = false;
    Ref<GameObject> linkObject;
    bool linkHasObject = false;
    unsigned axes = 0b111;  // position kinds: which of x, y, z the tween writes
    glm::vec4 from{0.0f};
    glm::vec4 to{0.0f};
    bool fromGiven = false;
    bool started = false;
    float duration = 0.0f;
    float delay = 0.0f;
    double createdGame = 0.0;
    double createdReal = 0.0;
    bool unscaled = false;
    Ease ease = kDefaultEase;
    ColorGetter getColor;
    ColorSetter setColor;
    std::function<void(float)> setValue;
    std::function<void()> onComplete;
    bool dead = false;
  };

  TweenHandle add(Entry entry, const char* what);
  TweenHandle addMove(Kind kind, Transform* target, const glm::vec3& to, unsigned axes, float duration,
                      const char* what);
  Entry* find(TweenId id);
  const Entry* find(TweenId id) const;
  static void linkEntry(Entry& e, const Object* owner);
  bool targetGone(const Entry& e) const;
  glm::vec4 read(Entry& e) const;
  void write(Entry& e, float progress, bool final);

  Runtime& runtime_;
  std::vector<Entry> entries_;
  std::vector<Entry> pending_;  // created while the list is walked
  bool walking_ = false;
  TweenId nextId_ = 1;
};

// ---- templates

template <class C>
TweenHandle Tweens::fadeImage(C* image, const glm::vec4& to, float duration) {
  static_assert(std::is_base_of_v<Component, C>, "fadeImage takes a component");
  if constexpr (requires(C & c) {
                  { c.color } -> std::convertible_to<glm::vec4>;
                  c.color = glm::vec4(0.0f);
                }) {
    return color(
        image, [](Component& c) { return glm::vec4(static_cast<C&>(c).color); },
        [](Component& c, const glm::vec4& v) { static_cast<C&>(c).color = v; }, to, duration);
  } else {
    return color(
        image, [](Component& c) { return glm::vec4(static_cast<C&>(c).color()); },
        [](Component& c, const glm::vec4& v) { static_cast<C&>(c).setColor(v); }, to, duration);
  }
}

}  // namespace tp
