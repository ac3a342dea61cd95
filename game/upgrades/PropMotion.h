#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace kestrune::upgrade_object {

class UpgradingObject;

// The small life of an object in the room: it breathes (a slow bob of a few pixels, each object at
// its own phase) and bounces when a new stage shows. The "reduced motion" setting keeps it still.
class PropMotion : public engine::Component {
 public:
  static constexpr float kBobHeight = 0.03f;     // world units, about three pixels
  static constexpr float kBobPeriod = 2.8f;      // seconds
  static constexpr float kBounceTime = 0.45f;    // seconds
  static constexpr float kBounceScale = 0.14f;   // the most it grows during a bounce

  float phase = 0.0f;  // seconds into the bob at start, so objects do not move in step

  bool still() const { return still_; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Rest();

  engine::Handle<UpgradingObject> object_;
  engine::Vec2 base_{};
  int lastLevel_ = -1;
  float time_ = 0.0f;
  float bounce_ = -1.0f;  // seconds into the bounce; negative when none plays
  bool still_ = false;
  bool started_ = false;
  engine::Connections connections_;
};

}  // namespace kestrune::upgrade_object
