#include "engine/runtime/random.h"

#include "engine/runtime/runtime.h"

namespace tp {

float RandomSource::range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits map onto [0, 1] with both ends reachable.
  const std::uint64_t bits = engine_() >> 40;
  // The divisor is 16777215, the largest 24-bit value, so bits of 0 give min and all ones give
  // max.
  const double t = static_cast<double>(bits) / static_cast<double>((1u << 24) - 1);
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

int RandomSource::range(int min, int max) {
  if (max <= min) return min;
  // By rejection: the 2^64 mod span lowest draws are thrown away, so every
  // value of the span is equally likely, and the mapping is ours, the same
  // under every C++ library (their distributions differ from one another).
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  const std::uint64_t uneven = (std::uint64_t{0} - span) % span;
  std::uint64_t draw = engine_();
  while (draw < uneven) draw = engine_();
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

glm::vec3 RandomSource::insideUnitSphere() {
  for (;;) {
    // Braces draw x, y, z in that order; the arguments of a call may be
    // evaluated in any order, and compilers differ.
    glm::vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

float Random::range(float min, float max) {
  return Runtime::current().random().range(min, max);
}
int Random::range(int min, int max) {
  return Runtime::current().random().range(min, max);
}
float Random::value() {
  return Runtime::current().random().value();
}
glm::vec3 Random::insideUnitSphere() {
  return Runtime::current().random().insideUnitSphere();
}
void Random::initState(std::uint64_t seed) {
  Runtime::current().random().seed(seed);
}

}  // namespace tp
