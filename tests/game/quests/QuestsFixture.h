/*
 * Builds a small location scene for the quest tests and gives short ways to reach its counters,
 * cards and badge. SetUp installs pointer routing and freezes the clock; Enter registers Build
 * under a scene index, loads that scene and runs one frame. The accessors look up live objects, so
 * they may be used only after Enter. Preferences that the scene should start from have to be
 * written before it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/Counters.h"
#include "game/economy/EnergyBar.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/locations/LocationNumber.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestCompleted.h"
#include "game/quests/QuestsController.h"
#include "game/economy/EconomyData.h"
#include "tests/common/WorldFixture.h"

namespace quests_test {

using kestrune::quests::QuestType;

// A power of two is exact in binary, so adding up steps brings no rounding: 64 of them make
// exactly one second.
inline constexpr float kStep = 1.0f / 64.0f;

struct Design {
  double passiveIncome = 2.0;
  kestrune::level_map::Locations location = kestrune::level_map::Locations::House;
  bool panelHidden = false;  // the cards are made under the closed quest panel, as in the game
};

// A location with the counters, tap income on a full-screen play area, passive income, the quest
// controller with the shipped quest data and a plain card template, and the badge.
class QuestsFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::ui::InstallPointerRouting(world());
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10, 0, 0)));
  }

  // The builder is kept by the world and runs at load time, so it captures the design by value; a
  // reference to the default argument would dangle once Enter returned.
  void Enter(const Design& design = {}, int buildIndex = 2) {
    world().RegisterScene(buildIndex, "Location", [this, design](engine::Scene& scene) { Build(scene, design); });
    world().LoadSceneNow(buildIndex);
    Frames(1, kStep);
  }

  // These accessors dereference without a check, so the scene must already hold the object asked
  // for.
  kestrune::quests::QuestsController& controller() { return *kestrune::quests::QuestsController::instance(); }
  kestrune::Counter& coins() { return *kestrune::Counter::instance(); }
  kestrune::HardValueCounter& hard() { return *kestrune::HardValueCounter::instance(); }
  kestrune::QuestCompleted& badge() { return *scene().FindObjectOfType<kestrune::QuestCompleted>(true); }
  // Returns the first card of the kind, or null when the panel has none. The pointer is borrowed
  // from the controller's list.
  kestrune::quests::Quest* Card(QuestType type) {
    for (auto& q : controller().quests()) {
      if (q && q->questType() == type) return q.get();
    }
    return nullptr;
  }
  // Kinds come in panel order. Unlike Card, this expects each entry of the list to hold a quest.
  std::vector<QuestType> PanelKinds() {
    std::vector<QuestType> kinds;
    for (auto& q : controller().quests()) kinds.push_back(q->questType());
    return kinds;
  }
  // Press and release fall in separate frames, so the routing sees both edges. A tap therefore
  // takes two frames, and 100 taps take 200 frames or 3.125 seconds of game time.
  void Tap() {
    engine::input().PushDown(0.5f, 0.5f);
    Frames(1, kStep);
    engine::input().PushUp();
    Frames(1, kStep);
  }

 private:
  // The Quest sits on a child of the returned root, which carries the animation. Its texts and
  // checkmark are wired here, while the slider and the button are just placed below it for the
  // card to find by itself.
  static engine::GameObject* BuildCard(engine::GameObject* parent) {
    engine::GameObject* root = parent->AddChild("QuestCard");
    root->AddComponent<engine::Animation>();
    engine::GameObject* body = root->AddChild("Quest");
    auto* quest = body->AddComponent<kestrune::quests::Quest>();
    quest->progressText = body->AddChild("Progress")->AddComponent<engine::ui::Text>();
    quest->rewardText = body->AddChild("Reward")->AddComponent<engine::ui::Text>();
    engine::GameObject* check = body->AddChild("Check");
    check->SetActive(false);
    quest->checkmark = check;
    body->AddChild("Bar")->AddComponent<engine::ui::Slider>();
    body->AddChild("Claim")->AddComponent<engine::ui::Button>();
    return root;
  }

  void Build(engine::Scene& scene, const Design& design) {
    // The name must match the controller's questTransform below, as the cards are made from this
    // template.
    world().resources().RegisterTemplate("QuestCard", BuildCard);
    scene.CreateObject("LocationNumber")->AddComponent<kestrune::LocationNumber>()->location = design.location;
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* playArea = canvas->AddChild("PlayArea");
    // Filling the canvas puts the play area under the screen centre, where Tap presses.
    playArea->rect().Stretch();
    playArea->AddComponent<engine::ui::Image>()->color = engine::Color::Clear();
    // Tap and passive income share this one object, so a change to it reaches both.
    auto values = std::make_shared<kestrune::IncomeValuesSO>();
    values->tapIncome = 10.0;
    values->passiveIncome = design.passiveIncome;
    playArea->AddComponent<kestrune::TapIncome>()->values = values;
    canvas->AddChild("EnergyBar")->AddComponent<kestrune::EnergyBar>();
    engine::GameObject* coinCounter = canvas->AddChild("Coins");
    // An assignment evaluates its right side first, so the Text is added to the object before the
    // Counter that refers to it.
    coinCounter->AddComponent<kestrune::Counter>()->text = coinCounter->AddComponent<engine::ui::Text>();
    engine::GameObject* hardCounter = canvas->AddChild("Hard");
    hardCounter->AddComponent<kestrune::HardValueCounter>()->text = hardCounter->AddComponent<engine::ui::Text>();
    engine::GameObject* income = canvas->AddChild("PassiveIncome");
    income->AddChild("Text")->AddComponent<engine::ui::Text>();
    income->AddComponent<kestrune::PassiveIncome>()->values = values;
    canvas->AddChild("Badge")->AddComponent<kestrune::QuestCompleted>();

    auto info = kestrune::quests::LoadQuestInfo(kestrune::DataFolder() / "QuestInfoSO.json");
    auto* controller = scene.CreateObject("QuestsController")->AddComponent<kestrune::quests::QuestsController>();
    controller->questTransform = "QuestCard";
    engine::GameObject* panel = canvas->AddChild("Panel");
    // The panel gets its active state before the controller receives it, so cards created later
    // start out under a panel that is already open or closed.
    panel->SetActive(!design.panelHidden);
    controller->panel = panel;
    controller->questStorage = panel->AddChild("Quests");
    // The controller gets its own copy of the loaded data; if loading fails, the field keeps its
    // default.
    if (info) controller->questInfoSO = std::make_shared<kestrune::quests::QuestInfoSO>(*info.value);
  }
};

}  // namespace quests_test
