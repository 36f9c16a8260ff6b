#pragma once
// A floor marked walkable and a runtime stepped with 0.02 s frames.

#include <gtest/gtest.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"

namespace tp::test {

// A box collider marked as navigation geometry.
inline GameObject* navBox(const std::string& name, glm::vec3 position, glm::vec3 size,
                          int area = NavMesh::kWalkableArea) {
  GameObject* go = GameObject::create(name);
  go->transform().setPosition(position);
  go->addComponent<BoxCollider>(size);
  go->addComponent<NavMeshSource>(area);
  return go;
}

// A 20 x 1 x 20 walkable slab whose top is at y = 0.
inline GameObject* navFloor() {
  return navBox("Floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
}

class NavTest : public ::testing::Test {
 protected:
  NavTest() { Debug::clearCapture(); }

  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) rt.frame(0.02f);
  }

  NavMeshAgent* agent(const std::string& name, glm::vec3 position) {
    GameObject* go = GameObject::create(name);
    go->transform().setPosition(position);
    return go->addComponent<NavMeshAgent>();
  }

  static glm::vec2 flat(glm::vec3 v) { return {v.x, v.z}; }

  Runtime rt;
  NavWorld& nav = rt.system<NavWorld>();
};

}  // namespace tp::test
