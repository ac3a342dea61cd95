#pragma once
#include "engine/core/Handle.h"
#include "game/upgrades/DecorativeMotion.h"

namespace kestrune::upgrade_object {

class UpgradingObject;

// The small life of an object in the room: it breathes (a slow bob of a few pixels, each object at
// its own phase) and bounces when a new stage shows. The "reduced motion" setting keeps it still.
class PropMotion : public DecorativeMotion {
 public:
  static constexpr float kBobHeight = 0.03f;     // world units, about three pixels
  static constexpr float kBobPeriod = 2.8f;      // seconds
  static constexpr float kBounceTime = 0.45f;    // seconds
  static constexpr float kBounceScale = 0.14f;   // the most it grows during a bounce

  float phase = 0.0f;  // seconds into the bob at start, so objects do not move in step

  void OnCreate() override;
  void Start() override;
  void Update() override;

 private:
  engine::Handle<UpgradingObject> object_;
  int lastLevel_ = -1;
  float time_ = 0.0f;
};

}  // namespace kestrune::upgrade_object
