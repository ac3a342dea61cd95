#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

namespace kestrune::upgrade_object {

// The hero's small life on top of his animations: he breathes (his whole figure a little taller and
// narrower, then back, feet on the floor) and stretches up and settles after every purchase. The
// "reduced motion" setting keeps him at rest. Goes on the object whose box his paper doll fills.
class HeroMotion : public engine::Component {
 public:
  static constexpr float kBreath = 0.012f;       // of his height, up and down
  static constexpr float kBreathPeriod = 3.4f;   // seconds
  static constexpr float kBounce = 0.08f;        // the most he stretches after a purchase
  static constexpr float kBounceTime = 0.55f;    // seconds

  float height = 1.0f;  // his box's height in world units, to keep his feet in place

  bool still() const { return still_; }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Rest();

  engine::Vec2 base_{};
  float time_ = 0.0f;
  float bounce_ = -1.0f;  // seconds into the bounce; negative when none plays
  bool still_ = false;
  bool started_ = false;
  engine::Connections connections_;
};

}  // namespace kestrune::upgrade_object
