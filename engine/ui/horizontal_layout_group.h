#pragma once
// HorizontalLayoutGroup: children left to right in sibling order.

#include "engine/ui/linear_layout_group.h"

namespace tp {

class HorizontalLayoutGroup final : public LinearLayoutGroup {
 public:
  HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};

}  // namespace tp
