/*
 * Waits out part of the start delay, then draws kinds from a pool of templates and puts two copies
 * of each on the stage. CreatePrefab and CreatePair differ in how they fill the pool and share
 * createPairFrom, which gives the twins one id and adds both to StageMgr's items, where the clear
 * decision looks.
 */
#include "stage/spawner.h"

#include "stage/items.h"
#include "stage/stage_mgr.h"

namespace tp {

void Spawner::Start() {
  StartCoroutine(coCreate());
}

Routine Spawner::coCreate() {
  // With the default waitTime of 9 the pairs appear after 3.5 s, about 5.5 s before play starts.
  co_await WaitForSeconds{StageMgr::Instance()->waitTime - 5.5f};
  CreatePrefab();
}

void Spawner::CreatePrefab() {
  StageMgr* stage = StageMgr::Instance();
  // A copy, since each draw removes a kind and the stage's own templates have to stay.
  std::vector<Ref<Items>> pool = stage->prefabs;
  for (int a = 0; a < stage->spawnIndex; ++a) {
    if (pool.empty()) {
      // Every kind is on the stage once as a pair; there is no template left.
      Debug::logWarning("Spawner: only " + std::to_string(a) + " kinds for " + std::to_string(stage->spawnIndex) +
                        " pairs");
      break;
    }
    createPairFrom(pool, a);
  }
}

bool Spawner::CreatePair(int id) {
  StageMgr* stage = StageMgr::Instance();
  std::vector<Ref<Items>> pool;
  for (const Ref<Items>& kind : stage->prefabs) {
    bool onStage = false;
    for (const Ref<Items>& item : stage->items) {
      // rfind from position 0 tests for a prefix: an item counts as this kind when its name begins
      // with the template's.
      if (item && kind && item->gameObject()->name().rfind(kind->gameObject()->name(), 0) == 0) onStage = true;
    }
    if (!onStage) pool.push_back(kind);
  }
  if (pool.empty()) return false;
  createPairFrom(pool, id);
  return true;
}

void Spawner::createPairFrom(std::vector<Ref<Items>>& pool, int id) {
  StageMgr* stage = StageMgr::Instance();
  const glm::quat turned = Transform::fromEuler({0.0f, 180.0f, 0.0f});
  Transform* under = parent ? &parent->transform() : nullptr;
  const glm::vec3 p = transform().position();
  const float dx1 = Random::range(-stage->spawnRangeX, stage->spawnRangeX);
  // With the default range of 7.5 the first twin gets z offsets from -4.5, the second from -7.5.
  const float dz1 = Random::range(3.0f - stage->spawnRangeZ, stage->spawnRangeZ);
  const int k = Random::range(0, static_cast<int>(pool.size()));
  Items* kind = pool[static_cast<size_t>(k)].get();
  Items* first = Instantiate(kind, glm::vec3(p.x + dx1, stage->spawnPosY, p.z + dz1), turned, under);
  const float dx2 = Random::range(-stage->spawnRangeX, stage->spawnRangeX);
  const float dz2 = Random::range(-stage->spawnRangeZ, stage->spawnRangeZ);
  Items* second = Instantiate(kind, glm::vec3(p.x + dx2, stage->spawnPosY, p.z + dz2), turned, under);
  pool.erase(pool.begin() + k);
  first->id = id;
  second->id = id;
  stage->items.emplace_back(first);
  stage->items.emplace_back(second);
}

}  // namespace tp
