// Cost of the stage crowd per frame: one physics step plus one crowd update,
// with every character a walking agent that carries a rigid body and a box
// collider, on a stage floor with a match zone and two resize areas.

#include <benchmark/benchmark.h>

#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/runtime.h"

namespace tp {
namespace {

// The walkers' layer, named as a game names its own.
constexpr int kWalkers = 8;

// Picks a random reachable point nearby every couple of seconds, as the
// characters of a stage do.
class Wander final : public Component {
 public:
  void Update() override {
    timer -= Time::deltaTime();
    if (timer > 0.0f) return;
    timer = runtime().random().range(1.5f, 3.0f);
    const glm::vec3 probe = transform().position() + runtime().random().insideUnitSphere() * 4.0f;
    NavMeshHit hit;
    if (NavMesh::SamplePosition(probe, 4.0f, NavMesh::kAllAreas, hit)) agent->SetDestination(hit.position);
  }
  NavMeshAgent* agent = nullptr;
  float timer = 0.0f;
};

GameObject* box(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger) {
  GameObject* go = GameObject::create(name);
  go->transform().setPosition(position);
  go->addComponent<BoxCollider>(size, glm::vec3(0.0f), trigger);
  return go;
}

void BM_CrowdStep(benchmark::State& state) {
  Debug::setEchoToStderr(false);
  Runtime rt;
  Layers::define("Walkers", kWalkers);
  PhysicsWorld& physics = rt.system<PhysicsWorld>();
  NavWorld& nav = rt.system<NavWorld>();
  box("Floor", {0.0f, -0.5f, 0.0f}, {12.0f, 1.0f, 20.0f}, false)->addComponent<NavMeshSource>();
  box("Match", {0.0f, 0.5f, -8.0f}, {3.0f, 1.0f, 2.0f}, true);
  box("ReSizeL", {-5.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 20.0f}, true);
  box("ReSizeR", {5.0f, 0.5f, 0.0f}, {2.0f, 1.0f, 20.0f}, true);
  nav.buildFromScene();

  const int agents = static_cast<int>(state.range(0));
  for (int i = 0; i < agents; ++i) {
    GameObject* go = GameObject::create("Person");
    go->setLayer(kWalkers);
    go->transform().setPosition({rt.random().range(-4.0f, 4.0f), 0.0f, rt.random().range(-7.5f, 7.5f)});
    go->addComponent<BoxCollider>(glm::vec3(0.6f, 1.6f, 0.6f), glm::vec3(0.0f, 0.8f, 0.0f));
    go->addComponent<Rigidbody>();
    auto* wander = go->addComponent<Wander>();
    wander->agent = go->addComponent<NavMeshAgent>();
    wander->agent->speed = 1.5f;
    wander->agent->radius = 0.35f;
  }
  // Let the crowd spread out and settle into walking.
  for (int i = 0; i < 150; ++i) rt.frame(0.02f);

  for (auto _ : state) rt.frame(0.02f);
  state.SetItemsProcessed(state.iterations() * agents);
  state.counters["bodies"] = static_cast<double>(physics.bodyCount());
  state.counters["overlaps"] = static_cast<double>(physics.overlapCount());
}
BENCHMARK(BM_CrowdStep)->Arg(20)->Arg(80)->Arg(160)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tp
