// PhysicsWorld on Bullet.
//
// [SECTION] Bullet state and helpers
// [SECTION] building an object's Bullet objects
// [SECTION] registration
// [SECTION] sync: code-made changes into the simulation
// [SECTION] the step
// [SECTION] triggers
// [SECTION] rays and pointer picks

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

#include "engine/physics/collider.h"
#include "engine/physics/physics_actor.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"

namespace tp {

using detail::BodySettings;
using detail::PhysicsActor;
using detail::PhysicsPart;
using detail::toBt;
using detail::toGlm;

// [SECTION] Bullet state and helpers

namespace {

// RaycastAll caps the distance with this. The default reach is infinite, and an infinite end point
// would turn the zero components of a direction into NaN.
constexpr float kMaxRayLength = 100000.0f;
// Bullet needs some thickness; a flat box keeps this much.
constexpr float kMinHalfExtent = 1e-3f;
// Bullet takes a mass of zero as immovable, so a dynamic body with mass 0 or less is given this
// instead and still falls.
constexpr float kMinMass = 1e-4f;

// Who may touch whom physically. Trigger overlaps are found apart from this.
enum : int {
  // Bullet pairs two objects when each one's group bit is in the other's mask. These bits are
  // apart from the game's layers, which matter to rays and presses.
  kGroupStatic = 1,
  kGroupKinematic = 2,
  kGroupDynamic = 4,
  kGroupAll = kGroupStatic | kGroupKinematic | kGroupDynamic,
};

// A dynamic body meets all three groups (mask 7), while static and kinematic objects accept just
// the dynamic one (mask 4). A wall and a moving platform therefore never pair, since neither mask
// holds the other's bit.
int maskFor(int group, bool trigger) {
  if (trigger) return 0;  // a trigger takes no contact: it never pairs in the broadphase
  return group == kGroupDynamic ? kGroupAll : kGroupDynamic;
}

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

// The scale loses its sign here, so a lossy scale of (-2, 1, 1) is handled as (2, 1, 1).
// State::sync compares against absolute values for the same reason; a signed comparison would
// rebuild a mirrored object each time its transform changed.
Pose poseOf(const GameObject& go) {
  const Transform& t = go.transform();
  return {t.position(), t.rotation(), glm::abs(t.lossyScale())};
}

// Where a collider's box sits: the object's pose moved by the scaled centre.
btTransform partTransform(const Pose& pose, const glm::vec3& center) {
  // The centre is scaled before it is rotated because it is given in local space. With centre (1,
  // 0, 0), scale (2, 1, 1) and a quarter turn about z, the box sits at position + (0, 2, 0). The
  // step undoes this same sum to get the object's position back.
  const glm::vec3 p = pose.position + pose.rotation * (center * pose.scale);
  return btTransform(toBt(pose.rotation), toBt(p));
}

// The values go in by position, so their order must match the fields of BodySettings. State::sync
// compares this snapshot with the one last applied to find out what code has changed.
BodySettings settingsOf(const Rigidbody& rb) {
  return {rb.mass, rb.useGravity, rb.followsTransform(), rb.drag, rb.angularDrag, rb.constraints};
}

// Bullet multiplies the effect of forces and impulses by this factor per axis. Freezing Y alone
// gives (1, 0, 1): the body slides but cannot be pushed up or down.
btVector3 linearFactor(RigidbodyConstraints c) {
  return {frozen(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
          frozen(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
          frozen(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

btVector3 angularFactor(RigidbodyConstraints c) {
  return {frozen(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
          frozen(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
          frozen(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// Drag k slows a body by the factor exp(-k) per second.
float dampingFor(float drag) {
  // Bullet keeps the share (1 - damping) of the velocity per second, so a drag of 1 gives damping
  // 0.632 and leaves 0.368 of the speed after one second. Negative drag counts as zero. The cap of
  // 0.999 is reached at a drag of about 6.9, and higher values brake no harder.
  return std::clamp(1.0f - std::exp(-std::max(0.0f, drag)), 0.0f, 0.999f);
}

bool objectGone(const GameObject* go) {
  return !go->alive() || go->isDestroying() || !go->activeInHierarchy();
}

// Exact overlap of two boxes, by Bullet's box-box contact test.
bool boxesOverlap(const PhysicsPart& a, const PhysicsPart& b) {
  struct AnyContact final : btDiscreteCollisionDetectorInterface::Result {
    bool hit = false;
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
      // Bullet reports penetration as a negative distance, so boxes that merely touch, at distance
      // 0, count as overlapping too.
      if (depth <= 0.0f) hit = true;
    }
  };
  // Both parts must be built at this point: the detector reads their shapes, and collisionObject()
  // falls back to the actor's body for a part without an object of its own.
  btBoxBoxDetector detector(a.shape.get(), b.shape.get());
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = a.collisionObject()->getWorldTransform();
  input.m_transformB = b.collisionObject()->getWorldTransform();
  AnyContact result;
  detector.getClosestPoints(input, result, nullptr);
  return result.hit;
}

}  // namespace

// Member order matters. The world holds pointers to the four objects above it and so is built
// after them and destroyed before them. The actors come later still and are destroyed first, which
// is why their Bullet objects have to be taken out of the world beforehand.
struct PhysicsWorld::State {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::vector<std::unique_ptr<PhysicsActor>> actors;  // in the order objects first registered
  // Raw pointers into the cells owned by `actors`. obtain() and erase() change both containers
  // together, so an entry here never outlives its actor.
  std::unordered_map<const GameObject*, PhysicsActor*> byObject;

  PhysicsActor* find(const GameObject* go) const {
    auto it = byObject.find(go);
    return it == byObject.end() ? nullptr : it->second;
  }

  // Returns the object's actor, creating an empty, unbuilt one if needed; the caller then builds
  // it. The reference survives growth of the vector because the actor lives in its own heap cell,
  // which Rigidbody::actor_ relies on as well.
  PhysicsActor& obtain(GameObject* go) {
    if (PhysicsActor* a = find(go)) return *a;
    auto owned = std::make_unique<PhysicsActor>();
    owned->object = go;
    PhysicsActor* a = owned.get();
    actors.push_back(std::move(owned));
    byObject[go] = a;
    return *a;
  }

  // Frees the actor, so call unbuild() first: the Bullet world holds plain pointers to the body
  // and collision objects. The map entry goes first because its key is read from the actor.
  void erase(PhysicsActor* a) {
    byObject.erase(a->object);
    actors.erase(std::find_if(actors.begin(), actors.end(), [a](auto& p) { return p.get() == a; }));
  }

  // build() does not look for Bullet objects that already exist, so an actor that may have some
  // goes through unbuild() first. The pair also carries a dynamic body's velocity across, by way
  // of the Rigidbody.
  void unbuild(PhysicsActor& a);
  void build(PhysicsActor& a);
  void move(PhysicsActor& a);
  void sync(PhysicsActor& a);
  void applyInPlace(PhysicsActor& a, const BodySettings& s);
};

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), s_(std::make_unique<State>()) {
  s_->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
  // Objects moved by code get their bounds updated when they move.
  s_->world.setForceUpdateAllAabbs(false);
}

// Linked components must still exist here, as unbuild() writes velocities into the rigid bodies.
// Clearing the links lets components that outlive this world be registered with another one, since
// addCollider and addRigidbody turn away a component that has a world.
PhysicsWorld::~PhysicsWorld() {
  for (auto& a : s_->actors) {
    s_->unbuild(*a);
    for (auto& p : a->parts) p->collider->world_.value = nullptr;
    if (a->rigidbody) {
      a->rigidbody->world_.value = nullptr;
      a->rigidbody->actor_.value = nullptr;
    }
  }
  s_->actors.clear();
}

glm::vec3 PhysicsWorld::gravity() const {
  return toGlm(s_->world.getGravity());
}

// Bodies are flagged to ignore the world's gravity, so the new value has to be handed to each
// dynamic body. Waking them matters: a body asleep on the floor would otherwise stay there when
// gravity is turned round.
void PhysicsWorld::setGravity(const glm::vec3& g) {
  s_->world.setGravity(toBt(g));
  for (auto& a : s_->actors) {
    if (!a->body || a->applied.follows) continue;
    a->body->setGravity(a->applied.useGravity ? toBt(g) : btVector3(0, 0, 0));
    a->body->activate(true);
  }
}

size_t PhysicsWorld::bodyCount() const {
  size_t n = 0;
  for (auto& a : s_->actors) n += a->body ? 1 : 0;
  return n;
}

// [SECTION] building an object's Bullet objects

void PhysicsWorld::State::unbuild(PhysicsActor& a) {
  // Does nothing harmful on a new actor, whose pointers are all null. The velocity is saved before
  // the body goes, so a body falling at 5 units per second when a collider is added goes on
  // falling at that speed after the rebuild.
  if (a.body) {
    // A body that followed its transform starts at rest when it becomes dynamic.
    if (a.rigidbody && !a.applied.follows) {
      a.rigidbody->velocity_.value = toGlm(a.body->getLinearVelocity());
      a.rigidbody->angularVelocity_.value = toGlm(a.body->getAngularVelocity());
    }
    world.removeRigidBody(a.body.get());
    a.body.reset();
  }
  // Shapes go after the body and objects that point at them, and each object leaves the world
  // before it is freed.
  a.emptyShape.reset();
  for (auto& p : a.parts) {
    if (p->object) world.removeCollisionObject(p->object.get());
    p->object.reset();
    p->shape.reset();
  }
  a.built = false;
}

// The collider registered first becomes the shape of the rigid body, and the body is placed at the
// centre of that box rather than at the object's origin. Further colliders, or all of them when
// there is no Rigidbody, get collision objects of their own. The values read here are kept so that
// sync() can detect later changes.
void PhysicsWorld::State::build(PhysicsActor& a) {
  const Pose pose = poseOf(*a.object);
  a.scale = pose.scale;
  a.version = a.object->transform().version();
  for (auto& p : a.parts) {
    p->actor = &a;
    p->trigger = p->collider->isTrigger;
    p->size = p->collider->shapeSize();
    p->center = p->collider->shapeCenter();
    // Half extents take in scale and ignore the sign of the size. A flat box of size (2, 0, 4) at
    // scale 1 becomes (1, 0.001, 2).
    const glm::vec3 half = glm::max(glm::abs(p->size * pose.scale) * 0.5f, glm::vec3(kMinHalfExtent));
    p->shape = std::make_unique<btBoxShape>(toBt(half));
  }

  size_t firstLoosePart = 0;
  if (Rigidbody* rb = a.rigidbody) {
    const BodySettings s = settingsOf(*rb);
    const bool dynamic = !s.follows;
    btCollisionShape* shape = nullptr;
    glm::vec3 center(0.0f);
    bool trigger = false;
    if (a.parts.empty()) {
      a.emptyShape = std::make_unique<btEmptyShape>();
      shape = a.emptyShape.get();
    } else {
      shape = a.parts[0]->shape.get();
      center = a.parts[0]->center;
      trigger = a.parts[0]->trigger;
      firstLoosePart = 1;
    }
    const float mass = dynamic ? std::max(s.mass, kMinMass) : 0.0f;
    btVector3 inertia(0, 0, 0);
    // An empty shape has no inertia to calculate. The zero vector stays in that case, and Bullet
    // reads it as a body that torque cannot turn.
    if (dynamic && !a.parts.empty()) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = partTransform(pose, center);
    info.m_linearDamping = dampingFor(s.drag);
    info.m_angularDamping = dampingFor(s.angularDrag);
    a.body = std::make_unique<btRigidBody>(info);
    btRigidBody* body = a.body.get();
    // Overlap and ray queries get from a Bullet object back to its collider through this pointer.
    // Null marks a body without colliders, which they skip.
    body->setUserPointer(a.parts.empty() ? nullptr : a.parts[0].get());
    int flags = body->getCollisionFlags();
    if (!dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body->setCollisionFlags(flags);
    // Set before the body is added, because adding it would hand it the world's gravity. This way
    // a body with useGravity off keeps the zero set below.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // Code may move a following body at any time. Were it allowed to sleep, Bullet would stop
    // measuring its motion.
    if (!dynamic) body->setActivationState(DISABLE_DEACTIVATION);
    const int group = dynamic ? kGroupDynamic : kGroupKinematic;
    world.addRigidBody(body, group, maskFor(group, trigger));
    body->setGravity(s.useGravity && dynamic ? world.getGravity() : btVector3(0, 0, 0));
    body->setLinearFactor(linearFactor(s.constraints));
    body->setAngularFactor(angularFactor(s.constraints));
    if (dynamic) {
      // Restores the velocity saved by unbuild(), less any frozen axis: (3, -5, 0) with X frozen
      // starts as (0, -5, 0).
      body->setLinearVelocity(toBt(rb->velocity_.value) * linearFactor(s.constraints));
      body->setAngularVelocity(toBt(rb->angularVelocity_.value) * angularFactor(s.constraints));
    } else {
      // Whatever it carried before is gone: made dynamic again, it starts at rest.
      rb->velocity_.value = glm::vec3(0.0f);
      rb->angularVelocity_.value = glm::vec3(0.0f);
    }
    a.applied = s;
  }

  // Colliders that are not a body's shape: static, or following their object.
  for (size_t i = firstLoosePart; i < a.parts.size(); ++i) {
    PhysicsPart& p = *a.parts[i];
    p.object = std::make_unique<btCollisionObject>();
    p.object->setCollisionShape(p.shape.get());
    p.object->setWorldTransform(partTransform(pose, p.center));
    p.object->setUserPointer(&p);
    int flags = a.rigidbody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p.object->setCollisionFlags(flags);
    const int group = a.rigidbody ? kGroupKinematic : kGroupStatic;
    world.addCollisionObject(p.object.get(), group, maskFor(group, p.trigger));
  }
  a.built = true;
}

// Changes a live body without a rebuild, touching just the settings that differ. It expects
// s.follows to equal the applied value, because sync() handles a switch between dynamic and
// following by rebuilding.
void PhysicsWorld::State::applyInPlace(PhysicsActor& a, const BodySettings& s) {
  btRigidBody* body = a.body.get();
  const bool dynamic = !s.follows;
  if (s.mass != a.applied.mass && dynamic) {
    const float mass = std::max(s.mass, kMinMass);
    btVector3 inertia(0, 0, 0);
    // Inertia grows with mass, so it is worked out again, and updateInertiaTensor() then refreshes
    // the world-space copy the solver uses.
    if (!a.parts.empty()) body->getCollisionShape()->calculateLocalInertia(mass, inertia);
    body->setMassProps(mass, inertia);
    body->updateInertiaTensor();
  }
  if (s.useGravity != a.applied.useGravity) {
    body->setGravity(s.useGravity && dynamic ? world.getGravity() : btVector3(0, 0, 0));
  }
  if (s.drag != a.applied.drag || s.angularDrag != a.applied.angularDrag) {
    body->setDamping(dampingFor(s.drag), dampingFor(s.angularDrag));
  }
  if (s.constraints != a.applied.constraints) {
    const btVector3 lf = linearFactor(s.constraints);
    const btVector3 af = angularFactor(s.constraints);
    body->setLinearFactor(lf);
    body->setAngularFactor(af);
    // The factors hold back new impulses but leave existing speed alone. Without this, a body
    // frozen in mid-slide would keep sliding along the frozen axis.
    body->setLinearVelocity(body->getLinearVelocity() * lf);
    body->setAngularVelocity(body->getAngularVelocity() * af);
  }
  // A sleeping body would not show the change until something else woke it.
  if (dynamic) body->activate(true);
  a.applied = s;
}

// [SECTION] registration

void PhysicsWorld::addCollider(Collider* c) {
  // A collider belongs to one world at a time, and registering it again changes nothing.
  if (c->world_.value) return;
  PhysicsActor& a = s_->obtain(c->gameObject());
  // Tearing down before the new part goes in lets build() choose the roles afresh. The order of
  // registration decides which collider is parts[0], and so which one shapes the body.
  s_->unbuild(a);
  auto part = std::make_unique<PhysicsPart>();
  part->collider = c;
  part->actor = &a;
  a.parts.push_back(std::move(part));
  c->world_.value = this;
  s_->build(a);
}

void PhysicsWorld::removeCollider(Collider* c) {
  if (c->world_.value != this) return;
  c->world_.value = nullptr;
  // The pairs are forgotten without an OnTriggerExit call. If the collider is registered again
  // while still overlapping, the pair counts as new and OnTriggerEnter is called.
  dropOverlapsOf(c);
  PhysicsActor* a = s_->find(c->gameObject());
  if (!a) return;
  s_->unbuild(*a);
  a->parts.erase(std::remove_if(a->parts.begin(), a->parts.end(), [c](auto& p) { return p->collider == c; }),
                 a->parts.end());
  // An actor lives as long as it has a Rigidbody or at least one collider. If parts[0] was the one
  // removed, the next collider becomes the body's shape in the rebuild.
  if (!a->rigidbody && a->parts.empty()) {
    s_->erase(a);
    return;
  }
  s_->build(*a);
}

void PhysicsWorld::addRigidbody(Rigidbody* rb) {
  if (rb->world_.value) return;
  PhysicsActor& a = s_->obtain(rb->gameObject());
  // The extra Rigidbody is left without a world link, so a later removeRigidbody for it returns at
  // once and does not disturb the first one.
  if (a.rigidbody) {
    Debug::logError("Rigidbody on " + rb->name() + " is ignored: the object already has one");
    return;
  }
  s_->unbuild(a);
  a.rigidbody = rb;
  rb->world_.value = this;
  rb->actor_.value = &a;
  s_->build(a);
}

void PhysicsWorld::removeRigidbody(Rigidbody* rb) {
  if (rb->world_.value != this) return;
  rb->world_.value = nullptr;
  rb->actor_.value = nullptr;
  PhysicsActor* a = s_->find(rb->gameObject());
  if (!a || a->rigidbody != rb) return;
  // Runs while a->rigidbody is still set, so the last velocity is saved in the component. The
  // build below then turns the remaining colliders into static ones.
  s_->unbuild(*a);
  a->rigidbody = nullptr;
  if (a->parts.empty()) {
    s_->erase(a);
    return;
  }
  s_->build(*a);
}

// Takes the whole object out in one go. Calls that follow for other components of the same object
// find no actor and return.
void PhysicsWorld::componentGone(Component* c) {
  PhysicsActor* a = s_->find(c->gameObject());
  if (!a) return;
  // Every other component still linked to this object is alive: the first one
  // to go tears the whole object down and unlinks the rest.
  s_->unbuild(*a);
  for (auto& p : a->parts) {
    p->collider->world_.value = nullptr;
    dropOverlapsOf(p->collider);
  }
  if (a->rigidbody) {
    a->rigidbody->world_.value = nullptr;
    a->rigidbody->actor_.value = nullptr;
  }
  s_->erase(a);
}

// [SECTION] sync: code-made changes into the simulation

void PhysicsWorld::State::move(PhysicsActor& a) {
  // Carries a new position or rotation into Bullet; the scale must be unchanged, because it is
  // baked into the shapes. For a dynamic body this is a jump: its velocity stays as it was.
  const Pose pose = poseOf(*a.object);
  a.version = a.object->transform().version();
  if (btRigidBody* body = a.body.get()) {
    const glm::vec3 center = a.parts.empty() ? glm::vec3(0.0f) : a.parts[0]->center;
    const btTransform t = partTransform(pose, center);
    body->setWorldTransform(t);
    // A kinematic body keeps its last pose as the start of its motion, so that
    // Bullet sees its velocity and pushes what it walks into.
    if (!a.applied.follows) {
      body->setInterpolationWorldTransform(t);
      body->activate(true);
    }
    // The world does not refresh every object's bounds by itself, so without this the broadphase
    // would look for the box at its old place.
    world.updateSingleAabb(body);
  }
  for (auto& p : a.parts) {
    if (!p->object) continue;
    p->object->setWorldTransform(partTransform(pose, p->center));
    world.updateSingleAabb(p->object.get());
  }
}

// Picks the cheapest update that is enough. A changed trigger flag, size, centre, scale or
// following state needs a rebuild, which also takes up the new pose and settings. Otherwise
// settings and pose are updated separately, and both may happen in one call.
void PhysicsWorld::State::sync(PhysicsActor& a) {
  bool rebuild = !a.built;
  for (auto& p : a.parts) {
    const Collider& c = *p->collider;
    if (p->trigger != c.isTrigger || p->size != c.shapeSize() || p->center != c.shapeCenter()) rebuild = true;
  }
  BodySettings s;
  if (a.rigidbody) {
    s = settingsOf(*a.rigidbody);
    if (s.follows != a.applied.follows) rebuild = true;
  }
  const std::uint64_t version = a.object->transform().version();
  // The version is compared first so that an object that has not moved skips working out its lossy
  // scale.
  if (version != a.version && glm::abs(a.object->transform().lossyScale()) != a.scale) rebuild = true;
  if (rebuild) {
    unbuild(a);
    build(a);
    return;
  }
  if (a.body && !(s == a.applied)) applyInPlace(a, s);
  if (version != a.version) move(a);
}

void PhysicsWorld::syncTransforms() {
  for (auto& a : s_->actors) s_->sync(*a);
}

// [SECTION] the step

void PhysicsWorld::fixedStep(float dt) {
  syncTransforms();
  // A body that falls asleep in this step still moved in it.
  for (auto& a : s_->actors) a->awake = a->body && a->body->isActive();
  // With zero substeps allowed, Bullet advances by exactly dt in a single step, with no time saved
  // up or interpolated. Keeping dt steady is the caller's part.
  s_->world.stepSimulation(dt, 0, dt);

  // Dynamic bodies move their objects.
  for (auto& a : s_->actors) {
    btRigidBody* body = a->body.get();
    if (!body || a->applied.follows || !a->awake) continue;
    const btTransform& t = body->getWorldTransform();
    const glm::quat rotation = glm::normalize(toGlm(t.getRotation()));
    const glm::vec3 center = a->parts.empty() ? glm::vec3(0.0f) : a->parts[0]->center;
    // The body's origin is the centre of its box, so the scaled offset is taken off again. With
    // centre (0, 1, 0), scale 2, no rotation and the body at height 5, the object ends up at
    // height 3.
    const glm::vec3 position = toGlm(t.getOrigin()) - rotation * (center * a->scale);
    Transform& tr = a->object->transform();
    tr.setPosition(position);
    tr.setRotation(rotation);
    // Marks this pose as already known to Bullet. Otherwise the next sync would take it for a move
    // made by code and wake the body each time, so it could never fall asleep.
    a->version = tr.version();
    s_->world.updateSingleAabb(body);
  }
  // Colliders under a moved object follow it before overlaps are taken.
  syncTransforms();

  std::vector<Overlap> now;
  findOverlaps(now);
  dispatchTriggers(std::move(now));
}

// [SECTION] triggers

void PhysicsWorld::findOverlaps(std::vector<Overlap>& out) {
  // Collects the colliders whose bounds touch the tested ones. This direct query does not consult
  // the collision masks, so triggers are found although their mask is 0.
  struct Candidates final : btBroadphaseAabbCallback {
    std::vector<PhysicsPart*> parts;
    bool process(const btBroadphaseProxy* proxy) override {
      const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      if (auto* part = static_cast<PhysicsPart*>(obj->getUserPointer())) parts.push_back(part);
      return true;
    }
  };
  Candidates candidates;
  for (auto& a : s_->actors) {
    if (objectGone(a->object)) continue;
    for (auto& p : a->parts) {
      if (!p->trigger) continue;
      const btCollisionObject* obj = p->collisionObject();
      btVector3 lo;
      btVector3 hi;
      obj->getCollisionShape()->getAabb(obj->getWorldTransform(), lo, hi);
      candidates.parts.clear();
      s_->broadphase.aabbTest(lo, hi, candidates);
      for (PhysicsPart* other : candidates.parts) {
        // Colliders on one object do not trigger each other; this also drops the trigger's match
        // with itself.
        if (other->actor == a.get()) continue;
        // Two triggers find each other; the one created first reports the pair.
        if (other->trigger && other->collider->instanceId() < p->collider->instanceId()) continue;
        // At least one side needs a Rigidbody, so two static objects that overlap stay silent.
        if (!a->rigidbody && !other->actor->rigidbody) continue;
        if (objectGone(other->actor->object)) continue;
        if (!boxesOverlap(*p, *other)) continue;
        Collider* x = p->collider;
        Collider* y = other->collider;
        // The lower id goes first, whichever side was the trigger. A trigger with id 9 touching a
        // solid with id 4 is stored as (4, 9), so the pair compares equal from step to step.
        if (y->instanceId() < x->instanceId()) std::swap(x, y);
        out.push_back({x->instanceId(), y->instanceId(), Ref<Collider>(x), Ref<Collider>(y)});
      }
    }
  }
  // unique() drops just neighbouring duplicates, and the set differences in dispatchTriggers need
  // sorted input.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end(), [](const Overlap& l, const Overlap& r) { return l.sameAs(r); }),
            out.end());
}

void PhysicsWorld::dispatchTriggers(std::vector<Overlap> now) {
  std::vector<Overlap> exits;
  std::vector<Overlap> enters;
  // If the last step had pairs A and B and this one has B and C, then A exits, C enters and B
  // causes no call.
  std::set_difference(overlaps_.begin(), overlaps_.end(), now.begin(), now.end(), std::back_inserter(exits));
  std::set_difference(now.begin(), now.end(), overlaps_.begin(), overlaps_.end(), std::back_inserter(enters));
  // Stored before any callback runs, so that a callback which disables a collider removes its
  // pairs from the new list. The loops below walk local lists and are not disturbed.
  overlaps_ = std::move(now);
  // Callbacks may disable, destroy or move colliders; each call checks that
  // both sides are still there.
  auto still = [this](const Overlap& o) {
    Collider* a = o.a.get();
    Collider* b = o.b.get();
    return a && b && a->world_.value == this && b->world_.value == this && !objectGone(a->gameObject()) &&
           !objectGone(b->gameObject());
  };
  for (const Overlap& o : exits) {
    if (!still(o)) continue;
    callTrigger(o.a.get(), o.b.get(), false);
    if (still(o)) callTrigger(o.b.get(), o.a.get(), false);
  }
  for (const Overlap& o : enters) {
    if (!still(o)) continue;
    callTrigger(o.a.get(), o.b.get(), true);
    if (still(o)) callTrigger(o.b.get(), o.a.get(), true);
  }
}

void PhysicsWorld::callTrigger(Collider* self, Collider* other, bool enter) {
  GameObject* go = self->gameObject();
  // A copy of the component list, because a callback may add or remove components on this object.
  // Each active component is called, not just the collider that was touched.
  std::vector<Ref<Component>> receivers;
  receivers.reserve(go->components().size());
  for (auto& c : go->components()) receivers.emplace_back(c.get());
  Ref<Collider> otherRef(other);
  for (const Ref<Component>& r : receivers) {
    Component* c = r.get();
    if (!c || !c->isActiveAndEnabled() || c->isDestroying()) continue;
    // Checked again for each receiver: an earlier one may have destroyed or disabled the other
    // collider, and the rest are then not told about it.
    if (!otherRef || other->world_.value != this || other->isDestroying() || objectGone(other->gameObject())) return;
    if (enter) {
      runtime_.guarded(c, "OnTriggerEnter", [c, other] { c->OnTriggerEnter(*other); });
    } else {
      runtime_.guarded(c, "OnTriggerExit", [c, other] { c->OnTriggerExit(*other); });
    }
  }
}

// Matches the id on either side of a pair. The remaining pairs keep their order, which the next
// set difference depends on.
void PhysicsWorld::dropOverlapsOf(const Collider* c) {
  const std::uint64_t id = c->instanceId();
  overlaps_.erase(std::remove_if(overlaps_.begin(), overlaps_.end(),
                                 [id](const Overlap& o) { return o.keyA == id || o.keyB == id; }),
                  overlaps_.end());
}

// [SECTION] rays and pointer picks

namespace {

// Broadphase candidates along the ray, each met exactly as an oriented box.
struct BoxRayCallback final : btBroadphaseRayCallback {
  struct Hit {
    float fraction = 0.0f;
    PhysicsPart* part = nullptr;
    btVector3 normal;
  };

  // Fills in the fields Bullet's broadphase reads to walk its tree along the ray. The two ends
  // must differ, since the direction is normalised; RaycastAll makes sure of that.
  BoxRayCallback(const btVector3& from, const btVector3& to, int mask) : from(from), to(to), mask(mask) {
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* part = static_cast<PhysicsPart*>(obj->getUserPointer());
    if (!part || !part->shape) return true;
    const int layer = part->collider->gameObject()->layer();
    // Shifting an unsigned value keeps layer 31 well defined. With the default mask, layer 2 has
    // its bit clear and is passed over. Triggers are not filtered out and can be hit like solid
    // colliders.
    if (layer < 0 || layer >= 32 || ((static_cast<unsigned>(mask) >> layer) & 1u) == 0) return true;
    const btTransform& t = obj->getWorldTransform();
    // The ray is moved into the box's own space, where the faces line up with the axes. d spans
    // the whole ray, not a unit length, so the times below are fractions of it from 0 to 1.
    const btVector3 o = t.invXform(from);
    const btVector3 d = t.getBasis().transpose() * (to - from);
    const btVector3 h = part->shape->getHalfExtentsWithMargin();
    float tNear = -BT_LARGE_FLOAT;
    float tFar = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      // The ray runs parallel to this pair of faces: it misses if it starts outside them, and
      // otherwise they set no limit.
      if (std::abs(d[i]) < 1e-12f) {
        if (std::abs(o[i]) > h[i]) return true;
        continue;
      }
      // For half extent 1 and a ray from z = -5 to z = 5, the faces are crossed at 0.4 and 0.6.
      // The latest entry over the three axes is the hit, provided it comes before the earliest
      // exit.
      float t1 = (-h[i] - o[i]) / d[i];
      float t2 = (h[i] - o[i]) / d[i];
      if (t1 > t2) std::swap(t1, t2);
      if (t1 > tNear) {
        tNear = t1;
        axis = i;
      }
      tFar = std::min(tFar, t2);
      if (tNear > tFar) return true;
    }
    // A ray that starts inside a box does not hit it.
    if (axis < 0 || tNear < 0.0f || tNear > 1.0f) return true;
    btVector3 n(0, 0, 0);
    // The normal of the face entered points against the ray: moving towards +z gives (0, 0, -1),
    // which is then turned back into world space.
    n[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    hits.push_back({tNear, part, t.getBasis() * n});
    return true;
  }

  btVector3 from;
  btVector3 to;
  int mask = 0;
  std::vector<Hit> hits;
};

bool hasPointerHandler(const GameObject* go) {
  if (go->isDestroying()) return false;
  for (auto& c : go->components()) {
    if (dynamic_cast<const PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
  }
  return false;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> out;
  const float len = glm::length(ray.direction);
  // Written as negated comparisons so that NaN is turned away as well. An infinite maxDistance
  // passes and is capped below.
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return out;
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(ray.origin[i])) return out;
  }
  // While syncHeld_ is not zero, the query sees the poses of the last sync, and changes made by
  // code since then do not show.
  if (syncHeld_ == 0) syncTransforms();
  const glm::vec3 dir = ray.direction / len;
  const float reach = std::min(maxDistance, kMaxRayLength);
  const btVector3 from = toBt(ray.origin);
  const btVector3 to = toBt(ray.origin + dir * reach);
  BoxRayCallback collector(from, to, layerMask);
  s_->broadphase.rayTest(from, to, collector);
  out.reserve(collector.hits.size());
  for (const BoxRayCallback::Hit& h : collector.hits) {
    RaycastHit hit;
    hit.distance = h.fraction * reach;
    hit.point = ray.origin + dir * hit.distance;
    const float nl = h.normal.length();
    hit.normal = nl > 0.0f ? toGlm(h.normal / nl) : -dir;
    hit.collider = Ref<Collider>(h.part->collider);
    out.push_back(hit);
  }
  // Hits at equal distance keep the order in which the broadphase met them.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::optional<Ray> PhysicsWorld::screenPointToRay(glm::vec2 screenPoint) const {
  if (!rayProvider_) return std::nullopt;
  return rayProvider_(screenPoint);
}

// Returns the object nearest along the ray that has an active pointer handler, or else tries the
// objects close to the press on screen. Null means that nothing takes the press.
GameObject* PhysicsWorld::pickPointer(glm::vec2 screenPoint) {
  if (!rayProvider_) {
    if (!warnedNoCamera_)
      Debug::logWarning("PhysicsWorld: no camera ray provider, presses on colliders are not picked");
    warnedNoCamera_ = true;
    return nullptr;
  }
  const std::optional<Ray> ray = rayProvider_(screenPoint);
  if (!ray) return nullptr;
  // Colliders of objects that take no presses (a trigger volume around
  // another object, say) let the ray through.
  for (const RaycastHit& hit : RaycastAll(*ray, kInfinity, Layers::kDefaultRaycastLayers)) {
    GameObject* go = hit.collider->gameObject();
    if (hasPointerHandler(go)) return go;
  }
  return nearestToPress(screenPoint);
}

GameObject* PhysicsWorld::nearestToPress(glm::vec2 screenPoint) {
  // Picking near a press is optional: it needs both callbacks and a radius above zero.
  if (!nearPress_.radius || !nearPress_.centreOf) return nullptr;
  const float radius = nearPress_.radius();
  if (!(radius > 0.0f)) return nullptr;
  constexpr float kTie = 0.5f;  // pixels: nearer than a finger can tell apart
  GameObject* best = nullptr;
  float bestDistance = 0.0f;
  float bestDepth = 0.0f;
  for (const auto& actor : s_->actors) {
    GameObject* go = actor->object;
    // The same objects a ray could pick: a collider on a layer rays see, and a handler.
    if (actor->parts.empty() || !go->activeInHierarchy() ||
        !(Layers::kDefaultRaycastLayers & (1 << go->layer())) || !hasPointerHandler(go)) {
      continue;
    }
    // The x and y of the result are compared with the press in pixels; z is the depth, where
    // smaller is nearer to the viewer.
    const std::optional<glm::vec3> seen = nearPress_.centreOf(*go, screenPoint, radius);
    if (!seen) continue;
    const float distance = glm::length(glm::vec2(*seen) - screenPoint);
    if (distance > radius) continue;
    // A candidate wins by being more than half a pixel closer, or by lying in front when the two
    // are about level. Against a best at 10.0 pixels and depth 8, one at 10.3 and depth 5 wins,
    // while one at 10.8 loses at any depth.
    const bool nearer = !best || distance < bestDistance - kTie;
    const bool tiedInFront = best && std::abs(distance - bestDistance) <= kTie && seen->z < bestDepth;
    if (nearer || tiedInFront) {
      best = go;
      bestDistance = distance;
      bestDepth = seen->z;
    }
  }
  return best;
}

}  // namespace tp
