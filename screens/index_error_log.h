#pragma once
// Quiet logging for readers that run every frame: an index that fails is
// logged once, and again only after the index has changed.

#include <optional>
#include <string_view>

namespace tp {

class IndexErrorLog {
 public:
  // Logs `what` unless the same index failed last time.
  void failed(long index, std::string_view what);
  // The reader succeeded: the next failure is news again.
  void succeeded() { last_.reset(); }

 private:
  std::optional<long> last_;
};

}  // namespace tp
