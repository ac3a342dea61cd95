/*
 * Checks that the coin-upgrade event reports the object level held by the saves. The steps buy
 * levels through ObjectsSaves, send the event through CustomAnalytics, and read the level back
 * from Firebase's log. They build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ads/CustomAnalytics.h"
#include "game/upgrades/ObjectsSaves.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::UpgradeObjectType;
using kestrune::upgrade_object::ObjectsSaves;

// The coin-upgrade event reads its level from what the object saves keep, across a restart too.
class UpgradeEventLevelTest : public testing_support::WorldFixture {
 protected:
  // Also called after ResetWorld, which is why the scene is registered here and not once in SetUp.
  void Enter() {
    world().RegisterScene(2, "House", [](engine::Scene& scene) {
      scene.CreateObject("ObjectsSaves")->AddComponent<ObjectsSaves>();
      scene.CreateObject("CustomAnalytics")->AddComponent<::ads::CustomAnalytics>();
    });
    world().LoadSceneNow(2);
    Frames(1);
  }
  // item_id_level of the last "Upgrade_done" Firebase received.
  static long long LastLevel() {
    // -1 means that no such event arrived, which keeps it apart from the valid level 0. Later
    // events overwrite the value, so the last one wins.
    long long level = -1;
    for (const auto& e : analytics_sinks::firebase().log().events()) {
      if (e.name != "Upgrade_done") continue;
      for (const auto& p : e.params) {
        if (p.name == "item_id_level") level = std::get<long long>(p.value);
      }
    }
    return level;
  }
};

TEST_F(UpgradeEventLevelTest, CarriesTheLevelTheObjectSavesHold) {
  struct Step {
    const char* what;
    std::function<void()> act;
    long long level;
  };
  const Step steps[] = {
      {"fresh game", [] {}, 0},
      {"two levels bought",
       [] {
         ObjectsSaves::instance()->SaveObjectLevel(UpgradeObjectType::Camera);
         ObjectsSaves::instance()->SaveObjectLevel(UpgradeObjectType::Camera);
       },
       2},
      {"another kind changes nothing here",
       [] { ObjectsSaves::instance()->SaveObjectLevel(UpgradeObjectType::Light); }, 2},
      {"after a restart, five more for a video",
       [this] {
         // The two levels bought earlier have to survive the reset: 2 kept plus 5 for the video
         // makes 7. Had they been lost, the event would carry 5.
         ResetWorld();
         Enter();
         ObjectsSaves::instance()->ForVideo(UpgradeObjectType::Camera);
       },
       7},
  };
  Enter();
  for (const Step& s : steps) {
    s.act();
    ::ads::CustomAnalytics::Analytics()->UpgradeSoftDone(UpgradeObjectType::Camera, 1);
    EXPECT_EQ(LastLevel(), s.level) << s.what;
  }
}

}  // namespace
