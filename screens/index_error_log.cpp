/*
 * Remembers only the latest failed index, so two failing indices that alternate log every time.
 */
#include "screens/index_error_log.h"

#include "engine/runtime/log.h"

namespace tp {

void IndexErrorLog::failed(long index, std::string_view what) {
  if (last_ == index) return;
  last_ = index;
  Debug::logError(what);
}

}  // namespace tp
