#pragma once
// VerticalLayoutGroup: children top to bottom in sibling order.

#include "engine/ui/linear_layout_group.h"

namespace tp {

class VerticalLayoutGroup final : public LinearLayoutGroup {
 public:
  VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

}  // namespace tp
