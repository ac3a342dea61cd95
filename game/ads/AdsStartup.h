#pragma once
#include <filesystem>

namespace engine {
class World;
}

namespace kestrune::ads {

// The game's start-up of ads, analytics and the publisher SDK. Call once, before world.Boot:
// - reads ads.json and analytics.json from `settingsDir`, logs what is wrong with them and which key or
//   ad-unit identifier is malformed (by field name, never the value), and installs them;
// - sends the analytics files to <dataDir>/analytics (empty: the services' data folder);
// - gives the simulated ad network its behaviour settings;
// - right after the first scene has loaded, creates the persistent CustomAnalytics object;
// - starts the publisher SDK with settingsDir/plumix.json.
// The game scenes' AdsManager then initialises the ad network when it first runs.
void StartAdsAndAnalytics(engine::World& world, const std::filesystem::path& dataDir,
                          const std::filesystem::path& settingsDir);
void StartAdsAndAnalytics(engine::World& world, const std::filesystem::path& dataDir);

}  // namespace kestrune::ads
