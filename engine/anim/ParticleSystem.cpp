/*
 * Simulates an emitter on the CPU: Update passes the frame's time to Simulate, which ages the
 * living particles first and then emits for the span the step covers. New particles therefore stay
 * at age 0 until the next step. The cycle position and the fraction of a particle still owed carry
 * over between steps, and Play resets both.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::OnCreate() { rng_.seed(randomSeed); }

void ParticleSystem::OnEnable() {
  if (playOnAwake) Restart();
}

// Like engines, an emitter that goes inactive drops what it showed.
void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() {
  const Time& t = time();
  Simulate(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// Does nothing while emission is running. After Stop without clear it begins a new cycle, and the
// particles still alive stay.
void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  time_ = 0.0f;
  emissionDebt_ = 0.0f;
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Restart() {
  Stop(true);
  Play();
}

float ParticleSystem::Pick(FloatRange range) {
  // An empty or inverted range gives min without drawing from rng_, so fixed values do not shift
  // the random sequence.
  if (range.max <= range.min) return range.min;
  return std::uniform_real_distribution<float>(range.min, range.max)(rng_);
}

void ParticleSystem::SpawnOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
  Particle p;
  // Half the spread lies on either side: direction 90 with spread 60 gives angles from 60 to 120
  // degrees.
  float angle = (direction + Pick({-spread * 0.5f, spread * 0.5f})) * kRad;
  if (shapeRadius > 0.0f) {
    // The square root spreads particles evenly over the area; a plain draw would crowd the centre.
    // A draw of 0.25 lands at half the radius, which encloses a quarter of the circle.
    float r = shapeRadius * std::sqrt(Pick({0.0f, 1.0f}));
    float a = Pick({0.0f, 360.0f}) * kRad;
    p.position = {r * std::cos(a), r * std::sin(a)};
  }
  float speed = Pick(startSpeed);
  p.velocity = {speed * std::cos(angle), speed * std::sin(angle)};
  // The floor keeps Age from dividing by zero.
  p.lifetime = std::max(Pick(startLifetime), 1e-3f);
  p.startSize = p.size = Pick(startSize);
  p.startColor = p.color = startColor;
  p.rotation = Pick(startRotation);
  p.spin = Pick(startSpin);
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Age(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
    float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = p.startSize * (1.0f + (endSizeMultiplier - 1.0f) * life);
    p.color = p.startColor * Color::Lerp(Color::White(), endColor, life);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

// Emission for the part of a cycle from `from` up to `to` seconds; the closing part of a cycle also
// takes the bursts at its very end. A step of no time emits nothing, so no burst fires twice.
void ParticleSystem::EmitOver(float from, float to, bool cycleEnd) {
  for (const ParticleBurst& b : bursts) {
    if (b.time >= from && (b.time < to || (cycleEnd && b.time <= to))) Emit(b.count);
  }
  // The debt keeps fractions between steps: at 10 per second, steps of 0.016 s add 0.16 each, so
  // the seventh reaches 1.12, emits one particle and keeps 0.12.
  emissionDebt_ += std::max(emissionRate, 0.0f) * (to - from);
  int whole = static_cast<int>(emissionDebt_);
  emissionDebt_ -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::Simulate(float dt) {
  dt = std::max(dt, 0.0f);
  Age(dt);
  if (!emitting_) {
    if (particles_.empty()) playing_ = false;
    return;
  }
  float cycle = std::max(duration, 1e-3f);
  float end = time_ + dt;
  // A long step is split at cycle ends. With a cycle of 5, time_ at 4.9 and dt 0.3, this emits for
  // 4.9 to 5, then the code below emits for 0 to 0.2. Without loop, the rest of the step is
  // dropped and time_ stays at the cycle's end.
  while (end >= cycle && emitting_) {
    EmitOver(time_, cycle, true);
    end -= cycle;
    time_ = 0.0f;
    if (!loop) {
      emitting_ = false;
      time_ = cycle;
    }
  }
  if (emitting_) {
    EmitOver(time_, end, false);
    time_ = end;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
