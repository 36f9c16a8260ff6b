#pragma once
// Counts of the player record on their way to a text or an index. The record
// holds 32-bit numbers; one more than the largest of them must not wrap, so
// this arithmetic is done in 64 bits.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tp {

// The number shown for the coming post ("Post {0}"): Posts + 1.
inline std::int64_t nextPostNumber(std::int32_t posts) {
  return static_cast<std::int64_t>(posts) + 1;
}

// The index of the post just made: Posts - 1 (-1 when there is none).
inline std::int64_t lastPostIndex(std::int32_t posts) {
  return static_cast<std::int64_t>(posts) - 1;
}

// A wide count brought back into the record's range: it stops at the largest
// or smallest value instead of wrapping.
inline std::int32_t recordClamp(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// A sum of two record counts (followers into the lasting total, say), kept in
// the record's range.
inline std::int32_t recordSum(std::int32_t a, std::int32_t b) {
  return recordClamp(static_cast<std::int64_t>(a) + b);
}

// a - b, kept in the record's range.
inline std::int32_t recordDifference(std::int32_t a, std::int32_t b) {
  return recordClamp(static_cast<std::int64_t>(a) - b);
}

}  // namespace tp
