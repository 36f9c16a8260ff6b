// The stock character pose: walk cycle from "speed", held pose from "isCatch".

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/biped_pose.h"
#include "engine/runtime/runtime.h"

namespace tp {
namespace {

// Builds a small character from empty transforms, lets BipedPose drive it through an Animator and
// measures where the limbs point. Tests set "speed" or "isCatch" on the animator, advance time
// with run, and then read either the blend weights from the pose or the rotations of the parts.
// The hang and swing helpers turn those rotations into directions and angles, so the checks do not
// depend on how the pose composes its rotations. The fixture is rebuilt for each test, so a
// character starts standing with its arms down.
constexpr float kFrame = 0.02f;

// A character built the way the content builds one: a body on the hips with
// head and arms on it, legs on the root.
class BipedPoseTest : public ::testing::Test {
 protected:
  BipedPoseTest() {
    root = GameObject::create("Person00(Clone)");
    body = part("Body", root, {0.0f, 0.5f, 0.0f});
    head = part("Head", body, {0.0f, 0.6f, 0.0f});
    armL = part("ArmL", body, {-0.3f, 0.4f, 0.0f});
    armR = part("ArmR", body, {0.3f, 0.4f, 0.0f});
    legL = part("LegL", root, {-0.15f, 0.5f, 0.0f});
    legR = part("LegR", root, {0.15f, 0.5f, 0.0f});
    anim = root->addComponent<Animator>();
    pose = &BipedPose::install(*anim);
  }
  Transform* part(const char* name, Transform* parent, glm::vec3 at) {
    GameObject* go = GameObject::create(name);
    // With false the child keeps its local values under the new parent; the next line then places
    // it relative to that parent, not to the world.
    go->transform().setParent(parent, false);
    go->transform().setLocalPosition(at);
    return &go->transform();
  }
  Transform* part(const char* name, GameObject* parent, glm::vec3 at) { return part(name, &parent->transform(), at); }
  void run(float seconds) {
    // Rounding matters because a float quotient such as 0.06 / 0.02 can land just under 3, and
    // plain truncation would then lose a frame.
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kFrame)); ++i) rt.frame(kFrame);
  }
  // Which way a limb hangs, in world axes.
  static glm::vec3 hang(const Transform* limb) { return limb->rotation() * glm::vec3(0.0f, -1.0f, 0.0f); }
  // Forward (+) or backward (-) swing of a leg, in degrees.
  static float swing(const Transform* leg) {
    const glm::vec3 d = hang(leg);
    // A leg hanging straight down is (0, -1, 0), which gives atan2(0, 1) = 0 degrees. Equal parts
    // of down and +z give 45, and -z gives a negative angle.
    return glm::degrees(std::atan2(d.z, -d.y));
  }

  // Must stay a member built before the constructor body runs, since that body creates game
  // objects. The pointers below are borrowed and the fixture never deletes them.
  Runtime rt;
  GameObject* root = nullptr;
  Transform *body = nullptr, *head = nullptr, *armL = nullptr, *armR = nullptr, *legL = nullptr, *legR = nullptr;
  Animator* anim = nullptr;
  BipedPose* pose = nullptr;
};

TEST_F(BipedPoseTest, InstallDeclaresTheGamesParameters) {
  EXPECT_TRUE(anim->hasParameter("speed"));
  EXPECT_TRUE(anim->hasParameter("isCatch"));
  EXPECT_TRUE(anim->hasParameter("shake"));
  EXPECT_EQ(anim->poseDriverAs<BipedPose>(), pose);
}

// A shake rocks the body from side to side, dies away over its time and
// leaves the pose as it was; paused, it holds.
TEST_F(BipedPoseTest, ShakeRocksTheBodyAndDiesAway) {
  run(0.1f);
  const auto roll = [this] { return std::abs(glm::degrees(glm::eulerAngles(body->localRotation()).z)); };
  anim->SetFloat("shake", 1.0f);
  float most = 0.0f;
  for (int i = 0; i < 10; ++i) {
    run(kFrame);
    most = std::max(most, roll());
  }
  EXPECT_GT(most, 8.0f) << "the body rocks";
  anim->speed = 0.0f;
  const float held = anim->GetFloat("shake");
  run(0.3f);
  EXPECT_EQ(anim->GetFloat("shake"), held) << "a held pose holds its shake";
  anim->speed = 1.0f;
  run(0.5f);
  EXPECT_EQ(anim->GetFloat("shake"), 0.0f);
  EXPECT_LT(roll(), 0.5f) << "back to standing";
}

TEST_F(BipedPoseTest, HeldPoseCrossFadesInRaisesTheArmsAndFadesBackOut) {
  run(0.1f);
  anim->SetBool("isCatch", true);
  run(0.06f);
  // Three frames into the fade the weight must be partway; eight frames in, at 0.16 s, it must be
  // exactly 1.
  EXPECT_GT(pose->heldWeight(), 0.2f);
  EXPECT_LT(pose->heldWeight(), 0.6f) << "a cross-fade, not a jump";
  run(0.1f);
  EXPECT_EQ(pose->heldWeight(), 1.0f);
  EXPECT_GT(hang(armL).y, 0.5f) << "arms up";
  EXPECT_GT(hang(armR).y, 0.5f);
  EXPECT_LT(hang(armL).x, 0.0f) << "the left arm opens to the left";
  EXPECT_GT(hang(armR).x, 0.0f);
  EXPECT_LT(hang(legL).y, -0.9f) << "legs still hang";

  // It wiggles while held.
  const glm::quat before = body->localRotation();
  run(0.1f);
  EXPECT_NE(before, body->localRotation());

  anim->SetBool("isCatch", false);
  run(0.2f);
  EXPECT_EQ(pose->heldWeight(), 0.0f);
  EXPECT_LT(hang(armL).y, -0.9f) << "arms back down";
}

TEST_F(BipedPoseTest, WalkSwingsTheLegsAgainstEachOtherFasterWithSpeed) {
  // Standing: only breathing, the legs stay put.
  float standing = 0.0f;
  for (int i = 0; i < 50; ++i) {
    run(kFrame);
    standing = std::max(standing, std::abs(swing(legL)));
  }
  EXPECT_LT(standing, 1.0f);

  auto stepsIn2s = [&](float speed) {
    anim->SetFloat("speed", speed);
    run(0.5f);  // let the swing settle on the new speed
    // Counts sign changes of the left leg's angle, two for each full cycle. At speed 1.4 there are
    // 1.4 / 0.7 = 2 cycles a second, so 4 cycles and 8 reversals in 2 s; at 0.35 it is 1 cycle and
    // 2 reversals. The window can open at any point of the cycle, hence the tolerance of one.
    int reversals = 0;
    float widest = 0.0f;
    float last = swing(legL);
    for (int i = 0; i < 100; ++i) {
      run(kFrame);
      const float now = swing(legL);
      EXPECT_NEAR(now, -swing(legR), 0.5f) << "legs swing in opposition";
      if ((now > 0.0f) != (last > 0.0f)) ++reversals;
      widest = std::max(widest, std::abs(now));
      last = now;
    }
    return std::pair{reversals, widest};
  };
  const auto [slowSteps, slowSwing] = stepsIn2s(0.35f);
  const auto [fastSteps, fastSwing] = stepsIn2s(1.4f);
  EXPECT_NEAR(slowSteps, 2, 1) << "0.35 units/s over 0.7 units a cycle: half a cycle a second";
  EXPECT_NEAR(fastSteps, 8, 1);
  EXPECT_GT(fastSwing, 25.0f);
  // Stride width grows with speed as well as step rate, so a slow walk is not just a fast one
  // played slower.
  EXPECT_LT(slowSwing, fastSwing * 0.5f);
  EXPECT_GT(body->localPosition().y, 0.5f - 1e-6f) << "the body bobs up from its rest, never sinks";
}

TEST_F(BipedPoseTest, ASpeedThatIsNotANumberLeavesThePoseWhole) {
  // A paused frame's speed: distance over zero time.
  anim->SetFloat("speed", std::nanf(""));
  run(0.2f);
  anim->SetFloat("speed", INFINITY);
  run(0.2f);
  // One non-finite value stored in a parent would spread to its children, so each part is checked
  // on its own.
  for (const Transform* t : {body, head, armL, armR, legL, legR}) {
    const glm::quat q = t->localRotation();
    EXPECT_TRUE(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z));
    EXPECT_TRUE(std::isfinite(t->localPosition().y));
  }
  EXPECT_EQ(pose->walkWeight(), 0.0f);
}

TEST_F(BipedPoseTest, PlaybackSpeedZeroHoldsThePose) {
  anim->SetFloat("speed", 1.0f);
  run(0.3f);
  anim->speed = 0.0f;
  const glm::quat leg = legL->localRotation();
  run(0.5f);
  // Exact equality is intended: with the clock stopped, 25 further frames must not move the leg
  // even slightly, although "speed" still asks for walking.
  EXPECT_EQ(legL->localRotation(), leg);
}

}  // namespace
}  // namespace tp
