// Presses on colliders: the nearest object with a pointer handler under the
// pointer takes the press, and keeps the drag and the release.

#include "tests/engine/physics/physics_fixture.h"
#include "tests/engine/runtime/spy.h"

namespace tp::test {
namespace {

class PointerTest : public PhysicsTest {
 protected:
  PointerTest() {
    // Screen pixel (x, y) looks straight down at world (x / 100, z = y / 100).
    world.setScreenRayProvider([](glm::vec2 p) -> std::optional<Ray> { return down(p.x / 100.0f, p.y / 100.0f); });
  }
  GameObject* character(const std::string& name, glm::vec3 position) {
    GameObject* go = body(name, position, {.isKinematic = true});
    go->setLayer(kWalkers);
    go->addComponent<Spy>(&journal, name);
    return go;
  }
  void press(glm::vec2 p) {
    rt.input().pressPointer(p);
    step();
  }
  void drag(glm::vec2 p) {
    rt.input().movePointer(p);
    step();
  }
  void release(glm::vec2 p) {
    rt.input().releasePointer(p);
    step();
  }
  std::vector<std::string> pointerLines() const {
    std::vector<std::string> out;
    for (const auto& l : journal.lines) {
      if (l.find("Pointer") != std::string::npos) out.push_back(l);
    }
    return out;
  }
  Journal journal;
};

using Lines = std::vector<std::string>;

TEST_F(PointerTest, PressDragAndReleaseReachThePressedObjectEvenOffIt) {
  floor();
  character("Person", {0.0f, 0.5f, 0.0f});
  // The match zone's trigger around a waiting character has no handler.
  staticBox("Zone", {0.0f, 1.0f, 0.0f}, glm::vec3(3.0f), true);
  press({10.0f, 10.0f});
  drag({200.0f, 10.0f});
  drag({900.0f, 900.0f});
  release({900.0f, 900.0f});
  EXPECT_EQ(pointerLines(),
            (Lines{"Person.PointerDown", "Person.PointerDrag", "Person.PointerDrag", "Person.PointerUp"}));
}

TEST_F(PointerTest, TheNearestHandlerWinsAndHandlerlessSolidsDoNotBlock) {
  floor();
  character("Below", {0.0f, 0.5f, 0.0f});
  character("Above", {0.0f, 2.0f, 0.0f});
  staticBox("Roof", {0.0f, 5.0f, 0.0f}, {2.0f, 0.2f, 2.0f});
  press({0.0f, 0.0f});
  release({0.0f, 0.0f});
  EXPECT_EQ(pointerLines(), (Lines{"Above.PointerDown", "Above.PointerUp"}));
}

TEST_F(PointerTest, NothingIsPickedWithoutAHandlerACameraOrAnEnabledHandler) {
  floor();
  GameObject* person = character("Person", {0.0f, 0.5f, 0.0f});
  person->getComponent<Spy>()->setEnabled(false);
  press({0.0f, 0.0f});
  release({0.0f, 0.0f});
  press({5000.0f, 0.0f});  // over nothing
  release({5000.0f, 0.0f});
  world.setScreenRayProvider(nullptr);
  person->getComponent<Spy>()->setEnabled(true);
  press({0.0f, 0.0f});
  release({0.0f, 0.0f});
  EXPECT_EQ(pointerLines(), Lines{});
  EXPECT_TRUE(Debug::hasLineContaining("no camera ray provider"));
}

TEST_F(PointerTest, AHandlerOnAMovedObjectIsPickedWhereItIsNow) {
  floor();
  GameObject* person = character("Person", {0.0f, 0.5f, 0.0f});
  step();
  person->transform().setPosition({3.0f, 0.5f, 0.0f});  // no physics step in between
  rt.input().pressPointer({300.0f, 0.0f});
  world.syncTransforms();
  EXPECT_EQ(world.pickPointer({300.0f, 0.0f}), person);
  EXPECT_EQ(world.pickPointer({0.0f, 0.0f}), nullptr);
}

}  // namespace
}  // namespace tp::test
