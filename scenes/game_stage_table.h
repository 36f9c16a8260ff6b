#pragma once
// The stage table the game reads: assets/stages.json beside the game's data,
// read once on first use.

#include "scenes/stage_table.h"

namespace tp {

const StageTable& gameStageTable();

}  // namespace tp
