#include "stage/spawner.h"

#include "stage/items.h"
#include "stage/stage_mgr.h"

namespace tp {

void Spawner::Start() {
  StartCoroutine(coCreate());
}

Routine Spawner::coCreate() {
  co_await WaitForSeconds{StageMgr::Instance()->waitTime - 5.5f};
  CreatePrefab();
}

void Spawner::CreatePrefab() {
  StageMgr* stage = StageMgr::Instance();
  std::vector<Ref<Items>> pool = stage->prefabs;
  const glm::quat turned = Transform::fromEuler({0.0f, 180.0f, 0.0f});
  Transform* under = parent ? &parent->transform() : nullptr;
  for (int a = 0; a < stage->spawnIndex; ++a) {
    if (pool.empty()) {
      // Every kind is on the stage once as a pair; there is no template left.
      Debug::logWarning("Spawner: only " + std::to_string(a) + " kinds for " + std::to_string(stage->spawnIndex) +
                        " pairs");
      break;
    }
    const glm::vec3 p = transform().position();
    const float dx1 = Random::range(-stage->spawnRangeX, stage->spawnRangeX);
    const float dz1 = Random::range(3.0f - stage->spawnRangeZ, stage->spawnRangeZ);
    const int k = Random::range(0, static_cast<int>(pool.size()));
    Items* kind = pool[static_cast<size_t>(k)].get();
    Items* first = Instantiate(kind, glm::vec3(p.x + dx1, stage->spawnPosY, p.z + dz1), turned, under);
    const float dx2 = Random::range(-stage->spawnRangeX, stage->spawnRangeX);
    const float dz2 = Random::range(-stage->spawnRangeZ, stage->spawnRangeZ);
    Items* second = Instantiate(kind, glm::vec3(p.x + dx2, stage->spawnPosY, p.z + dz2), turned, under);
    pool.erase(pool.begin() + k);
    first->id = a;
    second->id = a;
    stage->items.emplace_back(first);
    stage->items.emplace_back(second);
  }
}

}  // namespace tp
