/*
 * Condenses a run's collected frame times and page faults into a summary and one printable line.
 * The fault counter is cumulative for the process, so a frame's own share is the difference
 * between two readings.
 */
#include "engine/app/frame_stats.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdio>

namespace tp {

std::uint64_t pageFaultsSoFar() {
  struct rusage usage {};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<std::uint64_t>(usage.ru_minflt) + static_cast<std::uint64_t>(usage.ru_majflt);
}

FrameStats::Summary FrameStats::summary() const {
  Summary s;
  s.frames = static_cast<long>(frames_.count());
  s.launch = launchMs_;
  s.median = frames_.percentile(0.5);
  // Ranks truncate, so short runs read low: with frames of 10 and 20 ms the rank 0.99 * 1 becomes
  // 0 and p99 is 10.
  s.p99 = frames_.percentile(0.99);
  s.worstAfterFirst = worstAfterFirst_;
  s.faultsMedian = faults_.percentile(0.5);
  s.faultsP99 = faults_.percentile(0.99);
  return s;
}

std::string FrameStats::line() const {
  const Summary s = summary();
  char text[320];
  std::snprintf(text, sizeof text,
                "Frame times: %ld frames, median %.1f ms, p99 %.1f ms, worst after the first %.1f ms; "
                "page faults a frame: median %.0f, p99 %.0f; launch to first presented frame %.0f ms",
                s.frames, s.median, s.p99, s.worstAfterFirst, std::floor(s.faultsMedian), std::floor(s.faultsP99),
                s.launch);
  return text;
}

}  // namespace tp
