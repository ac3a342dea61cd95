#pragma once
#include <cstdint>
#include <memory>

#include "engine/anim/AnimationClip.h"

namespace engine {

// The play head of one clip, shared by the animation player and the state player. Events fire when the
// head passes them (a run covers [start, end], each step [previous, current)); callbacks may start or
// stop this playback, and the step ends early when they do.
class ClipPlayback {
 public:
  // Starts at time 0 and applies the first pose at once, so the first frame already shows it.
  void Start(std::shared_ptr<const AnimationClip> clip);
  void Stop();

  bool playing() const { return playing_; }
  const AnimationClip* clip() const { return clip_.get(); }
  float time() const { return time_; }
  // 0..1 within the current run.
  float normalizedTime() const;
  // A Once or ClampForever run has reached its end.
  bool finished() const { return finished_; }

  // True when a run ended in this step and no callback replaced the playback.
  bool Advance(float dt);

 private:
  bool FireEvents(const AnimationClip& clip, float from, float to, bool includeTo, std::uint64_t generation);
  bool FireEnd(const AnimationClip& clip, std::uint64_t generation);

  std::shared_ptr<const AnimationClip> clip_;
  float time_ = 0.0f;
  bool playing_ = false;
  bool finished_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
