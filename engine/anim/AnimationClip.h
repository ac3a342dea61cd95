#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class Interpolation { Linear, Smooth, Constant };

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

// One animated float: the setter receives the value sampled from the keys. Setters usually write a
// field of a component on the animated object; capture a Handle when the target may die first.
struct AnimationTrack {
  std::function<void(float)> setter;
  std::vector<Keyframe> keys;  // sorted by time
  Interpolation interpolation = Interpolation::Linear;

  float Evaluate(float time) const;
};

struct AnimationEvent {
  float time = 0.0f;
  std::function<void()> callback;
};

enum class WrapMode { Once, Loop, ClampForever };

// A short property tween made in code: a length, float tracks, events at times and callbacks at the end.
// Built fluently: AnimationClip("FadeIn", 0.5f).Tween(setAlpha, 0, 1).AtEnd(done).
class AnimationClip {
 public:
  AnimationClip() = default;
  AnimationClip(std::string name, float length) : name(std::move(name)), length(length) {}

  AnimationClip& Track(std::function<void(float)> setter, std::vector<Keyframe> keys,
                       Interpolation interpolation = Interpolation::Linear);
  // From `from` at `start` to `to` at `end` (the clip's end when negative).
  AnimationClip& Tween(std::function<void(float)> setter, float from, float to,
                       Interpolation interpolation = Interpolation::Smooth, float start = 0.0f, float end = -1.0f);
  AnimationClip& Event(float time, std::function<void()> callback);
  // Runs when a run reaches the end: once for Once and ClampForever, at every wrap for Loop.
  AnimationClip& AtEnd(std::function<void()> callback);
  AnimationClip& Looping(bool loop = true);

  // Applies every track at the time (clamped to the clip).
  void Sample(float time) const;

  std::string name;
  float length = 0.0f;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // kept sorted by time
  std::vector<std::function<void()>> endCallbacks;
};

}  // namespace engine
