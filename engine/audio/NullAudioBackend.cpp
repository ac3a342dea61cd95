/*
 * Models playback without making sound: each voice is a record of its settings plus a clock that
 * only Advance moves. Ids are slot numbers plus one, and destroyed slots are reused through a free
 * list. Calls look their voice up first, so an unknown or destroyed id has no effect and queries
 * on it give false or zero.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

VoiceId NullAudioBackend::CreateVoice() {
  if (!free_.empty()) {
    VoiceId id = free_.back();
    free_.pop_back();
    // A reused id gets a fresh state, so nothing of the former voice, not even its start count,
    // carries over.
    voices_[id - 1] = std::make_unique<VoiceState>();
    return id;
  }
  voices_.push_back(std::make_unique<VoiceState>());
  return static_cast<VoiceId>(voices_.size());
}

void NullAudioBackend::DestroyVoice(VoiceId voice) {
  // Also catches a second destroy, which would otherwise put the id on the free list twice and
  // hand one slot to two owners.
  if (!Find(voice)) return;
  voices_[voice - 1].reset();
  free_.push_back(voice);
}

void NullAudioBackend::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  VoiceState* v = Find(voice);
  if (!v) return;
  v->clip = std::move(clip);
  // A null clip leaves the voice stopped. Advance relies on this: it reads the clip of a playing
  // voice without a check.
  v->playing = v->clip != nullptr;
  v->paused = false;
  v->position = 0.0;
  ++v->starts;
}

void NullAudioBackend::Stop(VoiceId voice) {
  if (VoiceState* v = Find(voice)) {
    v->playing = false;
    v->paused = false;
    v->position = 0.0;
  }
}

void NullAudioBackend::Pause(VoiceId voice) {
  // Only a playing voice can be paused, so pausing a stopped one does not make IsPaused true.
  if (VoiceState* v = Find(voice); v && v->playing) v->paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
  if (VoiceState* v = Find(voice)) v->paused = false;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (VoiceState* v = Find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  if (VoiceState* v = Find(voice)) v->pitch = pitch;
}

void NullAudioBackend::SetLoop(VoiceId voice, bool loop) {
  if (VoiceState* v = Find(voice)) v->loop = loop;
}

void NullAudioBackend::SetMute(VoiceId voice, bool mute) {
  if (VoiceState* v = Find(voice)) v->mute = mute;
}

void NullAudioBackend::SetPriority(VoiceId voice, int priority) {
  if (VoiceState* v = Find(voice)) v->priority = std::clamp(priority, 0, 256);
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
  const VoiceState* v = this->voice(voice);
  return v && v->playing && !v->paused;
}

bool NullAudioBackend::IsPaused(VoiceId voice) const {
  const VoiceState* v = this->voice(voice);
  return v && v->paused;
}

double NullAudioBackend::Position(VoiceId voice) const {
  const VoiceState* v = this->voice(voice);
  return v ? v->position : 0.0;
}

void NullAudioBackend::Advance(VoiceId voice, double seconds) {
  VoiceState* v = Find(voice);
  if (!v || !v->playing || v->paused || seconds <= 0.0) return;
  const double length = v->clip->length();
  // The raw pitch is stored and limited only here. At pitch 2, half a second of real time moves
  // the clip on by one second.
  v->position += seconds * std::clamp(v->pitch, kMinPitch, kMaxPitch);
  if (v->position < length) return;
  // The length check keeps fmod from dividing by zero; an empty looping clip simply ends.
  if (v->loop && length > 0.0) {
    // Keeps the overshoot so the loop stays in time: in a 2 s clip, position 2.2 becomes 0.2, and
    // a step longer than the clip wraps as well.
    v->position = std::fmod(v->position, length);
  } else {
    v->playing = false;
    v->position = 0.0;
  }
}

const VoiceState* NullAudioBackend::voice(VoiceId voice) const {
  // Id 0 means no voice and must be rejected before the subtraction below. A destroyed slot holds
  // a null pointer, so it returns nullptr too.
  if (voice == 0 || voice > voices_.size()) return nullptr;
  return voices_[voice - 1].get();
}

VoiceState* NullAudioBackend::Find(VoiceId voice) { return const_cast<VoiceState*>(this->voice(voice)); }

std::size_t NullAudioBackend::voiceCount() const {
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const auto& v) { return v != nullptr; }));
}

std::size_t NullAudioBackend::audibleCount() const {
  return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const auto& v) {
    return v && v->playing && !v->paused && !v->mute && v->volume > 0.0f;
  }));
}

}  // namespace engine
