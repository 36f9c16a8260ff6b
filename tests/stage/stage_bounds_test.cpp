// The stage's safety net on a bare stage: a character thrown back by the zone
// or lost below the floor walks the floor again, each at a free point.

#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "scenes/stage_layout.h"
#include "tests/stage/stage_world.h"

namespace tp::test {
namespace {

using StageBoundsTest = StageWorld;

bool walksTheFloor(Items* item) {
  const glm::vec3 p = item->transform().position();
  return std::abs(p.x) <= StageLayout::kFloorHalfWidth && std::abs(p.z) <= StageLayout::kFloorHalfDepth &&
         p.y > -0.1f && p.y < 0.3f && item->transform().localScale() == glm::vec3(1.0f) &&
         item->gameObject()->getComponent<NavMeshAgent>()->isActiveAndEnabled() &&
         !item->gameObject()->getComponent<BoxCollider>()->isTrigger && item->itemEffect;
}

TEST_F(StageBoundsTest, AWrongCharacterThrownBackByTheZoneEndsUpWalkingTheFloor) {
  BareStageDef def;
  def.tuning.timeLimit = 100.0f;
  load(def);
  auto [waiting, twin] = addPair(0, 0, -2.0f);
  auto [wrong, other] = addPair(1, 1, 2.0f);
  frame();
  drop(waiting);
  for (int throwNo = 0; throwNo < 5; ++throwNo) {
    SCOPED_TRACE(throwNo);
    // Picked up, then let go over the zone: it falls in and is thrown back.
    wrong->OnPointerDown({});
    wrong->transform().setPosition({0.0f, 0.3f, StageLayout::kZoneCentreZ});
    wrong->gameObject()->getComponent<Rigidbody>()->useGravity = true;
    runFor(3.0f);
    const glm::vec3 p = wrong->transform().position();
    EXPECT_TRUE(walksTheFloor(wrong)) << p.x << "," << p.y << "," << p.z;
  }
  EXPECT_EQ(zone()->PlaceObjects.size(), 1u);
  (void)twin;
  (void)other;
}

TEST_F(StageBoundsTest, CharactersLostAtOneSpotComeBackApartAtTheNearestFloorPoints) {
  load();
  std::vector<Items*> lost;
  for (int id = 0; id < 3; ++id) {
    auto [a, b] = addPair(id, id, -3.0f + 3.0f * static_cast<float>(id));
    lost.push_back(a);
    lost.push_back(b);
  }
  frame();
  for (Items* item : lost) {
    item->gameObject()->getComponent<NavMeshAgent>()->setEnabled(false);
    item->transform().setPosition({30.0f, -0.4f, 2.0f});  // on the ground beyond the right wall
  }
  frame();
  for (size_t i = 0; i < lost.size(); ++i) {
    EXPECT_TRUE(walksTheFloor(lost[i])) << lost[i]->name();
    EXPECT_GT(lost[i]->transform().position().x, StageLayout::kFloorHalfWidth - 3.0f) << "near the right wall";
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GE(glm::distance(lost[i]->transform().position(), lost[j]->transform().position()), 0.7f)
          << i << " and " << j << " share a spot";
    }
  }
}

}  // namespace
}  // namespace tp::test
