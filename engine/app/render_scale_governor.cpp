#include "engine/app/render_scale_governor.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tp {

RenderScaleGovernor::RenderScaleGovernor(float startScale, RenderScaleGovernorDef def) : def_(std::move(def)) {
  if (def_.levels.empty()) def_.levels = {1.0f};
  def_.window = std::max(1, def_.window);
  tooSlow_.assign(def_.levels.size(), 0);
  const auto last = static_cast<int>(def_.levels.size()) - 1;
  level_ = last;
  for (int i = 0; i <= last; ++i) {
    if (def_.levels[static_cast<size_t>(i)] <= startScale + 1e-4f) {
      level_ = i;
      break;
    }
  }
  frames_.reserve(static_cast<size_t>(def_.window));
  sorted_.reserve(static_cast<size_t>(def_.window));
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
  const double wait =
      std::min(def_.longestWaitSeconds, std::ldexp(def_.upEverySeconds, std::max(0, failures - 1)));
  if (seconds - changedAt_ < std::max(def_.upEverySeconds, wait)) return false;
  moveTo(up, seconds);
  return true;
}

}  // namespace tp
