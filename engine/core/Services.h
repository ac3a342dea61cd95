#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clipboard.h"
#include "engine/core/Clock.h"
#include "engine/core/PrefStore.h"
#include "engine/core/UrlOpener.h"

namespace engine {

// The platform services the game reaches like an engine's static APIs. The app (or a test) installs
// real ones; by default they are in memory, with the system clock and a recording browser.
class Services {
 public:
  Services();
  PrefStore& prefs() { return *prefs_; }
  AdjustableClock& clock() { return *clock_; }
  UrlOpener& browser() { return *browser_; }
  Clipboard& clipboard() { return *clipboard_; }
  // The folder that holds the player's save and the local analytics files; empty in unit tests.
  const std::filesystem::path& dataDir() const { return dataDir_; }
  void SetDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
  // The game's designer data (data/, settings/, tables/): the source tree's assets folder unless the
  // app found an installed copy beside its binary. Reset() keeps it: it belongs to the program.
  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  void SetAssetsDir(std::filesystem::path dir) { assetsDir_ = std::move(dir); }
  // Seed for the game's random sources that must be repeatable (--seed).
  unsigned seed() const { return seed_; }
  void SetSeed(unsigned seed) { seed_ = seed; }

  void SetPrefs(std::unique_ptr<PrefStore> store) { prefs_ = std::move(store); }
  void SetBrowser(std::unique_ptr<UrlOpener> opener) { browser_ = std::move(opener); }
  void SetClipboard(std::unique_ptr<Clipboard> clipboard) { clipboard_ = std::move(clipboard); }
  // Back to the defaults: an empty memory store, the system clock, a recording browser, a clipboard
  // in memory.
  void Reset();

 private:
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<AdjustableClock> clock_;
  std::unique_ptr<UrlOpener> browser_;
  std::unique_ptr<Clipboard> clipboard_;
  std::filesystem::path dataDir_;
  std::filesystem::path assetsDir_;
  unsigned seed_ = 1;
};

Services& services();

}  // namespace engine
