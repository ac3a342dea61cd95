/*
 * Lets headers name the audio types without including their definitions.
 */
#pragma once
#include <cstdint>

namespace engine {

class AudioClip;
class AudioBackend;
class NullAudioBackend;
class AudioSource;
using VoiceId = std::uint32_t;

}  // namespace engine
