/*
 * Judges frame times one full window at a time and moves along the ladder of levels. A slow median
 * steps down at once, a fast one steps up after a wait, and one in between holds. tooSlow_
 * remembers which levels failed, which lengthens the wait before they are retried.
 */
#include "engine/app/render_scale_governor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tp {

RenderScaleGovernor::RenderScaleGovernor(float startScale, RenderScaleGovernorDef def) : def_(std::move(def)) {
  if (def_.levels.empty()) def_.levels = {RenderScaleLevel{}};
  // At least one frame per window, so windowMedian() has an element to pick.
  def_.window = std::max(1, def_.window);
  tooSlow_.assign(def_.levels.size(), 0);
  // The first full-surface level at or below the start, else the last full-surface one.
  level_ = -1;
  int lastFull = 0;
  for (int i = 0; i < static_cast<int>(def_.levels.size()); ++i) {
    const RenderScaleLevel& l = def_.levels[static_cast<size_t>(i)];
    if (l.surface < 1.0f) continue;
    lastFull = i;
    // The margin absorbs float rounding. On the default ladder a start of 0.6 picks 0.55; a start
    // of 0.3 matches nothing and falls back to 0.5.
    if (level_ < 0 && l.scene <= startScale + 1e-4f) level_ = i;
  }
  if (level_ < 0) level_ = lastFull;
  frames_.reserve(static_cast<size_t>(def_.window));
  sorted_.reserve(static_cast<size_t>(def_.window));
}

RenderScaleGovernorDef RenderScaleGovernor::withSurfaceSteps() {
  RenderScaleGovernorDef def;
  for (float surface : {0.85f, 0.7f, 0.6f, 0.5f}) def.levels.push_back({0.5f, surface});
  return def;
}

double RenderScaleGovernor::windowMedian() {
  sorted_.assign(frames_.begin(), frames_.end());
  const size_t mid = sorted_.size() / 2;
  std::nth_element(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(mid), sorted_.end());
  return sorted_[mid];
}

void RenderScaleGovernor::moveTo(int level, double seconds) {
  level_ = level;
  changedAt_ = seconds;
  ++changes_;
}

bool RenderScaleGovernor::addFrame(double ms, double seconds) {
  if (!started_) {
    started_ = true;
    // Counts the first wait from the first frame, not from time zero.
    changedAt_ = seconds;
  }
  frames_.push_back(ms);
  if (static_cast<int>(frames_.size()) < def_.window) return false;
  const double median = windowMedian();
  // Each window is judged once: the next one is measured afresh (at the new scale, if it changed).
  frames_.clear();

  const auto last = static_cast<int>(def_.levels.size()) - 1;
  if (median > def_.slowMs) {
    if (level_ == last) return false;
    ++tooSlow_[static_cast<size_t>(level_)];
    moveTo(level_ + 1, seconds);
    return true;
  }
  if (median > def_.headroomMs || level_ == 0) return false;
  const int up = level_ - 1;
  const int failures = tooSlow_[static_cast<size_t>(up)];
  // With the defaults, a level that failed once or never waits 2 s, twice 4 s, three times 8 s,
  // and five times or more 32 s.
  const double wait =
      std::min(def_.longestWaitSeconds, std::ldexp(def_.upEverySeconds, std::max(0, failures - 1)));
  if (seconds - changedAt_ < std::max(def_.upEverySeconds, wait)) return false;
  moveTo(up, seconds);
  return true;
}

}  // namespace tp
