#pragma once
// Remembers which animator problems were already logged in this runtime, so many
// objects sharing one content mistake write one line, not forty.

#include <string>
#include <unordered_set>

#include "engine/runtime/subsystem.h"

namespace tp {

class Runtime;

class AnimatorWarnings final : public Subsystem {
 public:
  explicit AnimatorWarnings(Runtime&) {}

  // Logs the warning the first time its key is seen; true when it was logged.
  bool warnOnce(const std::string& key, const std::string& text);

 private:
  std::unordered_set<std::string> seen_;
};

}  // namespace tp
