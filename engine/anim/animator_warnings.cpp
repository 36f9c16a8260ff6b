/*
 * Passes each key's first warning on to the log.
 */
#include "engine/anim/animator_warnings.h"

#include "engine/runtime/log.h"

namespace tp {

bool AnimatorWarnings::warnOnce(const std::string& key, const std::string& text) {
  // A repeated key is dropped even with different text.
  if (!seen_.insert(key).second) return false;
  Debug::logWarning(text);
  return true;
}

}  // namespace tp
