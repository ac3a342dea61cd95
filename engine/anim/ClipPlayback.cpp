/*
 * Moves the play head through one clip: each step sets the time, samples the tracks, fires the
 * events passed and, at the end, the end callbacks. A callback may call Start or Stop in the
 * middle of a step. Both raise generation_, and Advance gives up as soon as the number differs
 * from the one it began with, so it never overwrites the new run.
 */
#include "engine/anim/ClipPlayback.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip) {
  ++generation_;
  clip_ = std::move(clip);
  time_ = 0.0f;
  finished_ = false;
  playing_ = clip_ != nullptr;
  // Shows the first pose at once. Events at time 0 wait for the first Advance.
  if (clip_) clip_->Sample(0.0f);
}

void ClipPlayback::Stop() {
  ++generation_;
  // Time and clip stay, so normalizedTime still tells where the run stopped.
  playing_ = false;
}

float ClipPlayback::normalizedTime() const {
  if (!clip_) return 0.0f;
  if (clip_->length <= 0.0f) return finished_ ? 1.0f : 0.0f;
  return std::clamp(time_ / clip_->length, 0.0f, 1.0f);
}

bool ClipPlayback::FireEvents(const AnimationClip& clip, float from, float to, bool includeTo,
                              std::uint64_t generation) {
  for (const AnimationEvent& e : clip.events) {
    if (e.time < from) continue;
    // The end of the span is left out except at the clip's end, so an event on a step boundary
    // fires once: at 0.25 it is skipped by 0.2 to 0.25 and fired by 0.25 to 0.3.
    if (e.time > to || (!includeTo && e.time == to)) break;
    if (e.callback) e.callback();
    if (generation_ != generation) return false;
  }
  return true;
}

bool ClipPlayback::FireEnd(const AnimationClip& clip, std::uint64_t generation) {
  for (const auto& callback : clip.endCallbacks) {
    if (callback) callback();
    if (generation_ != generation) return false;
  }
  return true;
}

bool ClipPlayback::Advance(float dt) {
  if (!playing_ || !clip_ || finished_) return false;
  // Callbacks may replace clip_; this keeps the running clip alive until the step is done.
  std::shared_ptr<const AnimationClip> clip = clip_;
  const std::uint64_t generation = generation_;
  const float length = std::max(clip->length, 0.0f);
  float from = time_;
  float to = time_ + std::max(dt, 0.0f);

  if (clip->wrapMode == WrapMode::Loop && length > 0.0f) {
    bool ended = false;
    // A long hitch replays a bounded number of runs rather than stalling the frame.
    for (int runs = 0; to >= length && runs < 64; ++runs) {
      // With length 1, time 0.9 and a step of 1.2, `to` is 2.1: this finishes the run from 0.9,
      // plays one whole run and leaves about 0.1 for the code after the loop.
      time_ = length;
      clip->Sample(length);
      if (!FireEvents(*clip, from, length, true, generation)) return false;
      if (!FireEnd(*clip, generation)) return false;
      ended = true;
      from = 0.0f;
      to -= length;
    }
    // Changes `to` just when the limit of 64 runs was hit; the whole runs still left are dropped
    // without callbacks.
    to = std::fmod(to, length);
    time_ = to;
    clip->Sample(to);
    if (!FireEvents(*clip, from, to, false, generation)) return false;
    return ended;
  }

  // A loop of zero length also comes this way and finishes on its first step.
  if (to < length) {
    time_ = to;
    clip->Sample(to);
    FireEvents(*clip, from, to, false, generation);
    return false;
  }
  time_ = length;
  clip->Sample(length);
  if (!FireEvents(*clip, from, length, true, generation)) return false;
  // Set before the end callbacks, because a Start in one of them clears it for the new run.
  // ClampForever stays playing, but this flag makes later steps return at once.
  finished_ = true;
  // Stopped before the end callbacks, so one of them can start the next clip cleanly.
  if (clip->wrapMode == WrapMode::Once) playing_ = false;
  // False when a callback started or stopped something, so the caller does not take the new run
  // for ended.
  return FireEnd(*clip, generation);
}

}  // namespace engine
