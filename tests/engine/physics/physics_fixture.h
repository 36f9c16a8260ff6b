#pragma once
// A tiny physics world: a runtime stepped with the fixed frame time 0.02 s,
// so every frame runs exactly one physics step, and helpers that build boxes.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"

namespace tp::test {

// Writes "<object> enter <other>" / "<object> exit <other>" for every trigger callback.
class TriggerSpy : public Component {
 public:
  explicit TriggerSpy(std::vector<std::string>* log) : log(log) {}
  std::vector<std::string>* log = nullptr;
  bool throws = false;
  void OnTriggerEnter(Collider& other) override {
    log->push_back(gameObject()->name() + " enter " + other.gameObject()->name());
    if (throws) throw std::runtime_error("spy refuses the enter");
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back(gameObject()->name() + " exit " + other.gameObject()->name());
  }
};

// A layer a test world names for its walkers, as a game names its own.
inline constexpr int kWalkers = 8;

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    Debug::clearCapture();
    Layers::define("Walkers", kWalkers);
  }

  // Frames of 0.02 s: one physics step each.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.frame(0.02f);
  }

  GameObject* staticBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition(position);
    go->addComponent<BoxCollider>(size, glm::vec3(0.0f), trigger);
    return go;
  }

  GameObject* body(const std::string& name, glm::vec3 position, RigidbodyDef def = {}, glm::vec3 size = glm::vec3(1.0f),
                   bool trigger = false) {
    GameObject* go = staticBox(name, position, size, trigger);
    go->addComponent<Rigidbody>(def);
    return go;
  }

  // A 20 x 1 x 20 slab whose top is at y = 0.
  GameObject* floor() { return staticBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f}); }

  static Ray down(float x, float z, float height = 20.0f) { return {{x, height, z}, {0.0f, -1.0f, 0.0f}}; }

  Runtime rt;
  PhysicsWorld& world = rt.system<PhysicsWorld>();
  std::vector<std::string> log;
};

}  // namespace tp::test
