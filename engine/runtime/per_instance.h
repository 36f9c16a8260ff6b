#pragma once
// A member that belongs to one component instance: a copy made by Instantiate
// starts from the default value instead of sharing the original's link into
// an engine service.

#include <utility>

namespace tp::detail {

template <class T>
class PerInstance {
 public:
  PerInstance() = default;
  PerInstance(const PerInstance&) {}
  PerInstance& operator=(const PerInstance&) {
    value = T{};
    return *this;
  }

  T value{};
};

}  // namespace tp::detail
