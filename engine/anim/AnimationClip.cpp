/*
 * Builds clips and turns a time into values for their setters. Track and Event keep keys and
 * events in time order, which Evaluate and the playback code rely on. Events and end callbacks are
 * just stored here; ClipPlayback decides when they run.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  // Outside the keys the nearest end value holds. Past these two checks the time lies strictly
  // between the first and last key, so the search below finds a key that has another before it.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  float span = b.time - a.time;
  float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  switch (interpolation) {
    case Interpolation::Constant:
      return a.value;
    case Interpolation::Smooth:
      // Eases in and out: a quarter of the way from 0 to 10, t becomes 0.0625 * 2.5 = 0.15625 and
      // the value 1.5625, where Linear gives 2.5.
      t = t * t * (3.0f - 2.0f * t);
      break;
    case Interpolation::Linear:
      break;
  }
  return a.value + (b.value - a.value) * t;
}

AnimationClip& AnimationClip::Track(std::function<void(float)> setter, std::vector<Keyframe> keys,
                                    Interpolation interpolation) {
  // Stable, so two keys at one time keep their given order and make a jump from the first value to
  // the second.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& x, const Keyframe& y) { return x.time < y.time; });
  tracks.push_back(AnimationTrack{std::move(setter), std::move(keys), interpolation});
  return *this;
}

AnimationClip& AnimationClip::Tween(std::function<void(float)> setter, float from, float to,
                                    Interpolation interpolation, float start, float end) {
  // The length is read now; changing it later does not move this key.
  if (end < 0.0f) end = length;
  return Track(std::move(setter), {{start, from}, {end, to}}, interpolation);
}

AnimationClip& AnimationClip::Event(float time, std::function<void()> callback) {
  // Goes in after events of the same time, so those fire in the order they were added.
  auto at = std::upper_bound(events.begin(), events.end(), time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, AnimationEvent{time, std::move(callback)});
  return *this;
}

AnimationClip& AnimationClip::AtEnd(std::function<void()> callback) {
  endCallbacks.push_back(std::move(callback));
  return *this;
}

AnimationClip& AnimationClip::Looping(bool loop) {
  wrapMode = loop ? WrapMode::Loop : WrapMode::Once;
  return *this;
}

void AnimationClip::Sample(float time) const {
  // A negative length counts as 0, since clamp needs its upper bound not to be below the lower.
  float t = std::clamp(time, 0.0f, std::max(length, 0.0f));
  for (const AnimationTrack& track : tracks) {
    if (track.setter) track.setter(track.Evaluate(t));
  }
}

}  // namespace engine
