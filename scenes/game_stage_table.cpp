/*
 * A function-local static holds the table, so all callers share one instance.
 */
#include "scenes/game_stage_table.h"

#include "content/asset_catalog.h"

namespace tp {

const StageTable& gameStageTable() {
  static const StageTable table = StageTable::load(content::dataDir() + "/stages.json");
  return table;
}

}  // namespace tp
