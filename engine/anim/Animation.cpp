/*
 * Keeps an object's clips in the order they were added and hands the chosen one to a single
 * ClipPlayback, which moves the play head and runs the callbacks. Enabling may start the default
 * clip, Update advances it and disabling stops it.
 */
#include "engine/anim/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A replacement takes the old clip's place in the list, so the default stays the same. A run
// already under way holds the old clip and goes on with it until the next Play.
AnimationClip& Animation::AddClip(AnimationClip added) {
  for (auto& existing : clips_) {
    if (existing->name == added.name) {
      // A fresh object, so a run of the old clip in progress keeps its own copy to the end of its step.
      existing = std::make_shared<AnimationClip>(std::move(added));
      return *existing;
    }
  }
  clips_.push_back(std::make_shared<AnimationClip>(std::move(added)));
  return *clips_.back();
}

std::shared_ptr<AnimationClip> Animation::Find(const std::string& name) const {
  for (const auto& c : clips_) {
    if (c->name == name) return c;
  }
  return nullptr;
}

AnimationClip* Animation::GetClip(const std::string& name) { return Find(name).get(); }

bool Animation::Play() {
  // A default name that matches no clip fails with a warning; it does not fall back to the first
  // clip.
  if (!clip.empty()) return Play(clip);
  if (clips_.empty()) {
    log::Warning("Animation on " + gameObject().path() + " has no clips to play");
    return false;
  }
  return Play(clips_.front()->name);
}

bool Animation::Play(const std::string& name) {
  auto found = Find(name);
  if (!found) {
    log::Warning("Animation clip \"" + name + "\" not found on " + gameObject().path());
    return false;
  }
  // Reached just when the clip exists, so a wrong name leaves the current run going.
  playback_.Start(std::move(found));
  return true;
}

void Animation::Stop() { playback_.Stop(); }

bool Animation::IsPlaying(const std::string& name) const {
  return playback_.playing() && playback_.clip() && playback_.clip()->name == name;
}

std::string Animation::playingClip() const {
  return playback_.playing() && playback_.clip() ? playback_.clip()->name : std::string{};
}

void Animation::OnEnable() {
  if (playAutomatically && !playback_.playing()) Play();
}

void Animation::OnDisable() { playback_.Stop(); }

void Animation::Update() {
  const Time& t = time();
  // Advance treats a negative step as zero, so a negative speed holds the clip still instead of
  // running it backwards.
  playback_.Advance((useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime) * speed);
}

}  // namespace engine
