/*
 * Looks up a stage's number in the list first, then through the optional rule.
 */
#include "core/stage_data.h"

#include <stdexcept>
#include <string>

namespace tp {

std::int32_t StageData::GetStage(int StageIndex) const {
  // With 10 entries, index 10 goes to beyond; index -1 falls through and throws.
  if (StageIndex >= 0 && static_cast<size_t>(StageIndex) >= Stage.size() && beyond) return beyond(StageIndex);
  if (StageIndex < 0 || static_cast<size_t>(StageIndex) >= Stage.size()) {
    throw std::out_of_range("GetStage: stage " + std::to_string(StageIndex) + " is outside the table of " +
                            std::to_string(Stage.size()) + " stages");
  }
  return Stage[static_cast<size_t>(StageIndex)];
}

}  // namespace tp
