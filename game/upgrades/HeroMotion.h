#pragma once
#include "game/upgrades/DecorativeMotion.h"

namespace kestrune::upgrade_object {

// The hero's small life on top of his animations: he breathes (his whole figure a little taller and
// narrower, then back, feet on the floor) and stretches up and settles after every purchase. The
// "reduced motion" setting keeps him at rest. Goes on the object whose box his paper doll fills.
class HeroMotion : public DecorativeMotion {
 public:
  static constexpr float kBreath = 0.012f;       // of his height, up and down
  static constexpr float kBreathPeriod = 3.4f;   // seconds
  static constexpr float kBounce = 0.08f;        // the most he stretches after a purchase
  static constexpr float kBounceTime = 0.55f;    // seconds

  float height = 1.0f;  // his box's height in world units, to keep his feet in place

  void Update() override;

 private:
  void Listen(engine::Connections& connections) override;

  float time_ = 0.0f;
};

}  // namespace kestrune::upgrade_object
