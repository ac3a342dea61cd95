/*
 * Checks that locations are numbered in the order they are first entered, that each entry reports
 * a level start and saves its scene, and that the numbers outlive the world through the prefs.
 * SetUp registers one scene per location and adds a recorder to the analytics service; Enter loads
 * a scene, runs a frame and returns the number its LocationNumber holds.
 */
#include "game/locations/LocationNumber.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "game/sdk/Plumix.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::LocationNumber;
using kestrune::level_map::Locations;

// Keeps the level of each start notice in the order received and ignores completions.
class RecordingGame final : public plumix_sdk::AbstractAnalyticsGame {
 public:
  void NotifyLevelStart(int level, const plumix_sdk::EventData*) override { starts.push_back(level); }
  void NotifyLevelCompleted(int, bool, const plumix_sdk::EventData*) override {}
  std::vector<int> starts;
};

class LocationNumberTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    game_ = std::make_shared<RecordingGame>();
    plumix_sdk::Plumix::GetAnalyticsManager().analyticsGameService().AddAnalyticsGame(game_);
    // These are scene indices, not location numbers: Gym has index 4 but becomes number 2 when it
    // is the second one entered.
    Register(2, Locations::House);
    Register(3, Locations::Forest);
    Register(4, Locations::Gym);
  }
  void Register(int index, Locations location) {
    world().RegisterScene(index, hc_name(location), [location](engine::Scene& scene) {
      scene.CreateObject("LocationNumber")->AddComponent<LocationNumber>()->location = location;
    });
  }
  static std::string hc_name(Locations l) { return kestrune::hc_kestrune_core::EnumName(l); }
  // Loads the scene and lets its components first run.
  int Enter(int index) {
    world().LoadSceneNow(index);
    Frames(1);
    return LocationNumber::instance()->CurrentLocationNumber();
  }

  std::shared_ptr<RecordingGame> game_;
};

TEST_F(LocationNumberTest, NumbersLocationsInTheOrderFirstEntered) {
  auto& prefs = engine::services().prefs();
  EXPECT_EQ(Enter(2), 1);
  EXPECT_EQ(prefs.GetString("locationCount"), "1");
  EXPECT_EQ(prefs.GetString("House_number"), "1");

  EXPECT_EQ(Enter(2), 1) << "re-entering keeps the number";
  EXPECT_EQ(Enter(4), 2) << "the first new location chosen is the second";
  EXPECT_EQ(Enter(3), 3);
  EXPECT_EQ(Enter(4), 2);
  EXPECT_EQ(prefs.GetString("locationCount"), "3");
  EXPECT_EQ(LocationNumber::instance()->CurrentLocation(), Locations::Gym);
}

TEST_F(LocationNumberTest, EveryStartSendsTheLevelStartNoticeAndSavesTheScene) {
  auto& prefs = engine::services().prefs();
  Enter(2);
  EXPECT_EQ(prefs.GetInt("Scene"), 2);
  Enter(3);
  EXPECT_EQ(prefs.GetInt("Scene"), 3);
  Enter(2);
  EXPECT_EQ(prefs.GetInt("Scene"), 2);
  // The notices carry the location's number, not the scene index, which would give 2, 3, 2. Coming
  // back to the House sends its number again.
  EXPECT_EQ(game_->starts, (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(prefs.GetString("locationStartedHouse"), "false");
}

TEST_F(LocationNumberTest, NumbersSurviveARestart) {
  Enter(3);
  Enter(2);
  // The scenes are registered again for the new world, while the prefs stay. Forest was entered
  // first, so it must still be 1 even though the House is now loaded before it.
  ResetWorld();
  Register(2, Locations::House);
  Register(3, Locations::Forest);
  EXPECT_EQ(Enter(2), 2);
  EXPECT_EQ(Enter(3), 1);
}

}  // namespace
