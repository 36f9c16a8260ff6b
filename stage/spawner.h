#pragma once
// Fills the stage with pairs of twins shortly before play starts.

#include <vector>

#include "engine/runtime/game_api.h"

namespace tp {

class Items;

class Spawner : public Component {
 public:
  // The crowd's folder in the scene: every character is made under it.
  Ref<GameObject> parent;

  void Start() override;
  // Creates all pairs at once and lists them in the stage controller's items.
  void CreatePrefab();
  // Adds one pair with pair number id, of a kind not on the stage, to items;
  // false when every kind is already there.
  bool CreatePair(int id);

 private:
  Routine coCreate();
  // Places a pair of a kind drawn from pool (and takes the kind out of it).
  void createPairFrom(std::vector<Ref<Items>>& pool, int id);
};

}  // namespace tp
