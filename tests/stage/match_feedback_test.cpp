// What the match zone shows around its rules, on a bare stage: the burst and
// the "+N" of a match, the red rim and the shake of a wrong drop, and the
// zone's light while a held character is over it.

#include "stage/match_feedback.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/gfx/camera.h"
#include "engine/gfx/particle_emitter.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "scenes/stage_layout.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

class MatchFeedbackTest : public StageWorld {
 protected:
  MatchFeedback* feedback() { return zone()->gameObject()->getComponent<MatchFeedback>(); }
  // The "+N" labels showing now.
  std::vector<Text*> risingLabels() {
    std::vector<Text*> out;
    for (const Ref<Text>& t : feedback()->gainLabels) {
      if (t && t->gameObject()->activeInHierarchy()) out.push_back(t.get());
    }
    return out;
  }
  glm::vec2 screenOf(glm::vec3 world) {
    const glm::vec3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

TEST_F(MatchFeedbackTest, AMatchBurstsWhereThePairMeetsAndItsGainRisesAndFades) {
  load();  // the pair flies for 0.2 s
  auto [first, second] = addPair(0, 0, -2.0f);
  addPair(1, 1, 2.0f);
  frame();
  carryIntoZone(first);
  carryIntoZone(second);
  ParticleEmitter* burst = feedback()->burst.get();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->particleCount(), 0) << "the pair is still in flight";
  ASSERT_EQ(risingLabels().size(), 1u);
  Text* gain = risingLabels()[0];
  EXPECT_EQ(gain->text, "+10");
  const auto height = [gain] { return RectTransform::placementOf(*gain->gameObject()).world().centre().y; };
  frame();
  const float startY = height();

  runFor(0.18f);
  EXPECT_GE(burst->particleCount(), 12) << "the burst when they meet";
  runFor(0.3f);
  EXPECT_GT(height(), startY + 60.0f) << "the label climbs";
  EXPECT_LT(gain->color.a, 1.0f) << "and fades in its second half";
  runFor(0.2f);
  EXPECT_EQ(burst->particleCount(), 0) << "the burst is over 0.4 s after it began";
  runFor(0.15f);
  EXPECT_TRUE(risingLabels().empty()) << "gone after 0.8 s";
}

// Paused the moment a pair is matched: what plays over the pause card (the
// "+N", the follower figure) runs on real time and ends; the pair's burst is
// part of the stage and waits with it.
TEST_F(MatchFeedbackTest, OverAPausedStageTheGainAndTheCountEndWhileTheBurstWaits) {
  load();
  auto [first, second] = addPair(0, 0, -2.0f);
  addPair(1, 1, 2.0f);
  frame();
  carryIntoZone(first);
  carryIntoZone(second);
  ASSERT_EQ(risingLabels().size(), 1u);
  tap(pauseButton());
  ASSERT_EQ(Time::timeScale(), 0.0f);

  runFor(1.0f);
  EXPECT_TRUE(risingLabels().empty()) << "the +N has risen and gone on real time";
  EXPECT_EQ(topPanel()->followerText->text, "10") << "the figure has counted up";
  EXPECT_EQ(feedback()->burst->particleCount(), 0) << "the pair stands in flight, so its burst waits";
}

TEST_F(MatchFeedbackTest, AWrongDropFlashesTheRimRedAndShakesTheCharacter) {
  load();
  auto [waiting, twin] = addPair(0, 0, -2.0f);
  auto [stranger, other] = addPair(1, 1, 2.0f);
  frame();
  carryIntoZone(waiting);
  EXPECT_EQ(feedback()->rimFlash(), 0.0f);
  carryIntoZone(stranger);
  EXPECT_GT(feedback()->rimFlash(), 0.9f);
  EXPECT_NE(feedback()->zoneRim->colour, glm::vec4(rgbHex(0xff5a87, 0.9f)));
  EXPECT_GT(stranger->gameObject()->getComponent<Animator>()->GetFloat("shake"), 0.0f);
  EXPECT_TRUE(risingLabels().empty()) << "no gain for a wrong drop";
  runFor(0.5f);
  EXPECT_EQ(feedback()->rimFlash(), 0.0f);
  EXPECT_EQ(feedback()->zoneRim->colour, glm::vec4(rgbHex(0xff5a87, 0.9f))) << "the rim as it was";
  (void)twin;
  (void)other;
}

TEST_F(MatchFeedbackTest, TheZoneLightsWhileAHeldCharacterIsOverItAndEasesBack) {
  load();
  auto [back, front] = addPair(0, 0, -2.0f);
  frame();
  const glm::vec4 restTop = feedback()->zoneTop->colour;
  rt_->input().pressPointer(screenOf(front->transform().position() + glm::vec3(0.0f, 0.6f, 0.0f)));
  frame();
  ASSERT_NE(Items::Held(), nullptr) << "the press took a character";
  runFor(0.2f);
  EXPECT_EQ(feedback()->highlight(), 0.0f) << "over the floor the zone stays at rest";

  rt_->input().movePointer(screenOf({0.0f, 0.2f, StageLayout::kZoneCentreZ}));
  frame();
  EXPECT_GT(feedback()->highlight(), 0.0f);
  EXPECT_LT(feedback()->highlight(), 1.0f) << "it eases in";
  runFor(0.3f);
  EXPECT_EQ(feedback()->highlight(), 1.0f);
  EXPECT_NE(feedback()->zoneTop->colour, restTop);

  rt_->input().movePointer(screenOf({2.0f, 0.0f, 0.0f}));
  frame();
  EXPECT_GT(feedback()->highlight(), 0.0f) << "it eases back";
  runFor(0.4f);
  EXPECT_EQ(feedback()->highlight(), 0.0f);
  EXPECT_EQ(feedback()->zoneTop->colour, restTop);
  rt_->input().releasePointer(screenOf({2.0f, 0.0f, 0.0f}));
  frame();
  EXPECT_EQ(Items::Held(), nullptr);
  (void)back;
}

// Before play a press takes nothing: the character only wobbles, so the press
// does not look lost.
TEST_F(MatchFeedbackTest, APressBeforePlayOnlyWobblesTheCharacter) {
  BareStageDef def;
  def.waitTime = 5.0f;
  load(def);
  auto [back, front] = addPair(0, 0, -2.0f);
  runFor(0.5f);  // the post card has popped in, so presses are taken
  const glm::vec2 at = screenOf(front->transform().position() + glm::vec3(0.0f, 0.6f, 0.0f));
  rt_->input().pressPointer(at);
  frame();
  EXPECT_EQ(Items::Held(), nullptr);
  auto shakeOf = [](Items* item) { return item->gameObject()->getComponent<Animator>()->GetFloat("shake"); };
  EXPECT_GT(std::max(shakeOf(front), shakeOf(back)), 0.5f) << "the pressed character wobbles";
  EXPECT_FALSE(front->gameObject()->getComponent<Animator>()->GetBool("isCatch"));
  rt_->input().releasePointer(at);
  runFor(1.0f);
  EXPECT_EQ(shakeOf(front), 0.0f);
  EXPECT_EQ(shakeOf(back), 0.0f);
  EXPECT_EQ(front->transform().localScale(), glm::vec3(1.0f)) << "not lifted";
}

}  // namespace
}  // namespace tp::test
