// The match zone on a bare stage: what a drop does, a twin completing the
// match, and the follower gain as a combo grows.

#include <fmt/format.h>

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "scenes/stage_layout.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

// Characters are put into the zone as if carried there, and the tests read where they end up, what
// the lists hold and what was gained. The first one waits in PlaceObjects at PointA. Its twin
// empties that list, takes the pair off the stage's items, adds the followers and sends both to
// PointC, after which their objects are destroyed. Tests that make matches leave one pair over,
// because a stage with no items left is cleared.
class MatchTest : public StageWorld {
 protected:
  glm::vec3 anchor(const Ref<GameObject>& point) { return point->transform().position(); }
};

TEST_F(MatchTest, AnItemCarriedInWaitsAtPointAAndOneThatWandersInIsIgnored) {
  load();
  auto [carried, twin] = addPair(0, 0, -2.0f);
  auto [wanderer, other] = addPair(1, 1, 2.0f);
  frame();

  // With its agent off the character cannot walk out of the zone before the frame is run.
  wanderer->gameObject()->getComponent<NavMeshAgent>()->setEnabled(false);
  wanderer->transform().setPosition({0.0f, 0.3f, StageLayout::kZoneCentreZ});
  frame();
  EXPECT_TRUE(zone()->PlaceObjects.empty()) << "a wandering item does not count";

  // Moved out again first, so that the carried character is the only one in the zone.
  wanderer->transform().setPosition({2.0f, 0.0f, 0.0f});
  frame();
  carryIntoZone(carried);
  ASSERT_EQ(zone()->PlaceObjects.size(), 1u);
  EXPECT_EQ(zone()->PlaceObjects[0].get(), carried->gameObject());
  EXPECT_EQ(carried->transform().position(), anchor(zone()->PointA));
  EXPECT_EQ(carried->transform().localScale(), glm::vec3(0.75f));
  EXPECT_TRUE(carried->itemEffect);
  // No gravity, a frozen body, a trigger collider and no agent: together they keep the waiting
  // character from falling, being pushed or walking away from PointA.
  auto* body = carried->gameObject()->getComponent<Rigidbody>();
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(body->constraints, RigidbodyConstraints::FreezeAll);
  EXPECT_TRUE(carried->gameObject()->getComponent<BoxCollider>()->isTrigger);
  EXPECT_FALSE(carried->gameObject()->getComponent<NavMeshAgent>()->enabled());
  (void)twin;
  (void)other;
}

TEST_F(MatchTest, TheTwinCompletesTheMatchAndBothFlyIntoPointC) {
  load();
  auto [first, second] = addPair(0, 0, -2.0f);
  addPair(1, 1, 2.0f);
  frame();
  carryIntoZone(first);
  carryIntoZone(second);

  EXPECT_TRUE(zone()->PlaceObjects.empty());
  ASSERT_EQ(stage()->items.size(), 2u) << "the pair leaves the list in the step of its match";
  EXPECT_EQ(stage()->items[0]->id, 1);
  EXPECT_EQ(second->transform().position(), anchor(zone()->PointB));
  EXPECT_EQ(topPanel()->followerScore, 10);
  EXPECT_EQ(GameManager::Instance()->gameData->FollowerScore, 10);
  EXPECT_EQ(combo()->currentCombo, 1);
  // The logged count is that of the matches before this one, so it is 0 while currentCombo is
  // already 1.
  EXPECT_TRUE(Debug::hasLine("ComboCount : 0 Score : 10"));

  // A Ref tests false once its object is destroyed; the plain pointers could not be checked after
  // that.
  Ref<Items> a = first, b = second;
  // Two frames more than the flight, so that both have arrived.
  runFor(def_.tuning.flightTime + 0.04f);
  ASSERT_TRUE(a && b);
  EXPECT_LT(glm::distance(a->transform().position(), anchor(zone()->PointC)), 1e-3f);
  EXPECT_FALSE(b->gameObject()->activeSelf()) << "the second hides when it arrives";
  EXPECT_TRUE(a->gameObject()->activeSelf());
  runFor(0.5f);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

TEST_F(MatchTest, EachMatchOfAComboGainsMoreFollowers) {
  load();
  constexpr int kPairs = 5;
  for (int id = 0; id < kPairs; ++id) addPair(id, id, -4.0f + 2.0f * static_cast<float>(id));
  addPair(kPairs, kPairs, 0.0f);  // one pair stays, so the stage stays open
  frame();
  // The first match gives 10, and from the second on the gain is 7 times its number in the combo:
  // 7 * 2 = 14 up to 7 * 5 = 35. The total runs 10, 24, 45, 73, 108.
  const int gains[kPairs] = {10, 14, 21, 28, 35};
  int total = 0;
  for (int id = 0; id < kPairs; ++id) {
    Items* a = nullptr;
    Items* b = nullptr;
    // Looked up anew each round, as matched pairs leave the list. The first item with the id fills
    // a, the next one b.
    for (auto& r : stage()->items) {
      if (r->id == id) (a ? b : a) = r.get();
    }
    ASSERT_TRUE(a && b);
    drop(a);
    drop(b);
    total += gains[id];
    EXPECT_EQ(topPanel()->followerScore, total) << "match " << id;
    EXPECT_TRUE(Debug::hasLine(fmt::format("ComboCount : {0} Score : {1}", id, gains[id])));
    // Just one frame between matches, so the combo does not run out.
    frame();
  }
  EXPECT_EQ(GameManager::Instance()->gameData->FollowerScore, total);
  EXPECT_FALSE(stage()->AdPanel->activeSelf());
}

}  // namespace
}  // namespace tp::test
