/*
 * Draws floats, integers and points from one seeded engine, with the static functions forwarding
 * to the current runtime's source.
 */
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
  // Returns without drawing, so the sequence does not advance; range(0, 3) yields 0, 1 or 2.
  if (max <= min) return min;
  std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
  return static_cast<int>(d(engine_));
}

glm::vec3 RandomSource::insideUnitSphere() {
  for (;;) {
    glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    // Points of the cube outside the sphere are redrawn, which keeps the density even; the number
    // of draws per call therefore varies.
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
