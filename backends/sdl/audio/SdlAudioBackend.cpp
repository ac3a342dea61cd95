/*
 * Plays voices through SDL_mixer while a null back end keeps their state and clock. Start asks
 * BufferFor for the clip resampled at the voice's pitch, marks that buffer as used by the voice's
 * channel and plays it; Advance later brings the mixer into line with the clock. Voice ids start
 * at 1 and map to mixer channel and channels_ slot id - 1. Buffers belong to the cache, and
 * channels only point at them, so the users count must be right before anything is evicted.
 */
#include "backends/sdl/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {
constexpr int kRequestedFrequency = 44100;
constexpr int kRequestedChannels = 2;
constexpr int kBufferFrames = 1024;
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
  auto fail = [error](const char* what) -> std::unique_ptr<SdlAudioBackend> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("audio subsystem");
  if (Mix_OpenAudio(kRequestedFrequency, AUDIO_S16SYS, kRequestedChannels, kBufferFrames) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail("mixer");
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // ConvertForDevice writes only signed 16-bit or float samples, so a device with another format
  // is closed again and refused.
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 ||
      (format != AUDIO_S16SYS && format != AUDIO_F32SYS) || frequency <= 0 || channels <= 0) {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (error) *error = "mixer: unusable device format";
    return nullptr;
  }
  DeviceFormat device{frequency, channels, format == AUDIO_F32SYS};
  // The constructor is private, which rules out std::make_unique here.
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::SdlAudioBackend(DeviceFormat device) : device_(device) {
  // An argument of -1 changes nothing and returns the present number of mixer channels.
  allocatedChannels_ = Mix_AllocateChannels(-1);
}

SdlAudioBackend::~SdlAudioBackend() {
  // Playback stops before the chunks are freed, because the mixer reads their samples while a
  // channel sounds.
  Mix_HaltChannel(-1);
  for (auto& [key, clip] : cache_) {
    for (auto& [step, buffer] : clip.byPitchStep) Mix_FreeChunk(buffer->chunk);
  }
  cache_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlAudioBackend::CreateVoice() {
  const VoiceId id = voices_.CreateVoice();
  if (channels_.size() < id) channels_.resize(id);
  channels_[id - 1] = Channel{};
  // Doubling keeps reallocation rare: with 8 channels allocated, voice 9 asks for max(9, 16) = 16.
  if (allocatedChannels_ < static_cast<int>(id)) {
    allocatedChannels_ = Mix_AllocateChannels(std::max(static_cast<int>(id), allocatedChannels_ * 2));
  }
  return id;
}

void SdlAudioBackend::DestroyVoice(VoiceId voice) {
  if (!voices_.voice(voice)) return;
  Mix_HaltChannel(ChannelOf(voice));
  Release(channels_[voice - 1]);
  voices_.DestroyVoice(voice);
}

// Gives up the channel's claim on its buffer, which TrimCache may then evict once users is 0. It
// does not halt the mixer, so callers halt or replace the sound themselves.
void SdlAudioBackend::Release(Channel& channel) {
  if (channel.buffer) --channel.buffer->users;
  channel = Channel{};
}

void SdlAudioBackend::Start(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  const VoiceState* state = voices_.voice(voice);
  if (!state) return;
  // This comes before voices_.Start, which takes the clip by move. It also runs while the voice's
  // former clip is still held, so DropDeadClips cannot free the buffer this channel points at.
  Buffer* buffer = clip ? BufferFor(clip, state->pitch) : nullptr;
  voices_.Start(voice, std::move(clip));
  Channel& channel = channels_[voice - 1];
  // Counting the new use before releasing the old one lets a restart of the same buffer go 1, 2, 1
  // without passing through 0.
  if (buffer) ++buffer->users;
  Release(channel);
  // With no clip or no usable buffer, the bookkeeping has still started, but the mixer channel
  // falls silent.
  if (!buffer) {
    Mix_HaltChannel(ChannelOf(voice));
    return;
  }
  channel.buffer = buffer;
  channel.looping = state->loop;
  // Volume is set before playing, so the first samples don't sound at the channel's earlier level.
  ApplyVolume(voice);
  Mix_PlayChannel(ChannelOf(voice), buffer->chunk, channel.looping ? -1 : 0);
  // Trimming waits until the new buffer has a user, so it cannot evict the one just started.
  TrimCache();
}

void SdlAudioBackend::Stop(VoiceId voice) {
  if (!voices_.voice(voice)) return;
  voices_.Stop(voice);
  Mix_HaltChannel(ChannelOf(voice));
  Release(channels_[voice - 1]);
}

void SdlAudioBackend::Pause(VoiceId voice) {
  if (!voices_.IsPlaying(voice)) return;
  voices_.Pause(voice);
  Mix_Pause(ChannelOf(voice));
}

void SdlAudioBackend::Resume(VoiceId voice) {
  if (!voices_.IsPaused(voice)) return;
  voices_.Resume(voice);
  Mix_Resume(ChannelOf(voice));
}

void SdlAudioBackend::ApplyVolume(VoiceId voice) {
  const VoiceState* state = voices_.voice(voice);
  if (!state) return;
  // MIX_MAX_VOLUME is 128, so a volume of 0.5 gives level 64. Mute leaves the stored volume alone,
  // and unmuting restores it.
  const int level = state->mute ? 0 : static_cast<int>(std::lround(state->volume * MIX_MAX_VOLUME));
  Mix_Volume(ChannelOf(voice), level);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  voices_.SetVolume(voice, volume);
  ApplyVolume(voice);
}

void SdlAudioBackend::SetMute(VoiceId voice, bool mute) {
  voices_.SetMute(voice, mute);
  ApplyVolume(voice);
}

// Only recorded here; Start reads the pitch when it picks a buffer.
void SdlAudioBackend::SetPitch(VoiceId voice, float pitch) { voices_.SetPitch(voice, pitch); }
void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) { voices_.SetLoop(voice, loop); }
void SdlAudioBackend::SetPriority(VoiceId voice, int priority) { voices_.SetPriority(voice, priority); }

bool SdlAudioBackend::IsPlaying(VoiceId voice) const { return voices_.IsPlaying(voice); }
bool SdlAudioBackend::IsPaused(VoiceId voice) const { return voices_.IsPaused(voice); }
double SdlAudioBackend::Position(VoiceId voice) const { return voices_.Position(voice); }

bool SdlAudioBackend::MixerPlaying(VoiceId voice) const {
  // Mix_Playing also counts paused channels, hence the second test.
  return voices_.voice(voice) && Mix_Playing(ChannelOf(voice)) != 0 && Mix_Paused(ChannelOf(voice)) == 0;
}

void SdlAudioBackend::Advance(VoiceId voice, double seconds) {
  const VoiceState* state = voices_.voice(voice);
  if (!state) return;
  // Read before the clock moves, so that the end of playback shows as a change from playing to not
  // playing.
  const bool wasPlaying = voices_.IsPlaying(voice);
  voices_.Advance(voice, seconds);
  Channel& channel = channels_[voice - 1];
  if (!channel.buffer) return;
  const int mixerChannel = ChannelOf(voice);
  // channel.looping is what the mixer was last told, while state->loop is what the voice wants
  // now; the two branches settle the difference.
  if (wasPlaying && !state->playing && channel.looping) {
    // The loop was switched off while the mixer repeats the buffer: end it where the clock did.
    Mix_HaltChannel(mixerChannel);
  } else if (state->playing && !state->paused && state->loop && !channel.looping && !Mix_Playing(mixerChannel)) {
    // The loop was switched on after a single pass began: carry on repeating.
    channel.looping = true;
    Mix_PlayChannel(mixerChannel, channel.buffer->chunk, -1);
  }
}

// Returns the cached buffer for the clip and pitch step, making it on first use, or nullptr if
// conversion or loading fails. Pitches 1.001 and 1.004 both round to step 100 and share one
// buffer. Failures are not cached, so the next start tries again.
SdlAudioBackend::Buffer* SdlAudioBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
  const int step = PitchStep(pitch);
  auto found = cache_.find(clip.get());
  if (found == cache_.end() || found->second.clip.expired()) {
    // Buffers of clips that died go before a new clip (maybe at a dead one's address) comes in.
    // No voice can hold them: every voice keeps its clip alive.
    DropDeadClips();
    found = cache_.end();
  }
  // The cache holds the clip weakly, so cached buffers never keep a clip alive.
  if (found == cache_.end()) found = cache_.emplace(clip.get(), ClipBuffers{clip, {}}).first;
  auto& byStep = found->second.byPitchStep;
  auto it = byStep.find(step);
  if (it == byStep.end()) {
    auto buffer = std::make_unique<Buffer>();
    buffer->pcm = ConvertForDevice(*clip, step, device_);
    if (buffer->pcm.empty()) return nullptr;
    // The chunk points into pcm without copying it. The vector must stay unchanged for as long as
    // the chunk exists; moving the unique_ptr into the map leaves it in place.
    buffer->chunk = Mix_QuickLoad_RAW(buffer->pcm.data(), static_cast<Uint32>(buffer->pcm.size()));
    if (!buffer->chunk) return nullptr;
    cachedBytes_ += buffer->pcm.size();
    it = byStep.emplace(step, std::move(buffer)).first;
  }
  it->second->lastUse = ++useClock_;
  return it->second.get();
}

void SdlAudioBackend::DropDeadClips() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (!it->second.clip.expired()) {
      ++it;
      continue;
    }
    for (auto& [step, buffer] : it->second.byPitchStep) {
      cachedBytes_ -= buffer->pcm.size();
      // Frees the chunk's header only; the samples go with the vector when the entry is erased.
      Mix_FreeChunk(buffer->chunk);
    }
    it = cache_.erase(it);
  }
}

// Each pass scans the whole cache for the idle buffer with the smallest lastUse and evicts it.
// With three idle buffers of 40 MiB, 120 exceeds the 96 MiB budget, so the oldest goes and 80
// remain.
void SdlAudioBackend::TrimCache() {
  while (cachedBytes_ > kCacheBudgetBytes) {
    ClipBuffers* owner = nullptr;
    std::map<int, std::unique_ptr<Buffer>>::iterator oldest;
    for (auto& [key, clip] : cache_) {
      for (auto it = clip.byPitchStep.begin(); it != clip.byPitchStep.end(); ++it) {
        if (it->second->users > 0) continue;
        // oldest is read only once owner is set, as it points nowhere before that.
        if (!owner || it->second->lastUse < oldest->second->lastUse) {
          owner = &clip;
          oldest = it;
        }
      }
    }
    // Whatever is left is in use, so the cache may stay over budget until voices release their
    // buffers.
    if (!owner) return;
    cachedBytes_ -= oldest->second->pcm.size();
    Mix_FreeChunk(oldest->second->chunk);
    owner->byPitchStep.erase(oldest);
  }
}

std::size_t SdlAudioBackend::cachedBuffers() const {
  std::size_t n = 0;
  for (const auto& [key, clip] : cache_) n += clip.byPitchStep.size();
  return n;
}

std::unique_ptr<AudioBackend> CreateAudioBackend() {
  std::string error;
  if (auto backend = SdlAudioBackend::Open(&error)) return backend;
  log::Warning("Audio: no audio device (" + error + "), the game runs silent");
  return std::make_unique<NullAudioBackend>();
}

void InstallAudioBackend(bool windowed) {
  SetAudioBackend(windowed ? CreateAudioBackend() : std::make_unique<NullAudioBackend>());
}

}  // namespace engine::sdl
