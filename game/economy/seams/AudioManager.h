#pragma once
// Stand-in until the audio manager lands: sound requests are announced, nothing plays.
#include "engine/core/Event.h"
#include "game/economy/seams/Sounds.h"

namespace kestrune::seams {

class AudioManager {
 public:
  static AudioManager* instance() {
    static AudioManager manager;
    return &manager;
  }
  void PlaySound(Sounds sound) { OnSoundRequested.Raise(sound); }

  static inline engine::StaticEvent<Sounds> OnSoundRequested;
};

}  // namespace kestrune::seams
