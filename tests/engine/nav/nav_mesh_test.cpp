// The navigation mesh: what it is built from, and nearest-point queries.

#include "tests/engine/nav/nav_fixture.h"

namespace tp::test {
namespace {

using NavMeshTest = NavTest;

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointWithinTheDistance) {
  navFloor();
  ASSERT_TRUE(nav.buildFromScene());
  EXPECT_GT(nav.polygonCount(), 0);
  // Area masks hold one bit per area number, so 1 << 3 in the table asks only for area 3, which
  // the floor does not have.
  const int walkable = 1 << NavMesh::kWalkableArea;
  struct Case {
    const char* what;
    glm::vec3 point;
    float maxDistance;
    int areaMask;
    bool found;
    glm::vec3 expected;
  };
  // Pairs of cases share a point or a reach and put the limit between them. The point at x = 11 is
  // 1.3 from the mesh's edge at 9.7, so a reach of 2 finds it and a reach of 1 does not.
  const Case cases[] = {
      {"above the floor", {1.0f, 1.0f, 2.0f}, 2.0f, NavMesh::kAllAreas, true, {1.0f, 0.0f, 2.0f}},
      {"too high above it", {1.0f, 3.0f, 2.0f}, 2.0f, NavMesh::kAllAreas, false, {}},
      // The mesh keeps the agent radius (0.3) from the floor's edge at x = 10.
      {"beside the floor, near", {11.0f, 0.0f, 0.0f}, 2.0f, NavMesh::kAllAreas, true, {9.7f, 0.0f, 0.0f}},
      {"beside the floor, far", {11.0f, 0.0f, 0.0f}, 1.0f, NavMesh::kAllAreas, false, {}},
      {"walkable kind asked for", {0.0f, 0.5f, 0.0f}, 1.0f, walkable, true, {0.0f, 0.0f, 0.0f}},
      {"another kind asked for", {0.0f, 0.5f, 0.0f}, 1.0f, 1 << 3, false, {}},
      {"no distance", {0.0f, 0.0f, 0.0f}, 0.0f, NavMesh::kAllAreas, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavMeshHit hit;
    hit.hit = !c.found;  // must be overwritten either way
    ASSERT_EQ(NavMesh::SamplePosition(c.point, c.maxDistance, c.areaMask, hit), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.1f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.1f);
    // The distance is measured in three dimensions, so height counts: the first case gives about
    // 1. It is compared with the returned position, not the ideal one, hence the tighter
    // tolerance.
    EXPECT_NEAR(hit.distance, glm::length(hit.position - c.point), 1e-4f);
    // The mask reports the area that was hit, not the areas asked for: a query with kAllAreas
    // still gets just the walkable bit back.
    EXPECT_EQ(hit.mask, walkable);
  }
}

TEST_F(NavMeshTest, OnlyMarkedCollidersCountAndObstaclesCutHoles) {
  navFloor();
  GameObject* crate = GameObject::create("Crate");  // not marked: walked through
  crate->transform().setPosition({5.0f, 0.5f, 5.0f});
  crate->addComponent<BoxCollider>();
  navBox("Pillar", {-5.0f, 1.0f, -5.0f}, {2.0f, 2.0f, 2.0f}, NavMesh::kNotWalkableArea);
  ASSERT_TRUE(nav.buildFromScene());
  NavMeshHit hit;
  EXPECT_TRUE(nav.SamplePosition({5.0f, 0.0f, 5.0f}, 0.2f, NavMesh::kAllAreas, hit));
  // The pillar covers -6 to -4 in x and z. With the agent radius the hole reaches 1.3 from its
  // centre, too far for a search of 0.5.
  EXPECT_FALSE(nav.SamplePosition({-5.0f, 0.0f, -5.0f}, 0.5f, NavMesh::kAllAreas, hit)) << "under the pillar";
  ASSERT_TRUE(nav.SamplePosition({-5.0f, 0.0f, -5.0f}, 3.0f, NavMesh::kAllAreas, hit));
  // The hole is square, so the larger of the two axis offsets tells how far out the point lies: at
  // (-3.7, -5) that is max(1.3, 0) = 1.3.
  EXPECT_NEAR(std::max(std::abs(hit.position.x + 5.0f), std::abs(hit.position.z + 5.0f)), 1.3f, 0.15f)
      << "the nearest point keeps the agent radius from the pillar";
  EXPECT_FALSE(nav.SamplePosition({-5.0f, 2.0f, -5.0f}, 0.5f, NavMesh::kAllAreas, hit)) << "nor on top of it";
}

TEST_F(NavMeshTest, ARotatedAndScaledFloorIsFollowed) {
  GameObject* parent = GameObject::create("Stage");
  parent->transform().setLocalScale({0.5f, 1.0f, 0.5f});
  GameObject* f = navFloor();
  f->transform().setParent(&parent->transform(), false);
  f->transform().setLocalPosition({0.0f, -0.5f, 0.0f});
  // Turning the parent after the floor is attached means the build has to use the floor's world
  // transform, not its local one.
  parent->transform().setEulerAngles({0.0f, 45.0f, 0.0f});
  ASSERT_TRUE(nav.buildFromScene());
  NavMeshHit hit;
  // The floor is now a 10 x 10 square turned 45 degrees: its corner points along +x.
  EXPECT_TRUE(nav.SamplePosition({6.2f, 0.0f, 0.0f}, 0.2f, NavMesh::kAllAreas, hit));
  // Without the turn this point would be on the mesh, whose sides would lie at 4.7, and the one at
  // x = 6.2 would be off it. Both checks together pin the rotation.
  EXPECT_FALSE(nav.SamplePosition({4.5f, 0.0f, 4.5f}, 0.5f, NavMesh::kAllAreas, hit));
}

TEST_F(NavMeshTest, NothingWalkableGivesNoMesh) {
  NavMeshHit hit;
  EXPECT_FALSE(nav.buildFromScene()) << "no marked object";
  EXPECT_FALSE(nav.hasMesh());
  // This has to come before the post is built, because that failure does log and the captured
  // lines accumulate.
  EXPECT_FALSE(Debug::hasLineContaining("Navigation mesh build")) << "a scene without navigation is fine";
  EXPECT_FALSE(nav.SamplePosition({0, 0, 0}, 100.0f, NavMesh::kAllAreas, hit));

  navBox("Post", {0.0f, 0.0f, 0.0f}, {0.2f, 3.0f, 0.2f});  // too narrow to stand on
  // The post is 0.1 from centre to side, less than the agent radius of 0.3, so nothing is left of
  // its top.
  EXPECT_FALSE(nav.buildFromScene());
  EXPECT_TRUE(Debug::hasLineContaining("no walkable surface"));
  EXPECT_FALSE(nav.hasMesh());

  EXPECT_FALSE(nav.build({NavMeshBox{.halfExtents = {10, 0.5f, 10}, .area = 40}}));
  EXPECT_TRUE(Debug::hasLineContaining("area 40 is outside"));
  EXPECT_TRUE(nav.build({NavMeshBox{.center = {0, -0.5f, 0}, .halfExtents = {10, 0.5f, 10}}}));
}

// Components may ask the mesh from their Awake on: it exists once the scene is built.
TEST(NavMeshScene, TheMeshIsBuiltWhenASceneLoadsBeforeAnyAwake) {
  // The query result is recorded inside Awake, since a query made after the load could not tell
  // whether the mesh came before or after the components woke.
  class Asker final : public Component {
   public:
    void Awake() override {
      NavMeshHit hit;
      found = NavMesh::SamplePosition({offset, 0.0f, 0.0f}, 0.5f, NavMesh::kAllAreas, hit);
    }
    float offset = 0.0f;
    bool found = false;
  };
  for (bool worldFirst : {true, false}) {
    SCOPED_TRACE(worldFirst ? "navigation running before the load" : "navigation started by the scene");
    Runtime rt;
    if (worldFirst) rt.system<NavWorld>();
    Asker* asker = nullptr;
    rt.scenes().add("Near", 5, [&](Runtime&) {
      navFloor();
      asker = GameObject::create("Asker")->addComponent<Asker>();
    });
    rt.scenes().add("Far", 6, [&](Runtime&) {
      navBox("Floor", {100.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
      asker = GameObject::create("Asker")->addComponent<Asker>();
      // The offset is set after addComponent, so Awake must wait until the scene callback has
      // finished. Run earlier, it would search at x = 0, while this floor spans 90 to 110.
      asker->offset = 100.0f;
    });
    ASSERT_TRUE(rt.loadSceneNow("Near"));
    EXPECT_TRUE(asker->found);
    ASSERT_TRUE(rt.loadSceneNow("Far"));
    EXPECT_TRUE(asker->found) << "the next scene's mesh replaces the last one";
    NavMeshHit hit;
    // The first scene's floor covered the origin, so a miss here shows that its mesh was replaced
    // and not merged with the new one.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, 0.5f, NavMesh::kAllAreas, hit));
  }
}

// A scene with walkable ground and no agent yet (a stage before its crowd
// spawns) has its mesh from the load on: the first agent builds nothing.
TEST(NavMeshScene, AStageWithoutAgentsHasItsMeshFromTheLoad) {
  Runtime rt;
  rt.scenes().add("Floor", 5, [](Runtime&) { navFloor(); });
  ASSERT_TRUE(rt.loadSceneNow("Floor"));
  // findSystem returns a pointer that may be null, so the check below shows that loading the scene
  // started navigation without the test asking for it.
  const NavWorld* nav = rt.findSystem<NavWorld>();
  ASSERT_NE(nav, nullptr);
  EXPECT_TRUE(nav->hasMesh());
}

}  // namespace
}  // namespace tp::test
