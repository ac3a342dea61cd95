/*
 * Declares the audio types by name, sparing headers the full includes.
 */
#pragma once

enum class Sounds;
enum class MusicTheme;
struct Sound;
struct Music;
class AudioManager;

namespace kestrune {
class MusicController;
}

namespace kestrune::managers {
class SoundManager;
}
