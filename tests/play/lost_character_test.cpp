// No release and no bounce loses a character: whatever happens to it, it ends
// on the floor walking again, and the stage can still be cleared.

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "scenes/stage_layout.h"
#include "tests/play/stage_fixture.h"

namespace tp::test {
namespace {

using LostCharacter = StageScenario;

// On the floor, at full size, with its agent walking it.
::testing::AssertionResult walksTheFloor(Items* item) {
  // Each condition rules out one way of being lost: the x and z bounds a landing outside the
  // walls, the narrow y band a character still in the air or under the floor. The band has some
  // slack because a body at rest need not sit at exactly zero.
  const glm::vec3 p = item->transform().position();
  const bool inside = std::abs(p.x) <= StageLayout::kFloorHalfWidth && std::abs(p.z) <= StageLayout::kFloorHalfDepth &&
                      p.y > -0.1f && p.y < 0.3f;
  // Scale is compared exactly, so a character still at the 0.75 it has while waiting in the zone
  // fails. The collider must be solid again and the agent both enabled and on an active object, so
  // a character that merely lies on the floor does not pass.
  const bool walking = item->transform().localScale() == glm::vec3(1.0f) &&
                       item->gameObject()->getComponent<NavMeshAgent>()->isActiveAndEnabled() &&
                       !item->gameObject()->getComponent<BoxCollider>()->isTrigger && item->itemEffect;
  if (inside && walking) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << item->name() << " at " << p.x << "," << p.y << "," << p.z
                                       << (walking ? "" : " not walking");
}

TEST_F(LostCharacter, ReleasesOverTheSkyLandOnTheFloorAndTheStageStillClears) {
  load(5);
  runUntilPlay();
  const float w = static_cast<float>(rt_->screenWidth());
  const float h = static_cast<float>(rt_->screenHeight());
  const glm::vec3 zoneCentre = zone()->transform().position();
  struct Drop {
    const char* where;
    glm::vec2 at;
  };
  // Points are in screen pixels with y growing upwards, and the edge cases stay half a pixel
  // inside the window. The two sky points are world offsets from the zone put through the camera,
  // so they follow the framing.
  const std::vector<Drop> drops = {
      {"left edge", {0.5f, h * 0.5f}},
      {"right edge", {w - 0.5f, h * 0.5f}},
      {"bottom edge", {w * 0.5f, 0.5f}},
      {"top edge", {w * 0.5f, h - 0.5f}},
      {"sky left of the zone", screenOf(zoneCentre + glm::vec3(-7.0f, 0.0f, 0.0f))},
      {"sky right of the zone", screenOf(zoneCentre + glm::vec3(7.0f, 0.0f, -1.0f))},
  };
  // The loop below takes a fresh character for each drop by index, so six drops need at least six
  // characters.
  ASSERT_GE(stage()->items.size(), drops.size());
  for (size_t k = 0; k < drops.size(); ++k) {
    SCOPED_TRACE(drops[k].where);
    Items* item = stage()->items[k].get();
    carry(item, drops[k].at);
    // One second is 50 frames, the time a character has to get back from wherever it was let go.
    runFor(1.0f);
    EXPECT_TRUE(walksTheFloor(item));
  }
  // Every pair still matches: the stage clears.
  while (!stage()->items.empty()) {
    // The front item's id picks the next pair, so the loop needs no list of ids and works in
    // whatever order the earlier drops left the items.
    auto [first, second] = pair(stage()->items.front()->id);
    carry(first, zonePoint());
    // The first twin must be held by the zone before the second is carried in. ASSERT matters
    // here: it leaves the test, where EXPECT would let the while loop go round forever on a pair
    // that never clears.
    ASSERT_TRUE(runUntil([&] { return zone()->PlaceObjects.size() == 1; }));
    const size_t before = stage()->items.size();
    carry(second, zonePoint());
    ASSERT_TRUE(runUntil([&] { return stage()->items.size() == before - 2; }));
  }
  EXPECT_TRUE(runUntil([&] { return stage()->AdPanel->activeSelf(); }));
}

TEST_F(LostCharacter, ThrownOverTheWallsOrFallenThroughTheFloorItWalksAgain) {
  load(5);
  runUntilPlay();
  Items* thrown = stage()->items[0].get();
  Items* fallen = stage()->items[1].get();
  // A mismatch bounce at its hardest, straight over the back wall.
  thrown->gameObject()->getComponent<NavMeshAgent>()->setEnabled(false);
  // It starts one unit inside the back edge of the floor, so the push towards +z takes it over the
  // wall almost at once. The agent was switched off first and nothing here switches it on again,
  // so passing walksTheFloor proves the game did.
  thrown->transform().setPosition({0.0f, 0.5f, StageLayout::kFloorHalfDepth - 1.0f});
  thrown->gameObject()->getComponent<Rigidbody>()->setVelocity({4.0f, 6.0f, 12.0f});
  fallen->gameObject()->getComponent<NavMeshAgent>()->setEnabled(false);
  fallen->transform().setPosition({1.0f, -30.0f, 0.0f});
  runFor(4.0f);
  EXPECT_TRUE(walksTheFloor(thrown));
  EXPECT_TRUE(walksTheFloor(fallen));
  // Both are brought back within the same four seconds, and they must not end up on the same spot.
  EXPECT_GT(glm::distance(thrown->transform().position(), fallen->transform().position()), 0.5f);
  EXPECT_TRUE(Debug::hasLine(thrown->name() + " left the stage and is back on the floor"));
}

}  // namespace
}  // namespace tp::test
