#pragma once
// Fills the stage with pairs of twins shortly before play starts.

#include "engine/runtime/game_api.h"

namespace tp {

class Spawner : public Component {
 public:
  // Scene value: the object every created item is placed under.
  Ref<GameObject> parent;

  void Start() override;
  // Creates all pairs at once and lists them in the stage controller's items.
  void CreatePrefab();

 private:
  Routine coCreate();
};

}  // namespace tp
