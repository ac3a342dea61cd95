/*
 * Builds a complete economy scene in code, so that tests can drive taps, payouts and offline
 * income with exact timing. SetUp prepares pointer routing and a frozen clock. A test then calls
 * Enter, which registers a scene builder, loads the scene and runs one frame. After that the test
 * moves time with Steps, sends touches with Press, Release or Hold, and reads state through
 * accessors that go to the components' static instances. Stored preferences that should affect
 * start-up have to be written before Enter.
 */
#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/LocalTime.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/economy/AFKIncomePopup.h"
#include "game/economy/Counters.h"
#include "game/economy/EnergyBar.h"
#include "game/economy/FlyingValue.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/locations/LocationNumber.h"
#include "game/text/Localization.h"
#include "game/text/LocaliztedText.h"
#include "game/text/TextAsset.h"
#include "tests/common/WorldFixture.h"

namespace economy_test {

// Frames of 1/64 s add up exactly, so payouts and drains land on known frames.
inline constexpr float kStep = 1.0f / 64.0f;
// Frames of kStep in one second: 64 * 1/64 = 1, so a test can write ten seconds as 10 * kSecond.
inline constexpr int kSecond = 64;

// Compares channel by channel with a small tolerance, because blended float colours rarely match
// bit for bit.
inline void ExpectColourNear(engine::Color shown, engine::Color expected) {
  EXPECT_NEAR(shown.r, expected.r, 1e-5f);
  EXPECT_NEAR(shown.g, expected.g, 1e-5f);
  EXPECT_NEAR(shown.b, expected.b, 1e-5f);
  EXPECT_NEAR(shown.a, expected.a, 1e-5f);
}

// The designer values a test scene is built with.
struct Design {
  double tapIncome = 10.0;
  double passiveIncome = 0.0;
  float removeEnergyAmountPerTap = 10.0f;
  kestrune::level_map::Locations location = kestrune::level_map::Locations::House;
};

// A location scene with the economy's components wired the way the real scenes wire them: a full-screen
// play area with tap income, the energy bar, both counters, the passive-income counter with its
// offline popup, and the flying-value spawner. The wall clock is frozen so time away is exact.
class EconomyFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::ui::InstallPointerRouting(world());
    // Time away is measured against this clock, so it moves only when a test advances it.
    engine::services().clock().Freeze(
        engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10, 0, 0)));
  }

  // Builds and enters the scene; the first frame runs every component's first step.
  void Enter(const Design& design = {}, int buildIndex = 2) {
    // One shared values object goes to both the tap income and the passive income, so the two
    // components read the same design.
    auto values = std::make_shared<kestrune::IncomeValuesSO>();
    values->tapIncome = design.tapIncome;
    values->passiveIncome = design.passiveIncome;
    // A build index is registered once, and its builder captures the design and values by copy. A
    // second Enter with the same index therefore reloads the scene with the first design, whatever
    // design is passed. Use another index to get different values.
    if (!world().HasScene(buildIndex)) {
      world().RegisterScene(buildIndex, "Location", [this, design, values](engine::Scene& scene) {
        Build(scene, design, values);
      });
    }
    // Loading again under the same index builds fresh components, which is how tests check that
    // balances are read back from the preferences.
    world().LoadSceneNow(buildIndex);
    Steps(1);
  }

  void Steps(int count) { Frames(count, kStep); }

  // The pointer goes down on the play area; the next frame takes it.
  void Press() { engine::input().PushDown(0.5f, 0.5f); }
  // The release is only queued here, so step a frame afterwards, as Hold does, for it to be taken.
  void Release() { engine::input().PushUp(); }
  // Down, `frames` frames held (the first takes the touch), then up in the frame after.
  void Hold(int frames) {
    Press();
    Steps(frames);
    Release();
    Steps(1);
  }

  // These accessors dereference static instances, so they are valid only once Enter has built the
  // scene. Fetch them again after another Enter instead of keeping a reference, since the
  // components may have been replaced.
  kestrune::Counter& coins() { return *kestrune::Counter::instance(); }
  kestrune::HardValueCounter& hard() { return *kestrune::HardValueCounter::instance(); }
  kestrune::TapIncome& tap() { return *kestrune::TapIncome::Instance(); }
  kestrune::EnergyBar& energy() { return *kestrune::EnergyBar::Instance(); }
  kestrune::PassiveIncome& passive() { return *kestrune::PassiveIncome::instance(); }
  kestrune::AFKIncomePopup& afkPopup() { return *kestrune::PassiveIncome::instance()->afkIncomePopup; }
  engine::ui::Text& passiveText() { return *passive().gameObject().GetComponentInChildren<engine::ui::Text>(true); }

 private:
  // Adds a named child and sets its place and size in canvas units; the offset is relative to the
  // anchor, so {0, 800} lies 800 units above it.
  static engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject* o = parent->AddChild(name);
    o->rect().anchoredPosition = centre;
    o->rect().sizeDelta = size;
    return o;
  }

  static std::shared_ptr<const TextAsset> Table() {
    // The function-local static loads the table on first use, and later scenes in the same test
    // run share it.
    static std::shared_ptr<const TextAsset> table = LoadTextAsset(TORBEK_SOURCE_DIR "/assets/tables/localization.csv");
    return table;
  }

  static void RegisterFlyingValue(engine::World& world) {
    // The template builds the label from scratch for each spawn: an amount text, a message with
    // its localized text, and three icons.
    world.resources().RegisterTemplate("FlyingValue", [](engine::GameObject* parent) {
      engine::GameObject* label = parent ? parent->AddChild("FlyingValue") : nullptr;
      auto* value = label->AddComponent<kestrune::FlyingValue>();
      value->amountText = label->AddChild("Amount")->AddComponent<engine::ui::Text>();
      engine::GameObject* message = label->AddChild("Message");
      message->AddComponent<engine::ui::Text>();
      value->text = message->AddComponent<kestrune::LocaliztedText>();
      // Walks over the addresses of the three icon fields, so each field gets its own new object,
      // switched off to begin with.
      for (auto* icon : {&value->hardValueIcon, &value->softValueIcon, &value->subscribersIcon}) {
        engine::GameObject* o = label->AddChild("Icon");
        o->SetActive(false);
        *icon = o;
      }
      return label;
    });
  }

  void Build(engine::Scene& scene, const Design& design, const std::shared_ptr<kestrune::IncomeValuesSO>& values) {
    // The template belongs to the world's resources and not to the scene, and is registered before
    // the spawner that needs it is created.
    RegisterFlyingValue(world());
    scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    scene.CreateObject("Localization")->AddComponent<kestrune::Localization>()->localizationAsset = Table();
    scene.CreateObject("LocationNumber")->AddComponent<kestrune::LocationNumber>()->location = design.location;
    engine::GameObject* canvas = scene.CreateObject("Canvas");
    auto* canvasComponent = canvas->AddComponent<engine::ui::Canvas>();

    engine::GameObject* playArea = canvas->AddChild("PlayArea");
    // Stretched over the whole canvas, so the touch that Press sends to the middle of the screen
    // lands on it.
    playArea->rect().Stretch();
    playArea->AddComponent<engine::ui::Image>()->color = engine::Color::Clear();
    auto* tapIncome = playArea->AddComponent<kestrune::TapIncome>();
    tapIncome->values = values;
    engine::GameObject* emitter = playArea->AddChild("CoinParticles");
    emitter->rect().sizeDelta = {10, 10};
    auto* particles = emitter->AddComponent<engine::ParticleSystem>();
    // The particles stay still until something plays them, and then last a quarter of a second.
    particles->playOnAwake = false;
    particles->duration = 0.25f;
    tapIncome->_particles = particles;

    engine::GameObject* bar = Child(canvas, "EnergyBar", {0, 800}, {600, 60});
    // The Animation is added before the EnergyBar, so the bar finds it already on its object.
    bar->AddComponent<engine::Animation>();
    auto* energyBar = bar->AddComponent<kestrune::EnergyBar>();
    energyBar->removeEnergyAmountPerTap = design.removeEnergyAmountPerTap;
    energyBar->fillImage = bar->AddChild("Fill")->AddComponent<engine::ui::Image>();
    energyBar->fillGlow = bar->AddChild("Glow")->AddComponent<engine::ui::Image>();

    engine::GameObject* coinCounter = Child(canvas, "Coins", {-300, 900}, {300, 80});
    // In an assignment C++17 evaluates the right side first, so the Text is on the object before
    // the Counter is added. The hard currency counter below relies on the same order.
    coinCounter->AddComponent<kestrune::Counter>()->text = coinCounter->AddComponent<engine::ui::Text>();
    engine::GameObject* hardCounter = Child(canvas, "Hard", {300, 900}, {300, 80});
    hardCounter->AddComponent<kestrune::HardValueCounter>()->text = hardCounter->AddComponent<engine::ui::Text>();

    engine::GameObject* popupObject = Child(canvas, "AFKIncomePopup", {0, 0}, {900, 900});
    auto* group = popupObject->AddComponent<engine::ui::CanvasGroup>();
    // The popup starts closed: transparent, not interactable and with its panel off. It covers the
    // middle of the canvas, so blocksRaycasts has to be off as well for touches to reach the play
    // area beneath.
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
    auto* popup = popupObject->AddComponent<kestrune::AFKIncomePopup>();
    engine::GameObject* panel = popupObject->AddChild("Panel");
    panel->SetActive(false);
    popup->panel = panel;
    popup->amountText = panel->AddChild("Amount")->AddComponent<engine::ui::Text>();
    popup->amountText2x = panel->AddChild("Amount2x")->AddComponent<engine::ui::Text>();
    engine::GameObject* collect = Child(panel, "Collect", {0, -300}, {300, 120});
    collect->AddComponent<engine::ui::Image>();
    popup->collectButton = collect->AddComponent<engine::ui::Button>();

    engine::GameObject* income = Child(canvas, "PassiveIncome", {0, 700}, {400, 80});
    // The label sits on a child object, which is why passiveText() searches the children.
    income->AddChild("Text")->AddComponent<engine::ui::Text>();
    auto* passiveIncome = income->AddComponent<kestrune::PassiveIncome>();
    passiveIncome->values = values;
    passiveIncome->afkIncomePopup = popup;

    auto* spawner = scene.CreateObject("ValueParticleSpawner")->AddComponent<kestrune::ValueParticleSpawner>();
    spawner->canvas = canvasComponent;
  }
};

}  // namespace economy_test
