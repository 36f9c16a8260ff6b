// Agents: walking, stopping, turning, switching off and on, the bodies they
// carry, and the shared crowd.

#include "tests/engine/nav/nav_fixture.h"

namespace tp::test {
namespace {

// Runs agents on a mesh built from one flat 20 x 20 floor and checks where they stand after a
// known number of 0.02 s frames. The constructor adds the floor before building, since the build
// reads the objects already in the scene. Each test then creates agents, gives them destinations
// and steps the runtime, which moves the agents and writes their transforms. Later tests add
// colliders and rigid bodies, where enabling or disabling the agent decides whether navigation or
// physics moves the object.
class NavMeshAgentTest : public NavTest {
 protected:
  NavMeshAgentTest() {
    navFloor();
    nav.buildFromScene();
  }
};

TEST_F(NavMeshAgentTest, AnAgentWalksToItsDestinationFacingTheWayAndStops) {
  NavMeshAgent* a = agent("Walker", {-5.0f, 0.0f, 0.0f});
  a->speed = 2.0f;
  a->acceleration = 20.0f;
  a->angularSpeed = 720.0f;
  ASSERT_TRUE(a->SetDestination({5.0f, 0.0f, 0.0f}));
  // Fifty frames are one second. At acceleration 20 the agent needs 0.1 s to reach speed 2, which
  // costs about 0.1 units, so it ends near -3.1 and within the tolerance of -3.
  step(50);
  const glm::vec3 p = a->transform().position();
  EXPECT_NEAR(p.x, -3.0f, 0.25f) << "about 2 units in the first second";
  EXPECT_NEAR(p.z, 0.0f, 0.05f);
  // The path is a straight line along x, so the remaining distance is simply the gap in x.
  EXPECT_NEAR(a->remainingDistance(), 5.0f - p.x, 0.05f);
  EXPECT_NEAR(a->velocity().x, 2.0f, 0.05f);
  EXPECT_NEAR(a->transform().eulerAngles().y, 90.0f, 1.0f) << "facing +x";
  // Six more seconds are ample for the remaining 8 units, which take about 4 s at speed 2.
  step(300);
  EXPECT_LT(glm::distance(flat(a->transform().position()), glm::vec2(5.0f, 0.0f)), 0.1f);
  EXPECT_NEAR(glm::length(a->velocity()), 0.0f, 0.01f);
  EXPECT_FALSE(a->hasPath());
  const glm::vec3 rest = a->transform().position();
  step(50);
  // The comparison is exact on purpose: a resting agent may not drift even slightly.
  EXPECT_EQ(a->transform().position(), rest) << "it stays where it stopped";
}

TEST_F(NavMeshAgentTest, StoppingDistanceEndsTheWalkEarly) {
  NavMeshAgent* a = agent("Walker", {-5.0f, 0.0f, 0.0f});
  a->stoppingDistance = 2.0f;
  a->SetDestination({5.0f, 0.0f, 0.0f});
  step(400);
  // The destination is at x = 5 and the stopping distance is 2, so the walk ends at 5 - 2 = 3.
  EXPECT_NEAR(a->transform().position().x, 3.0f, 0.1f);
  EXPECT_NEAR(glm::length(a->velocity()), 0.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, ADisabledAgentStaysAndSnapsOntoTheMeshWhenEnabledAgain) {
  NavMeshAgent* a = agent("Walker", {-5.0f, 0.0f, 0.0f});
  a->SetDestination({5.0f, 0.0f, 0.0f});
  // Half a second leaves the agent in the middle of its walk, so it still has a path and a
  // velocity when it is switched off.
  step(25);
  a->setEnabled(false);
  const glm::vec3 stopped = a->transform().position();
  step(25);
  EXPECT_EQ(a->transform().position(), stopped);
  EXPECT_FALSE(a->SetDestination({0.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Debug::hasLineContaining("needs an enabled agent"));

  a->transform().setPosition({2.0f, 1.7f, 3.0f});  // carried and dropped in the air
  a->setEnabled(true);
  // Enabling places the agent at once, with no frame in between. Only the height changes, from 1.7
  // to the floor; x and z stay where it was dropped.
  EXPECT_NEAR(a->transform().position().x, 2.0f, 0.05f);
  EXPECT_NEAR(a->transform().position().y, 0.0f, 0.1f);
  EXPECT_NEAR(a->transform().position().z, 3.0f, 0.05f);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_FALSE(a->hasPath()) << "it waits for a new destination";
  // Were the old destination at x = 5 still in force, these frames would carry the agent away from
  // x = 2.
  step(25);
  EXPECT_NEAR(a->transform().position().x, 2.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, AtTimeScaleZeroNothingWalks) {
  NavMeshAgent* a = agent("Walker", {-5.0f, 0.0f, 0.0f});
  a->SetDestination({5.0f, 0.0f, 0.0f});
  step(10);
  const glm::vec3 p = a->transform().position();
  // Frames keep running at time scale zero, but they advance no game time. The path must survive
  // the pause, because no new destination is set before the agent moves on.
  rt.time().timeScale = 0.0f;
  step(50);
  EXPECT_EQ(a->transform().position(), p);
  rt.time().timeScale = 1.0f;
  step(5);
  EXPECT_GT(a->transform().position().x, p.x);
}

TEST_F(NavMeshAgentTest, CodeThatMovesTheObjectMovesTheAgent) {
  NavMeshAgent* a = agent("Walker", {-5.0f, 0.0f, 0.0f});
  a->SetDestination({5.0f, 0.0f, 5.0f});
  step(10);
  // The jump happens in the middle of a walk. The agent has to take up the new position instead of
  // writing its old one back over it.
  a->transform().setPosition({4.0f, 0.0f, 4.0f});
  step(100);
  EXPECT_LT(glm::distance(flat(a->transform().position()), glm::vec2(5.0f, 5.0f)), 0.1f)
      << "from where it was put, still to its destination";
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshWaitsUntilOneIsBuilt) {
  // The floor ends at x = 10, so this agent starts 40 units away from any mesh.
  NavMeshAgent* far = agent("Stray", {50.0f, 0.0f, 0.0f});
  EXPECT_FALSE(far->isOnNavMesh());
  EXPECT_TRUE(Debug::hasLineContaining("Stray is not close enough to the navigation mesh"));
  // With the mesh gone, the next agent hits the other case: there is nothing to stand on at all,
  // and it gets a different message.
  nav.clear();
  NavMeshAgent* a = agent("Walker", {1.0f, 0.4f, 1.0f});
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_TRUE(Debug::hasLineContaining("Walker waits: there is no navigation mesh"));
  // The build itself picks up the waiting agent: no frame runs before the checks, and its height
  // has already dropped from 0.4 to the floor.
  ASSERT_TRUE(nav.buildFromScene());
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(a->transform().position().y, 0.0f, 0.1f);
  EXPECT_TRUE(a->SetDestination({3.0f, 0.0f, 1.0f}));
}

TEST_F(NavMeshAgentTest, TheBodyFollowsKinematicallyAndItsTriggersFire) {
  class Zone final : public Component {
   public:
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject()->name()); }
    // A list of names rather than a flag, so a repeated enter would show up as a second entry.
    std::vector<std::string> entered;
  };
  GameObject* zoneObject = GameObject::create("Zone");
  // The zone covers x from 2.5 to 3.5, right across the straight route from -3 to 5.
  zoneObject->transform().setPosition({3.0f, 0.5f, 0.0f});
  zoneObject->addComponent<BoxCollider>(glm::vec3(1.0f), glm::vec3(0.0f), true);
  auto* zone = zoneObject->addComponent<Zone>();

  GameObject* person = GameObject::create("Person");
  person->transform().setPosition({-3.0f, 0.0f, 0.0f});
  // The box is 1.6 high and centred 0.8 up, so its bottom sits at the object's origin, where the
  // agent keeps the floor.
  person->addComponent<BoxCollider>(glm::vec3(0.6f, 1.6f, 0.6f), glm::vec3(0.0f, 0.8f, 0.0f));
  auto* rb = person->addComponent<Rigidbody>();
  auto* a = person->addComponent<NavMeshAgent>();
  EXPECT_TRUE(rb->drivenByAgent());
  a->SetDestination({5.0f, 0.0f, 0.0f});
  step(300);
  EXPECT_EQ(zone->entered, std::vector<std::string>{"Person"}) << "the agent walked its body through the zone";
  EXPECT_NEAR(person->transform().position().y, 0.0f, 0.1f) << "gravity does not pull an agent's body";

  // Picked up: the agent lets go and the body is simulated again.
  a->setEnabled(false);
  EXPECT_FALSE(rb->drivenByAgent());
  person->transform().setPosition({0.0f, 2.0f, 0.0f});
  // A fall of 2 units takes about 0.64 s, so three seconds also give the body time to settle.
  step(150);
  EXPECT_NEAR(person->transform().position().y, 0.0f, 0.05f) << "it fell back onto the floor";
}

TEST_F(NavMeshAgentTest, AgentsAvoidEachOtherHeadOn) {
  NavMeshAgent* a = agent("A", {-4.0f, 0.0f, 0.0f});
  NavMeshAgent* b = agent("B", {4.0f, 0.0f, 0.0f});
  a->SetDestination({4.0f, 0.0f, 0.0f});
  b->SetDestination({-4.0f, 0.0f, 0.0f});
  float closest = 100.0f;
  for (int i = 0; i < 400; ++i) {
    // One frame at a time, so that the closest approach is sampled on each frame and not just at
    // the end.
    step();
    closest = std::min(closest, glm::distance(a->transform().position(), b->transform().position()));
  }
  // Two radii of 0.5 would keep the centres 1.0 apart; the bound of 0.8 leaves room for a slight
  // overlap while they pass.
  EXPECT_GT(closest, 0.8f) << "two agents of radius 0.5 pass each other";
  EXPECT_LT(glm::distance(flat(a->transform().position()), glm::vec2(4.0f, 0.0f)), 0.2f);
  EXPECT_LT(glm::distance(flat(b->transform().position()), glm::vec2(-4.0f, 0.0f)), 0.2f);
}

TEST_F(NavMeshAgentTest, ACrowdGrowsPastItsFirstSizeAndCopiesGetTheirOwnSlots) {
  NavMeshAgent* first = agent("Person", {0.0f, 0.0f, 0.0f});
  first->SetDestination({5.0f, 0.0f, 5.0f});
  for (int i = 1; i < 150; ++i) {
    // Rows of 15 at 1.2 units apart: i = 1 lands at (-7.8, -9.0) and i = 149 at (7.8, 1.8), so the
    // whole grid stays on the floor.
    const glm::vec3 p(-9.0f + (i % 15) * 1.2f, 0.0f, -9.0f + (i / 15) * 1.2f);
    Instantiate(first, p, glm::quat(1, 0, 0, 0));
  }
  EXPECT_EQ(nav.agentCount(), 150u);
  int onMesh = 0;
  for (NavMeshAgent* a : rt.findObjectsOfType<NavMeshAgent>()) onMesh += a->isOnNavMesh() ? 1 : 0;
  EXPECT_EQ(onMesh, 150);
  // The path may still be in computation at this point, so a pending one counts as well.
  EXPECT_TRUE(first->hasPath() || first->pathPending()) << "the first agent kept its destination";
  step(10);
  EXPECT_GT(glm::length(first->velocity()), 0.1f);
}

}  // namespace
}  // namespace tp::test

namespace tp::test {
namespace {

// The life of a character: walking, picked up (agent off, floating), carried
// over a resize area, let go, and put back to walking by the area's trigger.
TEST_F(NavMeshAgentTest, ACharacterPickedUpAndDroppedIntoAResizeAreaWalksAgain) {
  // The trigger callback stands in for game code: the landing itself restores the scale and hands
  // the object back to its agent, and the counter shows how often that happened.
  class ReSize final : public Component {
   public:
    void OnTriggerEnter(Collider& other) override {
      ++landed;
      GameObject* go = other.gameObject();
      go->transform().setLocalScale(glm::vec3(1.0f));
      go->getComponent<NavMeshAgent>()->setEnabled(true);
      go->getComponent<BoxCollider>()->isTrigger = false;
    }
    int landed = 0;
  };
  GameObject* area = GameObject::create("ReSize");
  // The area fills x from 2 to 4 and y from 0 to 1, so a body held at y = 2 passes above it.
  area->transform().setPosition({3.0f, 0.5f, 0.0f});
  area->addComponent<BoxCollider>(glm::vec3(2.0f, 1.0f, 2.0f), glm::vec3(0.0f), true);
  auto* resize = area->addComponent<ReSize>();

  GameObject* person = GameObject::create("Person");
  person->transform().setPosition({-3.0f, 0.0f, 0.0f});
  person->addComponent<BoxCollider>(glm::vec3(0.6f, 1.6f, 0.6f), glm::vec3(0.0f, 0.8f, 0.0f));
  auto* rb = person->addComponent<Rigidbody>();
  auto* a = person->addComponent<NavMeshAgent>();
  a->SetDestination({-1.0f, 0.0f, 0.0f});
  step(30);

  // Press.
  a->setEnabled(false);
  person->transform().setLocalScale(glm::vec3(0.5f));
  // With rotation about x and z frozen, the body cannot tip over while it is carried or dropped.
  rb->constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  rb->useGravity = false;
  // Drag, one frame at a time, up and over the area.
  const glm::vec3 from = person->transform().position();
  for (int i = 1; i <= 30; ++i) {
    // The last step has a fraction of 30 / 30, so the drag ends exactly at the target above the
    // middle of the area.
    person->transform().setPosition(glm::mix(from, glm::vec3(3.0f, 2.0f, 0.0f), i / 30.0f));
    step();
  }
  EXPECT_EQ(resize->landed, 0) << "carried above the area";
  EXPECT_NEAR(person->transform().position().y, 2.0f, 1e-4f);
  // Release.
  rb->useGravity = true;
  rb->isKinematic = false;
  // The bottom of the box has 1 unit to fall before it meets the area, about 0.45 s; 60 frames
  // give it 1.2 s for the landing and for settling on the mesh.
  step(60);
  EXPECT_EQ(resize->landed, 1);
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_EQ(person->transform().lossyScale(), glm::vec3(1.0f));
  EXPECT_NEAR(person->transform().position().x, 3.0f, 0.05f) << "it fell straight down";
  EXPECT_NEAR(person->transform().position().y, 0.0f, 0.1f);
  ASSERT_TRUE(a->SetDestination({6.0f, 0.0f, 0.0f}));
  step(200);
  EXPECT_LT(glm::distance(flat(person->transform().position()), glm::vec2(6.0f, 0.0f)), 0.1f);
  EXPECT_EQ(resize->landed, 1) << "walking out fires no second enter";
}

}  // namespace
}  // namespace tp::test
