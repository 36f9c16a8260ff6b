#pragma once
// Particle effects: soft round sprites facing the camera, emitted at a constant
// rate over game time (bursts, sparkles). Particles live in world
// space, so a moving emitter leaves a trail. Each emitter draws from its own
// random sequence; effects never disturb the game's random numbers.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/material.h"
#include "engine/gfx/render_slot.h"
#include "engine/runtime/component.h"

namespace tp {

enum class EmitterShape {
  Cone,    // around the emitter's up axis, within coneAngle
  Sphere,  // in every direction
};

enum class ParticleSprite {
  Soft,  // a glow that fades out from its centre
  Disc,  // a crisp round dot: sparks, confetti
};

struct Particle {
  glm::vec3 position{0.0f};
  float age = 0.0f;
  glm::vec3 velocity{0.0f};
  float lifetime = 1.0f;
  float size = 1.0f;
  glm::vec4 colour{1.0f};  // its start colour
};

class ParticleEmitter final : public Component {
 public:
  ParticleEmitter() = default;
  ParticleEmitter(const ParticleEmitter& other);
  ~ParticleEmitter() override;

  bool playOnAwake = true;  // starts playing whenever its object becomes active
  bool looping = true;
  float duration = 5.0f;        // seconds of emission per play when not looping
  float rateOverTime = 10.0f;   // particles per second while playing
  float startLifetime = 1.0f;   // seconds
  float startSpeed = 2.0f;      // world units per second
  float startSize = 0.25f;      // world units across
  glm::vec4 startColour{1.0f};  // sRGB with alpha
  // When not empty, the particles take these start colours in turn instead
  // (a burst in several colours of one palette).
  std::vector<glm::vec4> startColours;
  // Colour multiplier and size fraction a particle reaches at the end of its life.
  glm::vec4 endColour{1.0f, 1.0f, 1.0f, 0.0f};
  float endSize = 1.0f;
  glm::vec3 gravity{0.0f};   // world units per second squared
  float drag = 0.0f;         // fraction of speed lost per second
  float randomness = 0.25f;  // speed, size and lifetime vary by up to this fraction
  EmitterShape shape = EmitterShape::Cone;
  float coneAngle = 25.0f;             // degrees
  float shapeRadius = 0.0f;            // particles start within this distance of the emitter
  BlendMode blend = BlendMode::Alpha;  // Additive glows, but washes out over a bright floor
  ParticleSprite sprite = ParticleSprite::Soft;
  int maxParticles = 256;
  std::uint32_t seed = 0;  // 0: derived from the emitter's identity

  void play();
  // Stops emitting; live particles fade out unless cleared.
  void stop(bool clearParticles = false);
  bool isPlaying() const { return playing_; }
  // Emits a burst at once (also when not playing), within maxParticles.
  void emit(int count);
  void clear() { particles_.clear(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the effect by dt seconds of game time (Update does this every frame).
  void simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // A particle's look at its age: sRGB colour with alpha, size in world units.
  glm::vec4 colourOf(const Particle& p) const;
  float sizeOf(const Particle& p) const;

 private:
  float random01();
  void spawn();

  RenderSlot slot_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0.0f;
  float emitDebt_ = 0.0f;
  std::uint32_t rng_ = 1;
  std::uint32_t spawned_ = 0;
};

}  // namespace tp
