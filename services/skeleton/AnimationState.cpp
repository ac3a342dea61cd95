#include "services/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "services/skeleton/Skeleton.h"

namespace skeleton {
namespace {

// However long a frame, one update reports at most this many loops, so a tiny animation cannot stall it.
constexpr int kMaxRunsPerUpdate = 64;
// The most tracks a state keeps; a track number beyond it is refused.
constexpr int kMaxTracks = 16;

template <class T, class Mix>
T Sample(const std::vector<Key<T>>& keys, float time, T none, Mix mix) {
  if (keys.empty()) return none;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key<T>& k) { return t < k.time; });
  auto prev = next - 1;
  float span = next->time - prev->time;
  float f = span > 0.0f ? (time - prev->time) / span : 1.0f;
  return mix(prev->value, next->value, f);
}

float MixFloat(float a, float b, float f) { return a + (b - a) * f; }
Vec2Value MixVec(Vec2Value a, Vec2Value b, float f) { return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f}; }
engine::Color MixColor(engine::Color a, engine::Color b, float f) { return engine::Color::Lerp(a, b, f); }

// Poses bones and slot colours at `time`, and notes in `shown` which attachment each slot's timeline
// wants; a later track overrides an earlier one.
void ApplyAnimation(const Animation& animation, float time, Skeleton& skeleton, std::vector<const std::string*>& shown) {
  const SkeletonData& data = skeleton.data();
  for (const BoneTimeline& line : animation.bones) {
    Bone& bone = skeleton.bones()[static_cast<std::size_t>(line.bone)];
    const BoneData& setup = data.bones[static_cast<std::size_t>(line.bone)];
    bone.rotation = setup.rotation + Sample(line.rotate, time, 0.0f, MixFloat);
    Vec2Value move = Sample(line.translate, time, Vec2Value{}, MixVec);
    bone.x = setup.x + move.x;
    bone.y = setup.y + move.y;
    Vec2Value scale = Sample(line.scale, time, Vec2Value{1.0f, 1.0f}, MixVec);
    bone.scaleX = setup.scaleX * scale.x;
    bone.scaleY = setup.scaleY * scale.y;
  }
  for (const SlotTimeline& line : animation.slots) {
    const SlotData& setup = data.slots[static_cast<std::size_t>(line.slot)];
    if (!line.attachment.empty() && time >= line.attachment.front().time && line.slot >= 0 &&
        static_cast<std::size_t>(line.slot) < shown.size()) {
      auto next = std::upper_bound(line.attachment.begin(), line.attachment.end(), time,
                                   [](float t, const Key<std::string>& k) { return t < k.time; });
      shown[static_cast<std::size_t>(line.slot)] = &(next - 1)->value;
    }
    if (!line.color.empty()) {
      skeleton.slots()[static_cast<std::size_t>(line.slot)].color =
          setup.color * Sample(line.color, time, engine::Color::White(), MixColor);
    }
  }
}

}  // namespace

float TrackEntry::AnimationTime() const {
  float duration = animation_->duration;
  if (duration <= 0.0f) return 0.0f;
  if (!loop_) return std::min(trackTime_, duration);
  return std::fmod(trackTime_, duration);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) data_ = std::make_shared<const SkeletonData>();
}

TrackEntry* AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
  if (trackIndex < 0 || trackIndex >= kMaxTracks) {
    engine::log::Error("skeleton: no track " + std::to_string(trackIndex));
    return nullptr;
  }
  const Animation* animation = data_->FindAnimation(animationName);
  if (!animation) {
    engine::log::Error("skeleton " + data_->name + ": animation not found: " + std::string(animationName));
    return nullptr;
  }
  if (tracks_.size() <= static_cast<std::size_t>(trackIndex)) tracks_.resize(static_cast<std::size_t>(trackIndex) + 1);
  auto entry = std::make_shared<TrackEntry>(*animation, trackIndex, loop);
  tracks_[static_cast<std::size_t>(trackIndex)] = entry;
  return entry.get();
}

TrackEntry* AnimationState::GetCurrent(int trackIndex) const {
  if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<std::size_t>(trackIndex)].get();
}

void AnimationState::ClearTrack(int trackIndex) {
  if (trackIndex >= 0 && static_cast<std::size_t>(trackIndex) < tracks_.size()) {
    tracks_[static_cast<std::size_t>(trackIndex)].reset();
  }
}

void AnimationState::ClearTracks() { tracks_.clear(); }

void AnimationState::Update(float delta) {
  float step = std::max(0.0f, delta * timeScale);
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    // Held here so a handler that replaces the entry cannot destroy it under us.
    std::shared_ptr<TrackEntry> entry = tracks_[i];
    if (!entry) continue;
    float duration = entry->animation().duration;
    float before = entry->trackTime_;
    entry->trackTime_ += step;
    int runs = 0;
    if (duration <= 0.0f) {
      runs = step > 0.0f && (entry->loop_ || entry->runs_ == 0) ? 1 : 0;
    } else if (entry->loop_) {
      runs = static_cast<int>(std::floor(entry->trackTime_ / duration) - std::floor(before / duration));
    } else {
      runs = before < duration && entry->trackTime_ >= duration ? 1 : 0;
    }
    // A loop keeps only its time into the current run, so long sessions keep full precision.
    if (entry->loop_ && duration > 0.0f) entry->trackTime_ = std::fmod(entry->trackTime_, duration);
    runs = std::min(runs, kMaxRunsPerUpdate);
    for (int r = 0; r < runs; ++r) {
      if (i >= tracks_.size() || tracks_[i] != entry) break;
      ++entry->runs_;
      Complete.Raise(*entry);
    }
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  if (&skeleton.data() != data_.get()) {
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    return;
  }
  // The setup pose with every track on top, as if set up and then posed, but each slot is given its
  // attachment once: the one the last track wants, else its setup one.
  const SkeletonData& data = skeleton.data();
  skeleton.SetBonesToSetupPose();
  std::vector<Slot>& slots = skeleton.slots();
  for (std::size_t i = 0; i < slots.size(); ++i) slots[i].color = data.slots[i].color;
  shown_.assign(slots.size(), nullptr);
  for (const auto& entry : tracks_) {
    if (entry) ApplyAnimation(entry->animation(), entry->AnimationTime(), skeleton, shown_);
  }
  for (std::size_t i = 0; i < slots.size(); ++i) {
    skeleton.ShowDataAttachment(static_cast<int>(i), shown_[i] ? *shown_[i] : data.slots[i].attachment);
  }
  skeleton.UpdateWorldTransform();
}

}  // namespace skeleton
