/*
 * Simulates one particle system on the CPU. Update passes each frame's delta time to simulate,
 * which ages and moves the live particles, then turns elapsed time into spawn calls while playing_
 * is set. Bursts from emit go through the same spawn, so both obey maxParticles and share one
 * random sequence. Awake must seed that sequence before the first spawn for the seed to take
 * effect.
 */
#include "engine/gfx/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/gfx/renderer.h"
#include "engine/runtime/game_object.h"
#include "engine/runtime/runtime.h"

namespace tp {

// Copies the settings only. Live particles, the clock, the random state and the renderer slot
// start fresh, so a new setting must be added to this list or clones lose it.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other),
      playOnAwake(other.playOnAwake),
      looping(other.looping),
      duration(other.duration),
      rateOverTime(other.rateOverTime),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColour(other.startColour),
      startColours(other.startColours),
      endColour(other.endColour),
      endSize(other.endSize),
      gravity(other.gravity),
      drag(other.drag),
      randomness(other.randomness),
      shape(other.shape),
      coneAngle(other.coneAngle),
      shapeRadius(other.shapeRadius),
      blend(other.blend),
      sprite(other.sprite),
      maxParticles(other.maxParticles),
      seed(other.seed) {}

ParticleEmitter::~ParticleEmitter() {
  slot_.leave(*this);
}

void ParticleEmitter::Awake() {
  // Copies of one template get different sequences from their identities.
  std::uint32_t s = seed ? seed : static_cast<std::uint32_t>(instanceId() * 2654435761u + 12345u);
  // Xorshift maps zero to zero for good, so a zero state is replaced by 1.
  rng_ = s ? s : 1u;
}

void ParticleEmitter::OnEnable() {
  slot_.join(*this);
  if (playOnAwake) play();
}

void ParticleEmitter::OnDisable() {
  slot_.leave(*this);
  playing_ = false;
  // clear keeps the capacity, so enabling the object again needs no new allocation.
  particles_.clear();
}

void ParticleEmitter::Update() {
  simulate(Time::deltaTime());
}

void ParticleEmitter::play() {
  if (particles_.capacity() < static_cast<size_t>(std::max(maxParticles, 0))) {
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  }
  // Calling play while already playing leaves the clock and the fractional emission alone.
  if (!playing_) {
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
  }
  playing_ = true;
}

void ParticleEmitter::stop(bool clearParticles) {
  playing_ = false;
  if (clearParticles) particles_.clear();
}

void ParticleEmitter::emit(int count) {
  // Room for the whole system once, so bursts never grow the list during play.
  if (particles_.capacity() < static_cast<size_t>(std::max(maxParticles, 0))) {
    particles_.reserve(static_cast<size_t>(std::max(maxParticles, 0)));
  }
  for (int i = 0; i < count; ++i) spawn();
}

float ParticleEmitter::random01() {
  // xorshift32: small, fast and ours alone.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleEmitter::spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform& t = transform();
  const glm::quat q = t.rotation();
  const float k = std::clamp(randomness, 0.0f, 1.0f);
  // Variation only reduces a value: speed 2 with randomness 0.25 lands between 1.5 and 2.
  const auto vary = [&](float v) { return v * (1.0f - k * random01()); };

  glm::vec3 dir(0.0f, 1.0f, 0.0f);
  if (shape == EmitterShape::Sphere) {
    const float z = random01() * 2.0f - 1.0f;
    const float a = random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    dir = {r * std::cos(a), z, r * std::sin(a)};
  } else {
    // Uniform over the spherical cap around +y.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // Equal steps in height cover equal areas of a sphere. At 25 degrees cy runs from about 0.906
    // to 1.
    const float cy = 1.0f - random01() * (1.0f - cosMax);
    const float a = random01() * glm::two_pi<float>();
    const float r = std::sqrt(std::max(0.0f, 1.0f - cy * cy));
    dir = {r * std::cos(a), cy, r * std::sin(a)};
  }
  Particle p;
  const glm::vec3 worldDir = q * dir;
  p.position = t.position() + worldDir * (shapeRadius * random01());
  p.velocity = worldDir * vary(startSpeed);
  // The floor keeps age / lifetime from dividing by zero.
  p.lifetime = std::max(vary(startLifetime), 1e-3f);
  p.size = vary(startSize);
  // spawned_ counts only particles really added, so a full system skips no colour in the cycle.
  p.colour = startColours.empty() ? startColour : startColours[spawned_ % startColours.size()];
  ++spawned_;
  particles_.push_back(p);
}

void ParticleEmitter::simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move, removing the dead without keeping order (drawing is additive or soft).
  const float keep = drag > 0.0f ? std::max(0.0f, 1.0f - drag * dt) : 1.0f;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      // The last particle now sits at i and has not been stepped yet, so i stays put.
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
    ++i;
  }
  // Placed after the loop so that a stopped emitter's particles still age and move.
  if (!playing_) return;
  float emitTime = dt;
  if (!looping) {
    // Uses playTime_ before it advances: with duration 5 and 4.99 played, a 0.02 step emits for
    // only 0.01.
    emitTime = std::min(dt, std::max(0.0f, duration - playTime_));
  }
  playTime_ += dt;
  emitDebt_ += std::max(rateOverTime, 0.0f) * emitTime;
  // The small allowance keeps whole rates whole despite float steps (10/s at 50 Hz is 10, not 9).
  while (emitDebt_ >= 1.0f - 1e-4f) {
    emitDebt_ -= 1.0f;
    spawn();
  }
  // A full system drops what it cannot hold rather than bursting later.
  if (static_cast<int>(particles_.size()) >= maxParticles) emitDebt_ = std::min(emitDebt_, 1.0f);
  if (!looping && playTime_ >= duration) playing_ = false;
}

glm::vec4 ParticleEmitter::colourOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return p.colour * glm::mix(glm::vec4(1.0f), endColour, t);
}

float ParticleEmitter::sizeOf(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // endSize is a fraction of the particle's own size: 0.25 with endSize 0 is 0.125 at half life.
  return p.size * glm::mix(1.0f, endSize, t);
}

}  // namespace tp
