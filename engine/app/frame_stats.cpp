#include "engine/app/frame_stats.h"

#include <cstdio>

namespace tp {

FrameStats::Summary FrameStats::summary() const {
  Summary s;
  s.frames = static_cast<long>(frames_.count());
  s.launch = launchMs_;
  s.median = frames_.percentile(0.5);
  s.p99 = frames_.percentile(0.99);
  s.worstAfterFirst = worstAfterFirst_;
  return s;
}

std::string FrameStats::line() const {
  const Summary s = summary();
  char text[256];
  std::snprintf(text, sizeof text,
                "Frame times: %ld frames, median %.1f ms, p99 %.1f ms, worst after the first %.1f ms; "
                "launch to first presented frame %.0f ms",
                s.frames, s.median, s.p99, s.worstAfterFirst, s.launch);
  return text;
}

}  // namespace tp
