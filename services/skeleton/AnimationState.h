#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "services/skeleton/SkeletonData.h"

namespace skeleton {

class Skeleton;

// One animation playing on a track.
class TrackEntry {
 public:
  TrackEntry(const Animation& animation, int trackIndex, bool loop)
      : animation_(&animation), trackIndex_(trackIndex), loop_(loop) {}

  const Animation& animation() const { return *animation_; }
  const std::string& name() const { return animation_->name; }
  int trackIndex() const { return trackIndex_; }
  bool loop() const { return loop_; }
  // Seconds into the current run.
  float trackTime() const { return trackTime_; }
  // Where in the animation the pose is taken: wrapped for a loop, held at the end otherwise.
  float AnimationTime() const;
  // Completed runs: each loop of a looping entry, or the single run of one that plays once.
  int completedRuns() const { return runs_; }

 private:
  friend class AnimationState;
  const Animation* animation_;
  int trackIndex_;
  bool loop_;
  float trackTime_ = 0.0f;
  int runs_ = 0;
};

// Which animation plays on which track. Update moves time on and raises Complete at the end of every
// run (once per loop of a looping animation); Apply poses a skeleton. Handlers of Complete may set or
// clear tracks; a replaced entry raises nothing more.
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  // Sets the animation at once, from its start. An unknown name is logged and changes nothing
  // (nullptr is returned).
  TrackEntry* SetAnimation(int trackIndex, std::string_view animationName, bool loop);
  TrackEntry* GetCurrent(int trackIndex) const;
  void ClearTrack(int trackIndex);
  void ClearTracks();

  void Update(float delta);
  // Poses the skeleton: setup pose, then every track in order on top of it.
  void Apply(Skeleton& skeleton) const;

  float timeScale = 1.0f;
  engine::Event<const TrackEntry&> Complete;

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::vector<std::shared_ptr<TrackEntry>> tracks_;
  mutable std::vector<const std::string*> shown_;  // Apply's working list, kept to spare an allocation
};

}  // namespace skeleton
