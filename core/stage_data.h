#pragma once
// StageData: the stage table, one number per post (the follower figure the post
// start screen offers), read only, indexed by Posts.

#include <cstdint>
#include <functional>
#include <vector>

namespace tp {

class StageData {
 public:
  std::vector<std::int32_t> Stage;
  // The numbers of posts past the list, by the rule the list was made with;
  // empty for a table that ends with its list.
  std::function<std::int32_t(int StageIndex)> beyond;

  // The number of post `StageIndex`: from the list, else from `beyond`. A
  // negative index, or one past a list without `beyond`, throws
  // std::out_of_range; it is never clamped or wrapped.
  std::int32_t GetStage(int StageIndex) const;
};

}  // namespace tp
