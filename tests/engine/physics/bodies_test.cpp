// Rigid bodies: gravity, kinematic bodies, constraints, and the two-way link
// between transforms and bodies.

#include "tests/engine/physics/physics_fixture.h"

namespace tp::test {
namespace {

using RigidbodyTest = PhysicsTest;

// Steps a physics world by frames of 0.02 s and compares bodies with simple motion formulas, and
// colliders with rays cast straight down. Settings such as gravity, kinematic state and
// constraints are changed on the Rigidbody between steps and have to take hold in the next one.
// The link runs both ways: simulation writes transforms, while transforms set by code move, scale
// or remove the shapes. Several ray tests cast without stepping first, so a query must already see
// the latest change.
TEST_F(RigidbodyTest, BoxFallsAndRestsOnTheFloor) {
  floor();
  GameObject* box = body("Box", {0.0f, 3.0f, 0.0f});
  // In 0.2 s a body falls about 0.2 units, enough to show motion long before it lands.
  step(10);
  EXPECT_LT(box->transform().position().y, 3.0f) << "a dynamic body falls";
  step(140);
  // The floor's top is at 0 and the unit box has its centre half a unit above its bottom.
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(box->getComponent<Rigidbody>()->velocity()), 0.0f, 0.05f);
}

TEST_F(RigidbodyTest, WithoutGravityABodyFloatsAndKeepsItsVelocity) {
  GameObject* box = body("Box", {0.0f, 3.0f, 0.0f}, {.useGravity = false});
  box->getComponent<Rigidbody>()->setVelocity({1.0f, 0.0f, 0.0f});
  step(50);
  EXPECT_NEAR(box->transform().position().y, 3.0f, 1e-4f);
  // One second at 1 unit per second; the tight tolerance leaves hardly any room for damping.
  EXPECT_NEAR(box->transform().position().x, 1.0f, 0.01f);
}

TEST_F(RigidbodyTest, KinematicBodyDoesNotFallAndTakesNoVelocity) {
  GameObject* box = body("Box", {0.0f, 3.0f, 0.0f}, {.isKinematic = true});
  box->getComponent<Rigidbody>()->setVelocity({1.0f, 0.0f, 0.0f});
  step(50);
  EXPECT_EQ(box->transform().position(), glm::vec3(0.0f, 3.0f, 0.0f));
}

TEST_F(RigidbodyTest, SwitchingGravityAndKinematicAtRunTime) {
  GameObject* box = body("Box", {0.0f, 3.0f, 0.0f}, {.useGravity = false});
  auto* rb = box->getComponent<Rigidbody>();
  step(10);
  EXPECT_NEAR(box->transform().position().y, 3.0f, 1e-4f);
  rb->useGravity = true;  // a release
  step(10);
  // The ten steps with gravity on drop the box about 0.2 units, safely below the 2.9 limit.
  EXPECT_LT(box->transform().position().y, 2.9f);
  const float y = box->transform().position().y;
  rb->isKinematic = true;
  step(10);
  EXPECT_EQ(box->transform().position().y, y);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
  rb->isKinematic = false;  // starts again from rest
  step(1);
  // A step from rest falls only about 0.004 units. Had the earlier fall speed of nearly 2 units
  // per second come back, the box would drop about 0.04 and miss the tolerance.
  EXPECT_NEAR(box->transform().position().y, y, 0.01f);
}

// An off-centre push turns a free box; frozen rotations keep the other upright.
TEST_F(RigidbodyTest, FrozenRotationsStayZeroUnderAnOffCentrePush) {
  floor();
  GameObject* free = body("Free", {-5.0f, 0.5f, 0.0f});
  GameObject* upright = body("Upright", {5.0f, 0.5f, 0.0f}, {.constraints = RigidbodyConstraints::FreezeRotation});
  step(5);
  for (GameObject* go : {free, upright}) {
    const glm::vec3 p = go->transform().position();
    // The impulse acts 0.4 above and 0.3 beside the centre, which gives it a lever arm to turn the
    // box as well as push it.
    go->getComponent<Rigidbody>()->addForceAtPosition({4.0f, 0.0f, 2.0f}, p + glm::vec3(0.0f, 0.4f, 0.3f),
                                                      ForceMode::Impulse);
  }
  step(50);
  // The angle is the total turn about whatever axis results, so the check does not depend on the
  // direction of the tumble.
  EXPECT_GT(glm::degrees(glm::angle(free->transform().rotation())), 5.0f) << "the push is off-centre";
  EXPECT_EQ(upright->transform().eulerAngles(), glm::vec3(0.0f));
  EXPECT_GT(upright->transform().position().x, 5.5f) << "the push still moves it";
}

// The settings of a character put into a match slot: nothing moves it but code.
TEST_F(RigidbodyTest, FrozenPositionsHoldAgainstGravityAndVelocity) {
  GameObject* box = body("Box", {0.0f, 3.0f, 0.0f});
  auto* rb = box->getComponent<Rigidbody>();
  // These steps let the box pick up falling speed, so the freeze has to stop a body that is
  // already moving.
  step(5);
  rb->useGravity = false;
  rb->constraints = RigidbodyConstraints::FreezeAll;
  step(1);
  const glm::vec3 held = box->transform().position();
  // Setting a velocity after the freeze must have no effect, and it must read back as zero as
  // well.
  rb->setVelocity({3.0f, 4.0f, 5.0f});
  step(20);
  EXPECT_EQ(box->transform().position(), held);
  EXPECT_EQ(rb->velocity(), glm::vec3(0.0f));
  box->transform().setPosition({2.0f, 1.0f, 0.0f});  // code still moves it
  step(5);
  EXPECT_EQ(box->transform().position(), glm::vec3(2.0f, 1.0f, 0.0f));
}

TEST_F(RigidbodyTest, FreezingOnePositionAxisKeepsTheOthersFree) {
  GameObject* box = body("Box", {0.0f, 3.0f, 0.0f}, {.constraints = RigidbodyConstraints::FreezePositionY});
  // The upward part of 5 is lost to the frozen axis, while the sideways part of 1 carries the box
  // 1 unit in one second.
  box->getComponent<Rigidbody>()->setVelocity({1.0f, 5.0f, 0.0f});
  step(50);
  EXPECT_NEAR(box->transform().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(box->transform().position().x, 1.0f, 0.01f);
}

// A held character: gravity off, moved under the finger every frame, then let go.
TEST_F(RigidbodyTest, SettingATransformMovesItsBody) {
  floor();
  GameObject* box = body("Box", {0.0f, 0.5f, 0.0f}, {.useGravity = false});
  for (int i = 0; i < 20; ++i) {
    box->transform().setPosition({0.1f * i, 2.0f, 0.0f});
    step(1);
    EXPECT_NEAR(box->transform().position().x, 0.1f * i, 1e-4f);
    EXPECT_NEAR(box->transform().position().y, 2.0f, 1e-4f);
  }
  box->getComponent<Rigidbody>()->useGravity = true;
  step(100);
  // The last drag position was 0.1 * 19 = 1.9. Staying there shows that being moved by code left
  // no sideways speed behind after the release.
  EXPECT_NEAR(box->transform().position().x, 1.9f, 0.01f);
  EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, AStaticColliderMovedByCodeIsHitWhereItNowIs) {
  GameObject* wall = staticBox("Wall", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  wall->transform().setPosition({5.0f, 0.0f, 0.0f});
  // There is no step between the move and the ray, so the query itself has to work with the new
  // position.
  auto hit = world.Raycast(down(5.0f, 0.0f));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject(), wall);
  EXPECT_FALSE(world.Raycast(down(0.0f, 0.0f)));
}

TEST_F(RigidbodyTest, ScaleResizesTheColliderThroughTheHierarchy) {
  GameObject* parent = GameObject::create("Parent");
  GameObject* box = staticBox("Box", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  box->transform().setParent(&parent->transform());
  EXPECT_NEAR(world.Raycast(down(0.0f, 0.0f))->point.y, 0.5f, 1e-3f);
  parent->transform().setLocalScale(glm::vec3(2.0f));
  // Doubling the parent doubles the unit box, which raises its top from 0.5 to 1.0.
  EXPECT_NEAR(world.Raycast(down(0.0f, 0.0f))->point.y, 1.0f, 1e-3f);
  // At x = 0.9 the ray would miss the original half width of 0.5 and hits only the doubled one.
  EXPECT_TRUE(world.Raycast(down(0.9f, 0.0f))) << "wider too";
  box->transform().setLocalScale(glm::vec3(0.25f));
  // The scales multiply along the hierarchy: 2 * 0.25 = 0.5 units of size, hence a top at 0.25.
  EXPECT_NEAR(world.Raycast(down(0.0f, 0.0f))->point.y, 0.25f, 1e-3f);
}

TEST_F(RigidbodyTest, SizeAndCentreChangesReachTheShape) {
  GameObject* box = staticBox("Box", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  auto* c = box->getComponent<BoxCollider>();
  // These are plain field writes with no setter call, so the world has to notice them by itself.
  // Height 4 puts the top at 2, and raising the centre by 1 then puts it at 3.
  c->size = {1.0f, 4.0f, 1.0f};
  EXPECT_NEAR(world.Raycast(down(0.0f, 0.0f))->point.y, 2.0f, 1e-3f);
  c->center = {0.0f, 1.0f, 0.0f};
  EXPECT_NEAR(world.Raycast(down(0.0f, 0.0f))->point.y, 3.0f, 1e-3f);
}

TEST_F(RigidbodyTest, EachCopyOwnsItsShape) {
  GameObject* original = body("Person", {0.0f, 0.0f, 0.0f}, {.useGravity = false});
  GameObject* copy = Instantiate(original, glm::vec3(5.0f, 0.0f, 0.0f), glm::quat(1, 0, 0, 0));
  copy->transform().setLocalScale(glm::vec3(3.0f));
  EXPECT_NEAR(world.Raycast(down(0.0f, 0.0f))->point.y, 0.5f, 1e-3f);
  // Three times the unit size puts the copy's top at 1.5, while the original must still measure
  // 0.5.
  EXPECT_NEAR(world.Raycast(down(5.0f, 0.0f))->point.y, 1.5f, 1e-3f);
  EXPECT_EQ(world.bodyCount(), 2u);
  // Both have gravity off, so this velocity is the only thing that moves anything here.
  copy->getComponent<Rigidbody>()->setVelocity({0.0f, 1.0f, 0.0f});
  step(10);
  EXPECT_EQ(original->transform().position(), glm::vec3(0.0f)) << "the copy has a body of its own";
}

TEST_F(RigidbodyTest, DisabledDestroyedOrDeactivatedCollidersLeaveTheWorld) {
  GameObject* a = staticBox("A", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  GameObject* b = body("B", {3.0f, 0.0f, 0.0f}, {.useGravity = false});
  GameObject* c = staticBox("C", {6.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  a->getComponent<BoxCollider>()->setEnabled(false);
  Destroy(b);
  c->setActive(false);
  // The destroyed object gets a frame to disappear before the rays are cast.
  step(1);
  EXPECT_FALSE(world.Raycast(down(0.0f, 0.0f)));
  EXPECT_FALSE(world.Raycast(down(3.0f, 0.0f)));
  EXPECT_FALSE(world.Raycast(down(6.0f, 0.0f)));
  EXPECT_EQ(world.bodyCount(), 0u);
  c->setActive(true);
  // Reactivation brings the collider back without a step in between.
  EXPECT_TRUE(world.Raycast(down(6.0f, 0.0f)));
}

TEST_F(RigidbodyTest, ARigidbodyWithoutColliderStillFalls) {
  GameObject* go = GameObject::create("Ghost");
  go->transform().setPosition({0.0f, 5.0f, 0.0f});
  go->addComponent<Rigidbody>();
  step(50);
  // One second of free fall is 4.905 units. Stepping in 0.02 s pieces can add about 0.1 to that,
  // which the tolerance covers.
  EXPECT_NEAR(go->transform().position().y, 5.0f - 0.5f * 9.81f * 1.0f, 0.2f);
}

TEST_F(RigidbodyTest, ASecondRigidbodyOnAnObjectIsRefusedAndLeavesTheFirstAlone) {
  GameObject* go = GameObject::create("Ghost");
  go->transform().setPosition({0.0f, 3.0f, 0.0f});
  go->addComponent<Rigidbody>();
  // The refused component still comes back as a usable pointer, so code can go on to call it.
  auto* second = go->addComponent<Rigidbody>();
  EXPECT_TRUE(Debug::hasLineContaining("already has one"));
  // Switching off the refused one must not take away the body that belongs to the first.
  second->setEnabled(false);
  EXPECT_EQ(world.bodyCount(), 1u);
  step(10);
  EXPECT_LT(go->transform().position().y, 2.9f);
}

}  // namespace
}  // namespace tp::test
