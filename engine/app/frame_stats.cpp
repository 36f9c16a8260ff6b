/*
 * Turns the stored frame times into a summary and a printable line; sorting works on a copy,
 * because the stored order must still tell which frame came first.
 */
#include "engine/app/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tp {

namespace {
// The nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  const auto rank = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size())));
  // With 10 values, p50 gives rank 5 (index 4) and p99 gives ceil(9.9) = 10, the largest. The
  // clamp keeps a rank of 0 from indexing before the start.
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}
}  // namespace

FrameStats::Summary FrameStats::summary() const {
  Summary s;
  s.frames = static_cast<long>(frames_.size());
  s.launch = launchMs_;
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  s.median = percentile(sorted, 50.0);
  s.p99 = percentile(sorted, 99.0);
  // Needs a second frame; with none or one the value stays 0.
  if (frames_.size() > 1) s.worstAfterFirst = *std::max_element(frames_.begin() + 1, frames_.end());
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
