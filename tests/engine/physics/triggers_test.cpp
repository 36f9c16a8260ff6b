// Trigger enter and exit: which pairs count, when the events come, and what
// leaves the overlap set without an event.

#include "tests/engine/physics/physics_fixture.h"

namespace tp::test {
namespace {

class TriggerTest : public PhysicsTest {
 protected:
  // A 2 x 2 x 2 static trigger around the origin, like the match zone.
  GameObject* zone(bool trigger = true) {
    GameObject* z = staticBox("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), trigger);
    z->addComponent<TriggerSpy>(&log);
    return z;
  }
  GameObject* spied(GameObject* go) {
    go->addComponent<TriggerSpy>(&log);
    return go;
  }
  std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(TriggerTest, AFallingBodyEntersThenLeaves) {
  zone();
  GameObject* ball = spied(body("Ball", {0.0f, 3.0f, 0.0f}));
  // It starts 1.5 units above the zone's top: free fall covers that in about 0.55 s.
  step(25);
  EXPECT_EQ(take(), Lines{}) << "not there yet";
  step(10);
  EXPECT_EQ(take(), (Lines{"Zone enter Ball", "Ball enter Zone"}));
  while (ball->transform().position().y > -1.4f) step(1);
  EXPECT_EQ(take(), Lines{}) << "still inside while its box meets the zone";
  step(10);
  EXPECT_EQ(take(), (Lines{"Zone exit Ball", "Ball exit Zone"}));
}

// Moved in and out by code, like a dragged character, for every kind of pair.
TEST_F(TriggerTest, MovedByCodeEntersAndExitsForEveryPairKind) {
  struct Case {
    const char* what;
    bool zoneTrigger;
    bool moverTrigger;
    bool moverHasBody;
    bool moverKinematic;
    bool fires;
  };
  const Case cases[] = {
      {"floating body into a static trigger", true, false, true, false, true},
      {"kinematic body into a static trigger", true, false, true, true, true},
      {"trigger body into a static solid", false, true, true, false, true},
      {"trigger body into a static trigger", true, true, true, false, true},
      {"static trigger into a static trigger", true, true, false, false, false},
      {"solid body into a static solid", false, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime local;
    std::vector<std::string> lines;
    GameObject* z = GameObject::create("Zone");
    z->addComponent<BoxCollider>(glm::vec3(2.0f), glm::vec3(0.0f), c.zoneTrigger);
    z->addComponent<TriggerSpy>(&lines);
    GameObject* m = GameObject::create("Mover");
    m->transform().setPosition({5.0f, 0.0f, 0.0f});
    m->addComponent<BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f), c.moverTrigger);
    if (c.moverHasBody) m->addComponent<Rigidbody>(RigidbodyDef{.useGravity = false, .isKinematic = c.moverKinematic});
    m->addComponent<TriggerSpy>(&lines);
    local.frame(0.02f);
    m->transform().setPosition({0.5f, 0.0f, 0.0f});
    local.frame(0.02f);
    EXPECT_EQ(lines, (c.fires ? Lines{"Zone enter Mover", "Mover enter Zone"} : Lines{}));
    lines.clear();
    local.frame(0.02f);
    EXPECT_EQ(lines, Lines{}) << "staying inside fires nothing";
    m->transform().setPosition({-5.0f, 0.0f, 0.0f});
    local.frame(0.02f);
    EXPECT_EQ(lines, (c.fires ? Lines{"Zone exit Mover", "Mover exit Zone"} : Lines{}));
  }
}

// A character put into a match slot: trigger, frozen, gravity off, smaller,
// agent off. It stays in the zone's set until it is carried out.
TEST_F(TriggerTest, SwitchingTriggerKinematicOrScaleInsideFiresNothing) {
  zone();
  GameObject* item = spied(body("Item", {0.5f, 0.0f, 0.0f}, {.useGravity = false}));
  step(1);
  EXPECT_EQ(take().size(), 2u);
  auto* rb = item->getComponent<Rigidbody>();
  item->getComponent<BoxCollider>()->isTrigger = true;
  rb->constraints = RigidbodyConstraints::FreezeAll;
  item->transform().setLocalScale(glm::vec3(0.75f));
  step(1);
  rb->isKinematic = true;
  step(1);
  item->getComponent<BoxCollider>()->isTrigger = false;
  item->transform().setLocalScale(glm::vec3(1.0f));
  rb->isKinematic = false;
  step(3);
  EXPECT_EQ(take(), Lines{});
  item->transform().setPosition({0.0f, 10.0f, 0.0f});
  step(1);
  EXPECT_EQ(take(), (Lines{"Zone exit Item", "Item exit Zone"}));
}

TEST_F(TriggerTest, ColliderThatGoesAwayLeavesWithoutAnEvent) {
  enum class Way { DisableCollider, DeactivateObject, DestroyObject, DisableOtherSide };
  for (Way way : {Way::DisableCollider, Way::DeactivateObject, Way::DestroyObject, Way::DisableOtherSide}) {
    SCOPED_TRACE(static_cast<int>(way));
    Runtime local;
    std::vector<std::string> lines;
    GameObject* z = GameObject::create("Zone");
    z->addComponent<BoxCollider>(glm::vec3(2.0f), glm::vec3(0.0f), true);
    z->addComponent<TriggerSpy>(&lines);
    GameObject* m = GameObject::create("Mover");
    m->addComponent<BoxCollider>();
    m->addComponent<Rigidbody>(RigidbodyDef{.useGravity = false});
    m->addComponent<TriggerSpy>(&lines);
    local.frame(0.02f);
    ASSERT_EQ(lines.size(), 2u);
    lines.clear();
    switch (way) {
      case Way::DisableCollider:
        m->getComponent<BoxCollider>()->setEnabled(false);
        break;
      case Way::DeactivateObject:
        m->setActive(false);
        break;
      case Way::DestroyObject:
        Destroy(m);
        break;
      case Way::DisableOtherSide:
        z->getComponent<BoxCollider>()->setEnabled(false);
        break;
    }
    for (int i = 0; i < 3; ++i) local.frame(0.02f);
    EXPECT_EQ(lines, Lines{});
    EXPECT_EQ(local.system<PhysicsWorld>().overlapCount(), 0u);
    if (way == Way::DisableCollider) {
      m->getComponent<BoxCollider>()->setEnabled(true);
      local.frame(0.02f);
      EXPECT_EQ(lines, (Lines{"Zone enter Mover", "Mover enter Zone"})) << "back in: a fresh enter";
    }
  }
}

TEST_F(TriggerTest, OverlapIsExactBoxAgainstBox) {
  // A zone turned 45 degrees: its bounding box reaches corners it does not cover.
  GameObject* z = zone();
  z->transform().setEulerAngles({0.0f, 45.0f, 0.0f});
  GameObject* corner = spied(body("Corner", {1.25f, 0.0f, 1.25f}, {.useGravity = false}, glm::vec3(0.4f)));
  step(2);
  EXPECT_EQ(take(), Lines{}) << "inside the bounds, outside the box";
  corner->transform().setPosition({0.9f, 0.0f, 0.9f});
  step(1);
  EXPECT_EQ(take().size(), 2u);
  // A small body wholly inside a large trigger counts too.
  GameObject* inner = spied(body("Inner", {0.0f, 0.0f, 0.0f}, {.useGravity = false}, glm::vec3(0.2f)));
  (void)inner;
  step(1);
  EXPECT_EQ(take(), (Lines{"Zone enter Inner", "Inner enter Zone"}));
}

TEST_F(TriggerTest, AThrowingCallbackIsLoggedAndTheStepGoesOn) {
  GameObject* z = zone();
  z->getComponent<TriggerSpy>()->throws = true;
  GameObject* a = spied(body("A", {0.5f, 0.0f, 0.0f}, {.useGravity = false}));
  GameObject* b = spied(body("B", {-0.5f, 0.0f, 0.0f}, {.useGravity = false}));
  (void)a;
  (void)b;
  step(1);
  EXPECT_EQ(take(), (Lines{"Zone enter A", "A enter Zone", "Zone enter B", "B enter Zone"}));
  EXPECT_TRUE(Debug::hasLineContaining("OnTriggerEnter"));
}

// The match zone handles an entering item by moving it and freezing it; a
// callback that switches off the other side stops the events of that pair.
TEST_F(TriggerTest, CallbacksMayChangeTheWorldTheyAreCalledFrom) {
  class Catcher final : public Component {
   public:
    void OnTriggerEnter(Collider& other) override {
      ++entered;
      other.gameObject()->setActive(false);
    }
    int entered = 0;
  };
  GameObject* z = staticBox("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(2.0f), true);
  auto* catcher = z->addComponent<Catcher>();
  GameObject* item = spied(body("Item", {0.0f, 0.0f, 0.0f}, {.useGravity = false}));
  step(1);
  EXPECT_EQ(catcher->entered, 1);
  EXPECT_EQ(take(), Lines{}) << "a deactivated object hears nothing";
  item->setActive(true);
  step(1);
  EXPECT_EQ(catcher->entered, 2);
}

}  // namespace
}  // namespace tp::test
