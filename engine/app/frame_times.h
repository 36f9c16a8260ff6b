#pragma once
// FrameTimes: the median, 99th percentile and worst of a run's frame times in
// a fixed amount of memory, however long the run. Times fall into buckets
// 2 % wide from 0.01 ms up (the last bucket takes anything past an hour); a
// percentile answers with the longest frame its bucket has seen, so it reads
// at most 2 % high, exactly where the bucket's frames were all alike, and the
// worst frame is kept exactly.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tp {

class FrameTimes {
 public:
  static constexpr double kFirstMs = 0.01;
  static constexpr double kStep = 1.02;

  void add(double ms) {
    ++count_;
    worst_ = std::max(worst_, ms);
    Bucket& b = buckets_[bucketOf(ms)];
    ++b.frames;
    b.longest = std::max(b.longest, ms);
  }
  std::uint64_t count() const { return count_; }
  double worst() const { return worst_; }
  // The time `q` (0..1) of the frames took at most; 0 with no frames.
  double percentile(double q) const {
    if (count_ == 0) return 0.0;
    // The rank of the frame the quantile names, as a sorted list would give it.
    const auto rank = static_cast<std::uint64_t>(std::clamp(q, 0.0, 1.0) * static_cast<double>(count_ - 1));
    std::uint64_t seen = 0;
    for (const Bucket& b : buckets_) {
      seen += b.frames;
      if (seen > rank) return b.longest;
    }
    return worst_;
  }

 private:
  static constexpr std::size_t kBuckets = 1000;  // 0.01 ms * 1.02^999 is past an hour
  static std::size_t bucketOf(double ms) {
    if (!(ms > kFirstMs)) return 0;
    const double b = std::ceil(std::log(ms / kFirstMs) / std::log(kStep));
    return static_cast<std::size_t>(std::min(b, static_cast<double>(kBuckets - 1)));
  }

  struct Bucket {
    std::uint64_t frames = 0;
    double longest = 0.0;
  };
  std::array<Bucket, kBuckets> buckets_{};
  std::uint64_t count_ = 0;
  double worst_ = 0.0;
};

}  // namespace tp
