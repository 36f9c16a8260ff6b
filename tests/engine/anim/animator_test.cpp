// The Animator: declared parameters, the pose clock and copies.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/biped_pose.h"
#include "engine/runtime/runtime.h"

namespace tp {
namespace {

constexpr float kFrame = 0.02f;

// Counts lines, not occurrences: a line holding the text twice adds one.
int linesContaining(const std::string& part) {
  int n = 0;
  for (const std::string& line : Debug::capturedTexts()) n += line.find(part) != std::string::npos ? 1 : 0;
  return n;
}

Animator* characterAnimator(const char* name) {
  auto* anim = GameObject::create(name)->addComponent<Animator>();
  anim->addBool("isCatch");
  anim->addFloat("speed");
  return anim;
}

TEST(Animator, UndeclaredParametersAreLoggedOncePerNameAndChangeNothing) {
  Runtime rt;
  Animator* a = characterAnimator("Person00(Clone)");
  Animator* b = characterAnimator("Person01(Clone)");
  // Drops whatever the set-up logged, so the counts below cover only the calls that follow.
  Debug::clearCapture();

  a->SetBool("isCatch", true);
  a->SetFloat("speed", 1.5f);
  EXPECT_TRUE(Debug::captured().empty()) << "declared parameters are quiet";

  for (int i = 0; i < 3; ++i) a->SetBool("isCach", true);
  EXPECT_FALSE(a->GetBool("isCach"));
  b->SetBool("isCach", true);  // the whole crowd shares one line per name
  a->SetFloat("sped", 2.0f);
  EXPECT_EQ(linesContaining("parameter 'isCach' does not exist"), 1);
  EXPECT_TRUE(Debug::hasLine("Animator on 'Person00(Clone)': parameter 'isCach' does not exist"));
  EXPECT_EQ(linesContaining("parameter 'sped' does not exist"), 1);

  // The other type is a mistake too, and leaves the value alone.
  a->SetFloat("isCatch", 0.0f);
  // The repeat shows that a type mismatch, like an unknown name, is logged once.
  a->SetFloat("isCatch", 0.0f);
  EXPECT_EQ(linesContaining("parameter 'isCatch' is a bool; SetFloat cannot use it"), 1);
  EXPECT_TRUE(a->GetBool("isCatch"));
  EXPECT_EQ(a->GetFloat("speed"), 1.5f);
  // One line each for isCach, sped and the wrongly typed isCatch, out of eight faulty calls.
  EXPECT_EQ(Debug::captured().size(), 3u);
  for (const LogLine& line : Debug::captured()) EXPECT_EQ(line.level, LogLevel::Warning);
}

// The expected clock is 10 x 0.02 s x playback x timeScale, so a playback of 1.2 gives 0.24. It is
// 0 when the animator is disabled or the playback is negative, since the clock does not run
// backwards.
struct ClockCase {
  const char* name;
  float playback;
  float timeScale;
  bool enabled;
  float expected;  // pose clock after ten frames of 0.02 s
};

TEST(Animator, PlaybackSpeedScalesThePoseClock) {
  const ClockCase cases[] = {
      {"normal", 1.0f, 1.0f, true, 0.2f},    {"held character", 1.2f, 1.0f, true, 0.24f},
      {"double", 2.0f, 1.0f, true, 0.4f},    {"half", 0.5f, 1.0f, true, 0.1f},
      {"stopped", 0.0f, 1.0f, true, 0.0f},   {"paused game", 1.0f, 0.0f, true, 0.0f},
      {"disabled", 1.0f, 1.0f, false, 0.0f}, {"negative", -1.0f, 1.0f, true, 0.0f},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    Animator* anim = characterAnimator("Person00");
    anim->speed = c.playback;
    anim->setEnabled(c.enabled);
    // Starts at a value no case expects, so a driver that never ran fails the check even where the
    // expected time is 0.
    float seenTime = -1.0f;
    float summedSteps = 0.0f;
    anim->setPoseDriver([&](Animator&, float animTime, float dt) {
      seenTime = animTime;
      summedSteps += dt;
    });
    // Set for every case, so the paused case's 0 cannot carry over into the next one.
    Time::setTimeScale(c.timeScale);
    for (int i = 0; i < 10; ++i) rt.frame(kFrame);
    EXPECT_NEAR(anim->animTime(), c.expected, 1e-5f);
    // Summing dt checks that the driver is handed the scaled step and not the raw frame time.
    EXPECT_NEAR(summedSteps, c.expected, 1e-5f);
    if (c.enabled) {
      EXPECT_NEAR(seenTime, c.expected, 1e-5f) << "the driver runs every frame, frozen or not";
    }
  }
}

TEST(Animator, PoseDriverSeesTheParametersSetThatFrame) {
  Runtime rt;
  Animator* anim = characterAnimator("Person00");
  std::vector<bool> held;
  std::vector<float> speeds;
  anim->setPoseDriver([&](Animator& a, float, float) {
    held.push_back(a.GetBool("isCatch"));
    speeds.push_back(a.GetFloat("speed"));
  });
  // A pick-up sets isCatch in a pointer handler before the animator poses.
  struct Picker final : Component {
    Ref<Animator> anim;
    int frame = 0;
    void Update() override {
      ++frame;
      if (frame == 2) anim->SetBool("isCatch", true);
      if (frame == 3) anim->SetFloat("speed", 0.8f);
      if (frame == 4) anim->SetBool("isCatch", false);
    }
  };
  // The picker is created after the character, so the animator's posing after Update does not come
  // from creation order.
  GameObject::create("Input")->addComponent<Picker>()->anim = anim;
  for (int i = 0; i < 4; ++i) rt.frame(kFrame);
  // Entry i belongs to frame i + 1. Were the pose run before Update, each change would show a
  // frame late and this would read false, false, true, true.
  EXPECT_EQ(held, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(speeds, (std::vector<float>{0.0f, 0.0f, 0.8f, 0.8f}));
}

TEST(Animator, InstantiateCopiesParametersSpeedAndDriverOntoTheCopysOwnParts) {
  Runtime rt;
  GameObject* person = GameObject::create("Person00");
  // The driver finds its parts by these names, so they must be in place under the character before
  // it first poses.
  for (const char* part : BipedPose::kBoneNames) {
    GameObject::create(part)->transform().setParent(&person->transform(), false);
  }
  auto* anim = person->addComponent<Animator>();
  BipedPose::install(*anim);
  anim->addBool("isFirst", true);
  anim->speed = 1.2f;
  rt.frame(kFrame);  // the template poses once, so its driver has found its parts

  // Copying after that first pose is the demanding case: a copied driver that kept the parts it
  // had found would move the template's arms instead of its own.
  Animator* copy = Instantiate(anim);
  ASSERT_NE(copy, anim);
  EXPECT_EQ(copy->gameObject()->name(), "Person00(Clone)");
  EXPECT_EQ(copy->speed, 1.2f);
  EXPECT_TRUE(copy->GetBool("isFirst"));
  EXPECT_EQ(copy->parameters().size(), 4u);  // speed, isCatch, shake and its own
  ASSERT_NE(copy->poseDriverAs<BipedPose>(), nullptr);

  // Only the copy is held: its arms go up and the template's stay down.
  anim->setEnabled(false);
  copy->SetBool("isCatch", true);
  EXPECT_FALSE(anim->GetBool("isCatch"));
  // Fifteen frames are 0.3 s, time enough for the held pose to fade in fully.
  for (int i = 0; i < 15; ++i) rt.frame(kFrame);
  // Turns the arm's rest direction, straight down, into world space and takes its height: -1 is
  // hanging and +1 is straight up. Above 0.5 the arm points more than 30 degrees over the
  // horizontal; below -0.9 it is within about 26 degrees of straight down.
  auto armUp = [](GameObject* root) {
    Transform* arm = root->transform().find("ArmL");
    return (arm->rotation() * glm::vec3(0.0f, -1.0f, 0.0f)).y;
  };
  EXPECT_GT(armUp(copy->gameObject()), 0.5f);
  EXPECT_LT(armUp(person), -0.9f);
}

}  // namespace
}  // namespace tp
