/*
 * Keeps the one installed audio back end together with a counter that rises at each replacement.
 * The slot is built on first use, already holding a null back end.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
struct Installed {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  // Starts at 1 so that a source whose stored generation is still 0 does not match.
  std::uint64_t generation = 1;
};
Installed& installed() {
  static Installed slot;
  return slot;
}
}  // namespace

AudioBackend& audio() { return *installed().backend; }

void SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
  Installed& slot = installed();
  if (!backend) backend = std::make_unique<NullAudioBackend>();
  slot.backend = std::move(backend);
  ++slot.generation;
}

std::uint64_t AudioBackendGeneration() { return installed().generation; }

}  // namespace engine
