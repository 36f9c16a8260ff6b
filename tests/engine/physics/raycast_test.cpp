// Ray casts: nearest hit, layers and masks, triggers, length.

#include "tests/engine/physics/physics_fixture.h"

namespace tp::test {
namespace {

using RaycastTest = PhysicsTest;

// Fixes what a layer mask selects and what a ray cast answers. A mask is a set of bits, one for
// each layer number, and the later tests build small scenes of boxes, cast rays into them and look
// at the nearest hit, its face and its collider. Object moves reach the casts through a transform
// sync, which a batch can hold back. A cast that finds nothing, or whose ray makes no sense, gives
// an empty result rather than an error.
TEST(Layers, NamesIndicesAndMasks) {
  EXPECT_EQ(Layers::index("Default"), 0);
  EXPECT_EQ(Layers::name(Layers::kUI), "UI");
  EXPECT_EQ(Layers::index("Riders"), -1);
  EXPECT_THROW(Layers::mask({"Riders"}), std::invalid_argument) << "a misspelt or unnamed layer masks nothing";
  Layers::define("Riders", 9);
  Layers::define("Riders", 9);  // naming it again changes nothing
  EXPECT_EQ(Layers::index("Riders"), 9);
  EXPECT_EQ(Layers::name(9), "Riders");
  EXPECT_EQ(Layers::mask({"Riders"}), 1 << 9);
  EXPECT_EQ(Layers::mask({"Default", "Riders"}), 1 | (1 << 9));
  EXPECT_THROW(Layers::define("Riders", 10), std::invalid_argument) << "one name, one layer";
  EXPECT_THROW(Layers::define("Swimmers", 9), std::invalid_argument) << "one layer, one name";
  EXPECT_THROW(Layers::define("UI", 11), std::invalid_argument);
  EXPECT_THROW(Layers::define("Far", 32), std::invalid_argument);
  EXPECT_THROW(Layers::define("", 12), std::invalid_argument);
  EXPECT_EQ(Layers::name(32), "");
}

// A ray that masks out the walkers' layer passes over a walker to the floor behind.
TEST_F(RaycastTest, MaskedOutLayerLetsTheRayFindTheFloorBehind) {
  GameObject* ground = floor();
  GameObject* person = body("Person", {0.0f, 1.0f, 0.0f}, {.isKinematic = true}, {1.0f, 2.0f, 1.0f});
  person->setLayer(kWalkers);
  // The ray runs along y = -z towards the origin. The box spans y 0 to 2 and z -0.5 to 0.5, so the
  // ray meets its near face at y = 0.5; without the box it reaches the floor after sqrt(10 * 10 +
  // 10 * 10), about 14.14.
  const Ray ray{{0.0f, 10.0f, -10.0f}, glm::normalize(glm::vec3(0.0f, -10.0f, 10.0f))};

  auto hit = world.Raycast(ray, 1000.0f, ~Layers::mask({"Walkers"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject(), ground);
  EXPECT_NEAR(hit->point.x, 0.0f, 1e-3f);
  EXPECT_NEAR(hit->point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 0.0f, 1e-3f);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit->distance, std::sqrt(200.0f), 1e-2f);

  hit = world.Raycast(ray, 1000.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject(), person);
  EXPECT_NEAR(hit->point.z, -0.5f, 1e-3f) << "the person's near face";
  EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  EXPECT_EQ(hit->rigidbody(), person->getComponent<Rigidbody>());
}

// Many casts in a row sync once, as the batch starts; after it, casts sync again.
TEST_F(RaycastTest, SyncedQueriesSyncOnceAtTheirStart) {
  // There is no floor here, so a cast that misses the wall comes back empty and the old and new
  // positions can be told apart.
  GameObject* wall = staticBox("Wall", {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f));
  wall->transform().setPosition({5.0f, 0.0f, 0.0f});
  {
    // The guard's scope is the batch: the closing brace ends it, and the next cast sees the wall
    // at x = -5.
    const PhysicsWorld::SyncedQueries once(world);
    EXPECT_TRUE(world.Raycast(down(5.0f, 0.0f))) << "the move before the batch is seen";
    wall->transform().setPosition({-5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(world.Raycast(down(5.0f, 0.0f))) << "no sync inside the batch";
  }
  EXPECT_FALSE(world.Raycast(down(5.0f, 0.0f)));
  EXPECT_TRUE(world.Raycast(down(-5.0f, 0.0f)));
}

TEST_F(RaycastTest, TriggersAreHit) {
  floor();
  GameObject* zone = staticBox("Zone", {0.0f, 1.0f, 0.0f}, glm::vec3(2.0f), true);
  auto hit = world.Raycast(down(0.0f, 0.0f));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject(), zone);
  EXPECT_NEAR(hit->point.y, 2.0f, 1e-3f);
}

TEST_F(RaycastTest, LengthMaskAndBadRays) {
  floor();
  struct Case {
    const char* what;
    Ray ray;
    float length;
    int mask;
    bool hits;
  };
  // Lengths 10.5 and 9.5 bracket the floor's top at y = 0, seen from height 10. The mask ~1 clears
  // bit 0, the Default layer, which the floor is on.
  const Case cases[] = {
      {"within reach", down(0, 0, 10), 10.5f, Layers::kDefaultRaycastLayers, true},
      {"too short", down(0, 0, 10), 9.5f, Layers::kDefaultRaycastLayers, false},
      {"endless", down(0, 0, 10), PhysicsWorld::kInfinity, Layers::kDefaultRaycastLayers, true},
      {"floor layer masked out", down(0, 0, 10), 100.0f, ~1, false},
      {"beside the floor", down(30, 0, 10), 100.0f, Layers::kAllLayers, false},
      {"pointing away", {{0, 10, 0}, {0, 1, 0}}, 100.0f, Layers::kAllLayers, false},
      {"no direction", {{0, 10, 0}, {0, 0, 0}}, 100.0f, Layers::kAllLayers, false},
      {"negative length", down(0, 0, 10), -1.0f, Layers::kAllLayers, false},
      {"starting inside the floor", down(0, 0, -0.5f), 100.0f, Layers::kAllLayers, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(world.Raycast(c.ray, c.length, c.mask).has_value(), c.hits) << c.what;
  }
}

TEST_F(RaycastTest, IgnoreRaycastLayerNeedsAnExplicitMask) {
  floor();
  GameObject* glass = staticBox("Glass", {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f));
  glass->setLayer(Layers::kIgnoreRaycast);
  // The glass top at y = 1.5 lies above the floor, so the glass wins as soon as the mask includes
  // it. The floor also gives the first cast a hit, which matters because the result is
  // dereferenced unchecked.
  EXPECT_NE(world.Raycast(down(0, 0))->collider->gameObject(), glass);
  EXPECT_EQ(world.Raycast(down(0, 0), 100.0f, Layers::kAllLayers)->collider->gameObject(), glass);
}

TEST_F(RaycastTest, RaycastAllListsNearestFirstAndTheFacadeUsesTheCurrentWorld) {
  floor();
  // Low is made before High, so creation order cannot pass for distance order: the tops are at
  // 3.5, 1.5 and 0.
  staticBox("Low", {0.0f, 1.0f, 0.0f}, glm::vec3(1.0f));
  staticBox("High", {0.0f, 3.0f, 0.0f}, glm::vec3(1.0f));
  auto hits = world.RaycastAll(down(0, 0));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->name(), "High");
  EXPECT_EQ(hits[1].collider->name(), "Low");
  EXPECT_EQ(hits[2].collider->name(), "Floor");
  EXPECT_EQ(Physics::Raycast(down(0, 0))->collider->name(), "High");
}

}  // namespace
}  // namespace tp::test
