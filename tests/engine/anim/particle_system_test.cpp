/*
 * Checks the particle emitter: steady rate, bursts, cycles, stopping, activation, the particle cap
 * and seeded randomness. Emitter() returns a quiet emitter with a 1 s cycle, and tests switch on
 * what they need. Most then step frames of 1/64 s and compare exact particle counts, so rates and
 * lifetimes are chosen to land on whole frames.
 */
#include "engine/anim/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/common/WorldFixture.h"

namespace {

using engine::ParticleSystem;

constexpr float kStep = 1.0f / 64.0f;

class ParticleSystemTest : public testing_support::WorldFixture {
 protected:
  // An emitter that is not playing yet, with long-lived particles and no steady emission.
  ParticleSystem* Emitter(bool playOnAwake = false) {
    engine::GameObject* object = scene().CreateObject("Coins");
    // Settings must be made before this scope closes: a play-on-awake emitter is expected to be
    // playing when Emitter() returns.
    engine::World::Construction scope(world());
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->emissionRate = 0.0f;
    // Equal bounds leave no random spread. At 10 s, no particle dies during tests that keep this
    // value.
    ps->startLifetime = {10.0f, 10.0f};
    ps->duration = 1.0f;
    return ps;
  }
  void Steps(int n) { Frames(n, kStep); }
};

TEST_F(ParticleSystemTest, OneShotEmitterStopsOnceItsLastParticleDies) {
  ParticleSystem* ps = Emitter();
  ps->loop = false;
  ps->bursts = {{0.0f, 5}, {0.5f, 3}};
  ps->startLifetime = {0.75f, 0.75f};
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  Steps(1);
  EXPECT_EQ(ps->particleCount(), 5);
  // Frame 33 is at 0.516 s, just past the second burst: 5 + 3.
  Steps(32);
  EXPECT_EQ(ps->particleCount(), 8);
  // Frame 64 ends the cycle at 1 s. The first burst died at about 0.75 s, while the second lives
  // to about 1.25 s.
  Steps(31);
  EXPECT_FALSE(ps->isEmitting()) << "a cycle of 1 s has passed";
  EXPECT_TRUE(ps->isPlaying()) << "the second burst is still in the air";
  EXPECT_EQ(ps->particleCount(), 3);
  // Frame 84 is at 1.31 s, after the last death.
  Steps(20);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingEmitterEmitsAtItsRateCycleAfterCycle) {
  ParticleSystem* ps = Emitter();
  ps->emissionRate = 10.0f;
  ps->bursts = {{0.0f, 2}};
  ps->Play();
  Steps(192);  // three cycles
  // 3 s at 10 a second give 30, and three cycle starts give 2 each. The burst of the fourth cycle
  // is not out yet, though its time stands at 0.
  EXPECT_EQ(ps->particleCount(), 30 + 3 * 2);
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_FLOAT_EQ(ps->cycleTime(), 0.0f);
}

TEST_F(ParticleSystemTest, EachBurstFiresOncePerCycleWhateverTheSteps) {
  struct Case {
    const char* name;
    std::vector<float> steps;
    int particles;
  };
  // A frame that ends exactly on a burst leaves it to the next frame, but a burst at the cycle's
  // end still belongs to that cycle. So 3.5 s gives three cycles of 12 and the 4 that open the
  // next, 40 in all, without the burst due at 3.5 s.
  const Case cases[] = {
      {"a paused first frame", {0.0f, 0.1f}, 4},
      {"frames that end on the burst", {0.25f, 0.25f, 0.1f}, 4 + 1},
      {"one long hitch", {3.5f}, 3 * (4 + 1 + 7) + 4},
      {"the end of a cycle", {0.5f, 0.5f}, 4 + 1 + 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParticleSystem* ps = Emitter();
    ps->bursts = {{0.0f, 4}, {0.5f, 1}, {1.0f, 7}};
    ps->Play();
    // Steps the emitter directly, so a step can be 0 or longer than a cycle.
    for (float dt : c.steps) ps->Simulate(dt);
    EXPECT_EQ(ps->particleCount(), c.particles);
    world().Destroy(&ps->gameObject());
    Steps(1);
  }
}

TEST_F(ParticleSystemTest, StopKeepsOrClearsAndRestartBeginsAFreshCycle) {
  ParticleSystem* ps = Emitter();
  // One particle per frame of 1/64 s, so counts equal frames.
  ps->emissionRate = 64.0f;
  ps->Play();
  Steps(32);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  Steps(32);
  EXPECT_EQ(ps->particleCount(), 32) << "stopped: no new particles, the old ones live on";

  ps->Play();
  EXPECT_FLOAT_EQ(ps->cycleTime(), 0.0f) << "playing again starts the cycle over";
  Steps(16);
  ps->Restart();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isEmitting());
  // Exactly 16 shows that Restart dropped the earlier particles and left no part of the old cycle
  // behind.
  Steps(16);
  EXPECT_EQ(ps->particleCount(), 16);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, AwakeEmitterPlaysWhenActiveAndDropsItsParticlesWhenNot) {
  ParticleSystem* ps = Emitter(true);
  ps->emissionRate = 64.0f;
  EXPECT_TRUE(ps->isPlaying());
  Steps(8);
  EXPECT_EQ(ps->particleCount(), 8);
  ps->gameObject().SetActive(false);
  // The particles go at once, without a frame in between.
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  ps->gameObject().SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RealTimeOptionCapAndParticleLife) {
  ParticleSystem* ps = Emitter();
  ps->emissionRate = 64.0f;
  ps->maxParticles = 10;
  ps->startSize = {20.0f, 20.0f};
  ps->endSizeMultiplier = 0.5f;
  ps->startSpeed = {64.0f, 64.0f};
  ps->direction = 90.0f;
  ps->spread = 0.0f;
  ps->startColor = {1.0f, 0.5f, 0.0f, 1.0f};
  ps->endColor = engine::Color::Clear();
  world().time().timeScale = 0.0f;
  ps->Play();
  Steps(16);
  EXPECT_EQ(ps->particleCount(), 0) << "scaled time stands still";
  ps->useUnscaledTime = true;
  // 16 frames would emit 16 particles; the cap holds them at 10.
  Steps(16);
  EXPECT_EQ(ps->particleCount(), 10) << "never more than maxParticles";
  // Born in the first unpaused frame, it has aged 15 frames, or 0.234 s of its 10 s life. Its size
  // is then 20 * (1 - 0.5 * 0.0234) = 19.77, and its green 0.5 * (1 - 0.0234) = 0.488.
  const engine::Particle& oldest = ps->particles().front();
  EXPECT_NEAR(oldest.position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(oldest.position.y, 15.0f, 1e-3f) << "moved up at 64 units a second for 15 frames";
  EXPECT_NEAR(oldest.size, 20.0f * (1.0f - 0.5f * 15.0f / 64.0f / 10.0f), 1e-3f);
  EXPECT_LT(oldest.color.a, 1.0f);
  EXPECT_FLOAT_EQ(oldest.color.g, 0.5f * (1.0f - 15.0f / 64.0f / 10.0f));
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
  auto run = [this](std::uint32_t seed) {
    engine::GameObject* object = scene().CreateObject("Sparks");
    engine::World::Construction scope(world());
    auto* ps = object->AddComponent<ParticleSystem>();
    ps->randomSeed = seed;
    // Speed and start position get ranges here, so the seed has something to decide.
    ps->startSpeed = {10.0f, 200.0f};
    ps->shapeRadius = 30.0f;
    return ps;
  };
  ParticleSystem* a = run(7);
  ParticleSystem* b = run(7);
  ParticleSystem* c = run(8);
  Steps(30);
  // The position checks below call back(), which needs at least one particle.
  ASSERT_GT(a->particleCount(), 0);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  EXPECT_EQ(a->particles().back().position, b->particles().back().position);
  EXPECT_FALSE(a->particles().back().position == c->particles().back().position);
}

}  // namespace
