#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/anim/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

// Particles live in the emitter's own space: positions are offsets from the emitter's point, in the
// units of where the emitter sits (canvas units inside a canvas, world units outside).
struct Particle {
  Vec2 position{};
  Vec2 velocity{};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  float size = 1.0f;
  Color startColor{};
  Color color{};
  float rotation = 0.0f;  // degrees
  float spin = 0.0f;      // degrees per second
};

struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 1;
};

// An emitter simulated in Update. A cycle lasts `duration`; a looping system starts the next cycle,
// otherwise emission stops and the system stops playing once its last particle has died.
class ParticleSystem : public Component {
 public:
  void Play();
  // Stops emitting; living particles run out their lifetime unless `clear`.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // From the start of a cycle with no particles left over.
  void Restart();
  void Emit(int count);
  // Advances the system by `dt` seconds, as Update does each frame.
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  float cycleTime() const { return time_; }  // seconds into the current cycle
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Designer fields.
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  int maxParticles = 1000;
  float emissionRate = 10.0f;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;
  FloatRange startLifetime{1.0f, 1.0f};
  FloatRange startSpeed{100.0f, 100.0f};
  FloatRange startSize{20.0f, 20.0f};
  FloatRange startRotation{0.0f, 0.0f};
  FloatRange startSpin{0.0f, 0.0f};
  Color startColor{};
  Color endColor{};               // multiplies the start colour by the end of a particle's life
  float endSizeMultiplier = 1.0f;
  float gravity = 0.0f;           // units per second squared, pulling down
  float direction = 90.0f;        // degrees, 90 is up
  float spread = 360.0f;          // degrees around `direction`
  float shapeRadius = 0.0f;       // particles start anywhere within this circle
  std::string sprite;             // what the renderer draws per particle; empty: a soft dot
  int sortingOrder = 0;           // among world sprites, when not inside a canvas
  std::uint32_t randomSeed = 1;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  float Pick(FloatRange range);
  void SpawnOne();
  void Age(float dt);
  void EmitOver(float from, float to, bool cycleEnd);

  std::vector<Particle> particles_;
  std::mt19937 rng_{1};
  float time_ = 0.0f;
  float emissionDebt_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
};

}  // namespace engine
