#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/core/Component.h"

namespace engine {

// The simple animation player: named clips on one object, one playing at a time. The play head moves in
// Update with scaled time (or real time when asked), so a paused game pauses its animations.
class Animation : public Component {
 public:
  // Adds or replaces the clip of that name; the first clip added becomes the default one.
  AnimationClip& AddClip(AnimationClip clip);
  AnimationClip* GetClip(const std::string& name);
  int GetClipCount() const { return static_cast<int>(clips_.size()); }

  // Plays from the start, stopping whatever played. False (and a warning) when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  void Stop();
  bool IsPlaying(const std::string& name) const;
  bool isPlaying() const { return playback_.playing(); }
  // The clip now playing, or the empty string.
  std::string playingClip() const;
  float clipTime() const { return playback_.time(); }

  // Designer fields.
  std::string clip;                 // the default clip; empty means the first one added
  bool playAutomatically = false;   // play the default clip whenever the object becomes active
  bool useUnscaledTime = false;
  float speed = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::shared_ptr<AnimationClip> Find(const std::string& name) const;

  std::vector<std::shared_ptr<AnimationClip>> clips_;
  ClipPlayback playback_;
};

}  // namespace engine
