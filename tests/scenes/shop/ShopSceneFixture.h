#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/economy/Counters.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "services/iap/Store.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/WorldFixture.h"

namespace shop_test {

// The real House with the shipped catalogue; the store keeps its purchases in a folder of the test,
// so a restart (a new world, fresh statics, the same save in memory) finds them again.
class ShopSceneFixture : public testing_support::WorldFixture {
 protected:
  static constexpr float kStep = 1.0f / 64.0f;
  static constexpr const char* kPacks = "Canvas/Popups/ShopPopup/Sheet/Packs/";

  void SetUp() override {
    WorldFixture::SetUp();
    // About something else than the tutorial: its dialogs are behind the player.
    testing_support::WriteFinishedTutorial(engine::services().prefs());
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("shop-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    Boot();
  }

  void Boot() {
    engine::ui::InstallPointerRouting(world());
    scenes::RegisterGameScenes(world());
    ASSERT_TRUE(iap::store().OpenLog(dir_));
  }
  // The game ends (or is killed) and starts again on the same save.
  void Restart() {
    world_.reset();
    engine::ResetStatics();
    world_ = std::make_unique<engine::World>();
    Boot();
    Enter();
  }
  void Enter() {
    world().LoadSceneNow(scenes::kHouse);
    Frames(2, kStep);
  }

  engine::GameObject* Object(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    EXPECT_TRUE(object) << path;
    return object;
  }
  engine::ui::Button& ButtonAt(const std::string& path) { return *Object(path)->GetComponent<engine::ui::Button>(); }
  void Press(const std::string& path) {
    engine::ui::PressResult pressed = engine::ui::Press(ButtonAt(path));
    ASSERT_TRUE(pressed.ok) << path << ": " << pressed.reason;
    Frames(1, kStep);
  }
  std::string TextAt(const std::string& path) { return Object(path)->GetComponent<engine::ui::Text>()->text; }
  int Gems() { return kestrune::HardValueCounter::instance()->CoinsAmount(); }

  std::filesystem::path dir_;
};

}  // namespace shop_test
