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
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRouter.h"
#include "game/dialogs/DialogManager.h"
#include "game/economy/Counters.h"
#include "game/economy/EnergyBar.h"
#include "game/tutorial/Tutorial.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "services/iap/Store.h"
#include "tests/common/WorldFixture.h"

namespace tutorial_test {

// The real House played through pointer routing: taps on the dialog, presses on what the pointer
// points at, holds on the play area for coins. A restart keeps the save in memory.
class TutorialSceneFixture : public testing_support::WorldFixture {
 protected:
  static constexpr float kStep = 1.0f / 32.0f;

  void SetUp() override {
    WorldFixture::SetUp();
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("tutorial-" + std::to_string(::getpid()) + "-" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    Boot();
  }
  void TearDown() override {
    WorldFixture::TearDown();
    std::filesystem::remove_all(dir_);
  }
  void Boot() {
    engine::ui::InstallPointerRouting(world());
    scenes::RegisterGameScenes(world());
    ASSERT_TRUE(iap::store().OpenLog(dir_));
  }
  void Restart(int scene = scenes::kHouse) {
    world_.reset();
    engine::ResetStatics();
    world_ = std::make_unique<engine::World>();
    Boot();
    Enter(scene);
  }
  void Enter(int scene = scenes::kHouse) {
    world().LoadSceneNow(scene);
    Seconds(0.5);
  }
  void Seconds(double s) { Run(s, kStep); }

  engine::GameObject* Object(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    EXPECT_TRUE(object) << path;
    return object;
  }
  engine::ui::PressResult TryPress(const std::string& path) {
    engine::GameObject* object = Object(path);
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return {false, "no button"};
    engine::ui::PressResult result = engine::ui::Press(*button);
    Frames(1, kStep);
    return result;
  }
  void Press(const std::string& path) {
    engine::ui::PressResult result = TryPress(path);
    ASSERT_TRUE(result.ok) << path << ": " << result.reason;
  }
  DialogManager& Dialogs() { return *DialogManager::instance(); }
  kestrune::Tutorial& Steps() { return *kestrune::Tutorial::instance(); }
  std::optional<::Dialogs> OnScreen() { return Dialogs().ShownDialog(); }
  // Taps the box until the dialog on screen has ended; false when it will not end.
  bool ReadDialog() {
    for (int i = 0; i < 20 && OnScreen(); ++i) {
      Seconds(1.2);
      if (!TryPress("Canvas/Dialog/TapField").ok) return false;
    }
    Seconds(1.1);
    return !OnScreen();
  }
  // The path of what the pointer points at, once it has glided there.
  std::string Pointed() {
    Seconds(0.8);
    engine::GameObject* target = Steps().PointedTarget();
    return target ? target->path() : "";
  }
  void PressPointed() { Press(Pointed()); }
  // Holds the play area (resting when out of energy) until `coins` more coins have come in or a
  // dialog starts.
  void Earn(double coins, double limit = 120.0) {
    double until = kestrune::Counter::instance()->CoinsAmount() + coins;
    for (double t = 0.0; t < limit && kestrune::Counter::instance()->CoinsAmount() < until && !OnScreen(); t += 1.1) {
      bool energy = kestrune::EnergyBar::Instance()->IsEnergyEnoughToTap();
      if (energy) engine::input().PushDown(0.5f, 0.62f);
      Seconds(1.1);
      if (energy) engine::input().PushUp();
      Frames(1, kStep);
    }
  }
  bool Shown(const std::string& path) {
    engine::GameObject* object = Object(path);
    return object && object->activeInHierarchy() && engine::ui::EffectiveGroup(*object).alpha > 0.99f &&
           engine::ui::EffectiveGroup(*object).blocksRaycasts;
  }
  std::string Pref(const std::string& key) { return engine::services().prefs().GetString(key, "<absent>"); }

  std::filesystem::path dir_;
};

}  // namespace tutorial_test
