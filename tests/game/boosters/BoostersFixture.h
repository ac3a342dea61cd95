/*
 * Builds a small scene around the boosters and gives tests short calls to drive it. SetUp prepares
 * the world and the event log, Enter loads the scene and runs one frame, and Show, Press, Steps
 * and Seconds then move the offers along. Enter has to come before the lookups such as booster(),
 * popup() and hard(), since they read objects that Build creates. What the boosters raise ends up
 * in events_, which tests compare as a whole or clear between phases.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/culture/LocalTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/boosters/BoostObject.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoosterPopup.h"
#include "game/boosters/BoostersMenuController.h"
#include "game/economy/Counters.h"
#include "game/economy/TapIncome.h"
#include "tests/common/WorldFixture.h"

namespace boosters_test {

// A power of two is exact in binary, so 64 steps add up to 1.0 with no rounding drift and timers
// meet whole seconds cleanly.
inline constexpr float kStep = 1.0f / 64.0f;
inline constexpr int kSecond = 64;

// Settings with round numbers, so durations and prices read plainly in the tests.
inline kestrune::BoosterSettingsSO Settings(kestrune::BoostType type) {
  using kestrune::BoostType;
  // The second number is the price, the third the base running time in seconds and the last the
  // multiplier. The combined offer thus costs 50, runs for 30 s and multiplies by 30.
  switch (type) {
    case BoostType::EnergyBooster: return {type, 10, 120.0f, 300.0f, 1};
    case BoostType::TapIncomeBooster3x: return {type, 15, 120.0f, 300.0f, 3};
    case BoostType::PassiveIncomeBooster3x: return {type, 15, 180.0f, 300.0f, 3};
    case BoostType::PassiveAndTapIncome30x: return {type, 50, 30.0f, 300.0f, 30};
  }
  return {};
}

// Build creates one offer for each entry, in this order, and booster() throws for a type that is
// left out. The saved map of active boosters lists the types in a different order.
inline constexpr kestrune::BoostType kAllTypes[] = {
    kestrune::BoostType::EnergyBooster, kestrune::BoostType::PassiveIncomeBooster3x,
    kestrune::BoostType::TapIncomeBooster3x, kestrune::BoostType::PassiveAndTapIncome30x};

// A scene with the hard-currency counter, tap income, the booster popup and the four offers (hidden,
// as the scenes build them). Every start and end is written down in the order it was raised.
class BoostersFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, because the next line already needs its world.
    WorldFixture::SetUp();
    engine::ui::InstallPointerRouting(world());
    // Each test starts at the same local time, so saved times do not depend on when the tests run.
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10, 0, 0)));
    ConnectRecorders();
  }

  void ConnectRecorders() {
    using kestrune::Booster;
    // Each event becomes one string, such as "Tap 30 on" for a multiplier of 30 switched on, so
    // one comparison covers kind, value and order.
    events_.clear();
    Booster::OnBoostActivated.Connect([this](kestrune::BoostType t, bool on) {
      events_.push_back("Boost " + kestrune::hc_kestrune_core::EnumName(t) + (on ? " on" : " off"));
    });
    Booster::OnTapIncomeBoostActivated.Connect(
        [this](int m, bool on) { events_.push_back("Tap " + std::to_string(m) + (on ? " on" : " off")); });
    Booster::OnPassiveIncomeBoostActivated.Connect(
        [this](int m, bool on) { events_.push_back("Passive " + std::to_string(m) + (on ? " on" : " off")); });
    Booster::OnEnergyBoostActivated.Connect(
        [this](bool on) { events_.push_back(std::string("Energy") + (on ? " on" : " off")); });
  }

  // Builds and enters the scene at `buildIndex`; the first frame runs every first step.
  void Enter(int buildIndex = 2) {
    // An index is registered once, so entering it again reuses the same Build callback. References
    // from before a reload point into the old scene and have to be fetched again.
    if (!world().HasScene(buildIndex)) {
      world().RegisterScene(buildIndex, "Location", [this](engine::Scene& scene) { Build(scene); });
    }
    world().LoadSceneNow(buildIndex);
    Steps(1);
  }

  void Steps(int count) { Frames(count, kStep); }
  void Seconds(double s) { Run(s, kStep); }

  kestrune::Booster& booster(kestrune::BoostType type) {
    // The argument true takes in hidden objects, which is needed because Build leaves the offers
    // switched off.
    for (auto* b : scene().FindObjectsOfType<kestrune::Booster>(true)) {
      if (b->type == type) return *b;
    }
    throw std::logic_error("no booster");
  }
  // Shows an offer, as the booster menu does, and lets it first run.
  kestrune::Booster& Show(kestrune::BoostType type) {
    booster(type).gameObject().SetActive(true);
    Steps(1);
    return booster(type);
  }
  // Raises the click signal directly, without a pointer. A test can therefore press an offer whose
  // button is not interactable and see whether the booster itself turns the press down.
  void Press(kestrune::BoostType type) { booster(type).gameObject().GetComponent<engine::ui::Button>()->onClick.Raise(); }
  kestrune::BoosterPopup& popup() { return *scene().FindObjectOfType<kestrune::BoosterPopup>(true); }
  kestrune::BoostersMenuController& menu() { return *scene().FindObjectOfType<kestrune::BoostersMenuController>(true); }
  kestrune::HardValueCounter& hard() { return *kestrune::HardValueCounter::instance(); }
  kestrune::TapIncome& tap() { return *kestrune::TapIncome::Instance(); }

  std::vector<std::string> events_;

 private:
  void Build(engine::Scene& scene) {
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* playArea = canvas->AddChild("PlayArea");
    playArea->rect().Stretch();
    playArea->AddComponent<engine::ui::Image>()->color = engine::Color::Clear();
    auto values = std::make_shared<kestrune::IncomeValuesSO>();
    // Ten a tap makes boosted income easy to read: 30 with the triple booster, 300 with the
    // combined one and 330 with both, since multipliers add.
    values->tapIncome = 10.0f;
    playArea->AddComponent<kestrune::TapIncome>()->values = values;
    engine::GameObject* hardCounter = canvas->AddChild("Hard");
    hardCounter->AddComponent<kestrune::HardValueCounter>()->text = hardCounter->AddComponent<engine::ui::Text>();

    engine::GameObject* root = canvas->AddChild("BoosterPopup");
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0.0f;
    auto* popup = root->AddComponent<kestrune::BoosterPopup>();
    engine::GameObject* panel = root->AddChild("Panel");
    // Only the panel starts switched off. The root that carries the popup component stays active,
    // with zero alpha.
    panel->SetActive(false);
    popup->panel = panel;
    popup->buyButton = panel->AddChild("Buy")->AddComponent<engine::ui::Button>();
    popup->buyButtonText = popup->buyButton->gameObject().AddComponent<engine::ui::Text>();
    popup->closeButton = panel->AddChild("Close")->AddComponent<engine::ui::Button>();

    auto* menu = scene.CreateObject("BoostersMenuController")->AddComponent<kestrune::BoostersMenuController>();
    engine::GameObject* offers = canvas->AddChild("Boosters");
    for (kestrune::BoostType type : kAllTypes) {
      engine::GameObject* offer = offers->AddChild(kestrune::hc_kestrune_core::EnumName(type));
      offer->AddComponent<engine::ui::Image>();
      offer->AddComponent<engine::ui::Button>();
      // The clip name has to match, letter for letter, the one the booster plays when it leaves.
      // Its 0.5 s is the time tests wait before they expect the offer to be hidden.
      offer->AddComponent<engine::Animation>()->AddClip(engine::AnimationClip("Dissappear", 0.5f));
      auto* booster = offer->AddComponent<kestrune::Booster>();
      booster->type = type;
      booster->boostInfo = Settings(type);
      engine::GameObject* timer = offer->AddChild("Timer");
      timer->SetActive(false);
      booster->timer = timer;
      booster->timerText = timer->AddComponent<engine::ui::Text>();
      // Switched off after its fields are set and before any frame has run, so the booster first
      // runs when Show turns it on, with its settings in place.
      offer->SetActive(false);
      menu->boosters.emplace_back(booster);
    }
  }
};

}  // namespace boosters_test
