#pragma once
// The game's one seedable random generator. The engine (mt19937_64) and the
// mappings onto ranges are fully specified, so a seed gives the same numbers on
// the desktop and in the browser.

#include <cstdint>
#include <random>

#include <glm/glm.hpp>

namespace tp {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0x7715u) : engine_(seed) {}
  void seed(std::uint64_t s) { engine_.seed(s); }
  // Uniform in [min, max], both bounds included: 24 random bits, evenly spaced.
  float range(float min, float max);
  // Uniform in [min, max): the upper bound is excluded; max <= min gives min.
  int range(int min, int max);
  // Uniform in [0, 1].
  float value() { return range(0.0f, 1.0f); }
  // A uniform point inside the unit sphere.
  glm::vec3 insideUnitSphere();

 private:
  std::mt19937_64 engine_;
};

// The current runtime's generator.
class Random {
 public:
  static float range(float min, float max);
  static int range(int min, int max);
  static float value();
  static glm::vec3 insideUnitSphere();
  static void initState(std::uint64_t seed);
};

}  // namespace tp
