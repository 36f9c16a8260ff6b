#pragma once
// PhysicsWorld: the runtime's 3D physics, on Bullet. Rigid bodies and box
// colliders register here while enabled; each physics step pushes code-made
// changes into the simulation, steps it, moves the objects of dynamic bodies,
// then reports trigger enter and exit. It also casts rays and routes pointer
// presses to the collider under the pointer, or, for a press that meets none,
// to the nearest object that takes presses (the touch tolerance below).
//
// Triggers: a pair of overlapping colliders (exact box against box) counts when
// one of them is a trigger and at least one has a rigid body; trigger against
// trigger counts too. Enter and exit come from comparing each step's set of
// such pairs with the last step's, so switching a collider to trigger, a body
// to kinematic or changing a scale fires nothing by itself. A collider that is
// disabled, deactivated or destroyed leaves the set without an event.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/layers.h"
#include "engine/runtime/ray.h"
#include "engine/physics/raycast_hit.h"
#include "engine/runtime/subsystem.h"

namespace tp {

class Collider;
class Component;
class Rigidbody;
class Runtime;

class PhysicsWorld final : public Subsystem {
 public:
  // A ray from the main camera through a screen point (pixels, origin bottom
  // left), or nothing when there is no camera to ask.
  using ScreenRayProvider = std::function<std::optional<Ray>(glm::vec2 screenPoint)>;

  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  glm::vec3 gravity() const;
  void setGravity(const glm::vec3& g);

  // The nearest collider the ray meets within maxDistance among the layers of
  // the mask, triggers included. Rays reach at most 100 000 units; a ray that
  // starts inside a collider does not hit that collider.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                    int layerMask = Layers::kDefaultRaycastLayers);
  // Every collider the ray meets, nearest first.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     int layerMask = Layers::kDefaultRaycastLayers);

  void setScreenRayProvider(ScreenRayProvider provider) { rayProvider_ = std::move(provider); }
  std::optional<Ray> screenPointToRay(glm::vec2 screenPoint) const;

  // Touch tolerance: a finger is wider than a pixel. A press whose ray meets no
  // object that takes presses goes to the one whose silhouette centre lies
  // nearest to it on screen, within `radius` pixels; of two equally near
  // (within half a pixel), the one nearer the camera. Without a view, or with a
  // radius of 0, only the ray picks.
  struct NearPressView {
    // The radius in surface pixels, asked at every press.
    std::function<float()> radius;
    // Where the object shows: its silhouette centre (x, y in surface pixels)
    // and its depth from the camera; empty when it does not show. `press` and
    // `radius` let it pass over an object surely too far at little cost.
    std::function<std::optional<glm::vec3>(const GameObject& object, glm::vec2 press, float radius)> centreOf;
  };
  void setNearPressView(NearPressView view) { nearPress_ = std::move(view); }
  // The object a press at `screenPoint` takes by the touch tolerance alone.
  GameObject* nearestToPress(glm::vec2 screenPoint);

  // Pushes transforms and settings changed by code into the simulation. Steps,
  // ray casts and pointer picks do this themselves.
  void syncTransforms();

  // While one of these lives, ray casts do not sync: it syncs once as it
  // starts. For many casts with no moves between them (weighing every
  // character under the pointer), so each cast costs its own query only.
  class SyncedQueries {
   public:
    explicit SyncedQueries(PhysicsWorld& world) : world_(world) {
      world_.syncTransforms();
      ++world_.syncHeld_;
    }
    ~SyncedQueries() { --world_.syncHeld_; }
    SyncedQueries(const SyncedQueries&) = delete;
    SyncedQueries& operator=(const SyncedQueries&) = delete;

   private:
    PhysicsWorld& world_;
  };

  // Colliders overlapping in the trigger sense after the last step.
  size_t overlapCount() const { return overlaps_.size(); }
  size_t bodyCount() const;

  // --- Subsystem
  void fixedStep(float dt) override;
  int pointerPriority() const override { return 100; }
  GameObject* pickPointer(glm::vec2 screenPoint) override;

  // --- called by Collider and Rigidbody
  void addCollider(Collider* c);
  void removeCollider(Collider* c);
  void addRigidbody(Rigidbody* rb);
  void removeRigidbody(Rigidbody* rb);
  // A registered component is being deleted without having been disabled
  // (runtime teardown): drop its object's Bullet objects without touching it.
  void componentGone(Component* c);

 private:
  struct State;
  int syncHeld_ = 0;  // live SyncedQueries
  struct Overlap {
    std::uint64_t keyA = 0;  // instance ids, keyA < keyB
    std::uint64_t keyB = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    bool operator<(const Overlap& o) const { return keyA != o.keyA ? keyA < o.keyA : keyB < o.keyB; }
    bool sameAs(const Overlap& o) const { return keyA == o.keyA && keyB == o.keyB; }
  };

  void findOverlaps(std::vector<Overlap>& out);
  void dispatchTriggers(std::vector<Overlap> now);
  void callTrigger(Collider* self, Collider* other, bool enter);
  void dropOverlapsOf(const Collider* c);

  Runtime& runtime_;
  std::unique_ptr<State> s_;
  std::vector<Overlap> overlaps_;  // sorted
  ScreenRayProvider rayProvider_;
  NearPressView nearPress_;
  bool warnedNoCamera_ = false;
};

}  // namespace tp
