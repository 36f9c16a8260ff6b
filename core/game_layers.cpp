/*
 * Puts the name "People" at index 8 in the engine's layer table.
 */
#include "core/game_layers.h"

#include "engine/physics/layers.h"

namespace tp {

void GameLayers::define() {
  Layers::define(kPeopleName, kPeople);
}

}  // namespace tp
