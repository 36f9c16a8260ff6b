// Particle emitters advance on game time, emit at their rate and keep to
// their own random numbers.

#include <gtest/gtest.h>

#include "engine/gfx/particle_emitter.h"
#include "engine/runtime/runtime.h"

namespace tp {
namespace {

// Checks the emitter by stepping a real runtime in fixed 20 ms frames and counting live particles.
// The fixture switches randomness off and sets round rates and lifetimes, so counts follow from
// rate times time. Emission already runs when a test begins, so tests that need an empty start
// call stop(true) first.
constexpr float kFrame = 0.02f;

class ParticleEmitterTest : public ::testing::Test {
 protected:
  ParticleEmitterTest() {
    go = rt.createObject("Effect");
    fx = go->addComponent<ParticleEmitter>();
    fx->randomness = 0.0f;
    fx->startLifetime = 5.0f;
    fx->rateOverTime = 10.0f;
  }
  void run(float seconds) {
    // Adding a half rounds to the nearest frame, so a quotient such as 59.99 still gives 60
    // frames.
    const int frames = static_cast<int>(seconds / kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) rt.frame(kFrame);
  }
  Runtime rt;
  GameObject* go = nullptr;
  ParticleEmitter* fx = nullptr;
};

TEST_F(ParticleEmitterTest, EmitsAtItsRateOverGameTime) {
  EXPECT_TRUE(fx->isPlaying()) << "plays when its object becomes active";
  run(1.0f);
  EXPECT_EQ(fx->particleCount(), 10);
  fx->rateOverTime = 25.0f;  // the combo raises the rate while playing
  run(1.0f);
  EXPECT_EQ(fx->particleCount(), 35);
  Time::setTimeScale(0.0f);
  run(1.0f);
  EXPECT_EQ(fx->particleCount(), 35) << "paused game time emits nothing";
}

TEST_F(ParticleEmitterTest, StopEndsEmissionAndLiveParticlesRunOutTheirLifetime) {
  run(1.0f);
  fx->stop();
  EXPECT_FALSE(fx->isPlaying());
  // At 5 s the oldest particle, emitted around 0.1 s, is still short of its lifetime. At 6.2 s
  // even the last one, from about 1 s, has passed it.
  run(4.0f);
  EXPECT_EQ(fx->particleCount(), 10) << "still alive: 5 s lifetime";
  run(1.2f);
  EXPECT_EQ(fx->particleCount(), 0);
  fx->play();
  run(0.5f);
  EXPECT_EQ(fx->particleCount(), 5);
  fx->stop(true);
  EXPECT_EQ(fx->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, OneShotEmitsForItsDurationThenStops) {
  fx->stop(true);
  fx->looping = false;
  fx->duration = 0.5f;
  fx->play();
  run(2.0f);
  EXPECT_EQ(fx->particleCount(), 5);
  EXPECT_FALSE(fx->isPlaying());
}

// A burst in a palette: the particles take its colours in turn, fade to the
// end colour, and the burst never grows the list past the system's size.
TEST_F(ParticleEmitterTest, BurstTakesThePaletteColoursInTurn) {
  fx->stop(true);
  fx->startLifetime = 0.4f;
  fx->maxParticles = 16;
  fx->startColours = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
  fx->emit(20);
  ASSERT_EQ(fx->particleCount(), 16);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(fx->colourOf(fx->particles()[i]), fx->startColours[i % 3]) << i;
  }
  run(0.2f);
  EXPECT_NEAR(fx->colourOf(fx->particles()[0]).a, 0.5f, 0.06f) << "halfway to the clear end colour";
  run(0.22f);
  EXPECT_EQ(fx->particleCount(), 0) << "the burst is over after its lifetime";
}

TEST_F(ParticleEmitterTest, GravityPullsParticlesDown) {
  fx->stop(true);
  fx->startSpeed = 0.0f;
  fx->gravity = {0, -10, 0};
  fx->emit(1);
  run(1.0f);
  ASSERT_EQ(fx->particleCount(), 1);
  // Stepped at 50 Hz: v grows first, then moves; 0.5 * g * t^2 = 5 plus one frame's lead.
  EXPECT_NEAR(fx->particles()[0].position.y, -5.1f, 0.02f);
  EXPECT_NEAR(fx->particles()[0].velocity.y, -10.0f, 1e-3f);
}

TEST_F(ParticleEmitterTest, DeactivatingClearsAndReactivatingPlaysAgain) {
  run(1.0f);
  go->setActive(false);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->particleCount(), 0);
  go->setActive(true);
  EXPECT_TRUE(fx->isPlaying());
}

TEST_F(ParticleEmitterTest, EffectsLeaveTheGamesRandomNumbersAlone) {
  // A second runtime with the same seed supplies the first value to expect. Had the emitter drawn
  // from rt's generator, the value read at the end would be a later one.
  Runtime quiet;
  quiet.random().seed(42);
  const float expected = quiet.random().value();
  rt.random().seed(42);
  fx->emit(50);
  run(1.0f);
  EXPECT_EQ(rt.random().value(), expected);
}

}  // namespace
}  // namespace tp
