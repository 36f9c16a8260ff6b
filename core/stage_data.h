#pragma once
// StageData: the stage table, one number per post (the follower figure the post
// start screen offers), read only, indexed by Posts.

#include <cstdint>
#include <vector>

namespace tp {

class StageData {
 public:
  std::vector<std::int32_t> Stage;

  // The number of post `StageIndex`. An index outside the table throws
  // std::out_of_range; it is never clamped or wrapped.
  std::int32_t GetStage(int StageIndex) const;
};

}  // namespace tp
