/*
 * Holds the process-wide platform services and puts the in-memory defaults in place.
 */
#include "engine/core/Services.h"

namespace engine {

Services::Services() : assetsDir_(std::filesystem::path(TORBEK_SOURCE_DIR) / "assets") { Reset(); }

// The old service objects are destroyed here, so references taken earlier must not be kept.
void Services::Reset() {
  prefs_ = std::make_unique<MemoryPrefStore>();
  clock_ = std::make_unique<AdjustableClock>();
  browser_ = std::make_unique<RecordingUrlOpener>();
  clipboard_ = std::make_unique<MemoryClipboard>();
  dataDir_.clear();
  seed_ = 1;
}

Services& services() {
  static Services s;
  return s;
}

}  // namespace engine
