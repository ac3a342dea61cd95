/*
 * Runs the upgrade screens in a simulated game world: the three panels, the bar that opens them,
 * the buy amount switch, the lock cover, the buy button and the stage message. Parts of the game
 * talk through static events, so most tests raise an event or call a method directly and then read
 * the state of the objects, without drawing or touching anything. Two fixtures build the scenes.
 * UpgradePanelsTest sets up the ad network as well, because closing or changing panels can bring
 * an interstitial, while DisabledBuyButtonTest sends a real press through pointer routing. Where a
 * clip, fade or ad needs time, the test moves the game clock on by hand.
 */
#include "game/upgrades/UpgradePanels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsSettings.h"
#include "game/economy/FlyingValue.h"
#include "game/flow/popups/ClosePopupButton.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/text/Localization.h"
#include "game/text/LocaliztedText.h"
#include "game/upgrades/UpgradeMessage.h"
#include "services/ads/Mediation.h"
#include "tests/game/upgrades/UpgradesFixture.h"

namespace {

using kestrune::PopupTypes;
using kestrune::UpgradeObjectType;
using kestrune::upgrade_object::UpgradeButtons;
using kestrune::upgrade_object::UpgradePopups;
using upgrades_test::EntryDef;
using upgrades_test::Prices;
using upgrades_test::UpgradeController;

// Adds a child as large as its parent whose canvas group starts invisible and lets touches
// through, so a panel built on it begins closed and cannot cover what lies below it.
engine::GameObject* PopupObject(engine::GameObject* parent, const char* name) {
  engine::GameObject* object = parent->AddChild(name);
  object->rect().Stretch();
  auto* group = object->AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0.0f;
  group->interactable = group->blocksRaycasts = false;
  return object;
}

class UpgradePanelsTest : public upgrades_test::UpgradesFixture {
 protected:
  // The ad settings and the network have to be in place before EnterPanels creates the AdsManager,
  // so they are installed here, ahead of any scene.
  void SetUp() override {
    UpgradesFixture::SetUp();
    kestrune::ads::AdsSettings settings;
    settings.sdkKey = std::string(80, 'k') + "_K9k_9";
    settings.interAd = "0123456789abcdef";
    settings.rewardedAd = "fedcba9876543210";
    settings.bannerAd = "00112233aabbccdd";
    kestrune::ads::InstallAdsSettings(settings);
    kestrune::ads::InstallAnalyticsSettings({});
    ads_mediation::NetworkSettings network;
    // Starting and loading take 0.25 + 0.25 = 0.5 s of game time, which fits into the 2 s that
    // EnterPanels runs. An interstitial lasts 1 s, so a test that runs 2 s after asking for one
    // sees it displayed.
    network.initializeSeconds = 0.25f;
    network.loadSeconds = 0.25f;
    network.interstitialSeconds = 1.0f;
    ads_mediation::mediation().Configure(network);
    // The handler writes to this fixture, so the connection is a member. It is declared last and
    // therefore destroyed first, while the counter still exists.
    shown_ = ads_mediation::mediation().Interstitial.OnAdDisplayedEvent.Connect(
        [this](const std::string&, const ads_mediation::AdInfo&) { ++interstitials_; });
  }

  // Three panels, the bar of their buttons, the canvas blur, an ad manager and one entry per panel.
  void EnterPanels(float coins = 0.0f) {
    SetCoins(coins);
    Enter([this] {
      engine::GameObject* blur = root()->AddChild("Blur");
      root()->AddComponent<kestrune::MainCanvasController>()->blur = blur;
      scene().CreateObject("AdsManager")->AddComponent<kestrune::ads::AdsManager>()->adsTimerOffset = 1.0f;
      popups_ = scene().CreateObject("UpgradePopups")->AddComponent<UpgradePopups>();
      const char* names[] = {"HomePopup", "CameraPopup", "ClothesPopup"};
      UpgradeObjectType kinds[] = {UpgradeObjectType::Home, UpgradeObjectType::Camera, UpgradeObjectType::Charisma};
      // One index ties everything of a panel together: its object name, its entry's kind, its slot
      // in panels_ and, by the cast, the popup type of its close button. Reordering one of the
      // arrays alone would pair a panel with the wrong entry; slot 2, for example, joins
      // ClothesPopup with the Charisma kind.
      for (int i = 0; i < 3; ++i) {
        engine::GameObject* object = PopupObject(root(), names[i]);
        panels_[i] = object->AddComponent<kestrune::UpgradePopup>();
        EntryDef def;
        def.type = kinds[i];
        def.cost = Prices({10, 20, 40, 80, 160});
        entries_[i] = AddEntry(def, object);
        engine::GameObject* close = object->AddChild("CloseButton");
        close->AddComponent<engine::ui::Button>();
        close->AddComponent<kestrune::ClosePopupButton>()->popupType = static_cast<PopupTypes>(i);
      }
      // The slots follow the order of the names above, and OpenPanels reports them in the same
      // order.
      popups_->homeUpgradePopup = panels_[0];
      popups_->cameraUpgradePopup = panels_[1];
      popups_->clothesUpgradePopup = panels_[2];
    });
    // A finger rests in a corner, so no ad comes for lack of touches; the ad network starts and
    // loads, and the pause after the start runs out.
    engine::input().PushDown(0.02f, 0.02f);
    Run(2.0);
  }
  // Gives one digit per panel in the order home, camera, clothes, so "010" means that only the
  // camera panel is open. Comparing the whole string also catches a panel that stayed open by
  // mistake. It needs EnterPanels first, since the panel pointers are null until then.
  std::string OpenPanels() {
    std::string open;
    for (auto* panel : panels_) open += panel->IsOpen() ? "1" : "0";
    return open;
  }

  // Filled by EnterPanels. Tests that build their own scene through Enter leave these null and
  // must not read them.
  UpgradePopups* popups_ = nullptr;
  kestrune::UpgradePopup* panels_[3] = {};
  UpgradeController* entries_[3] = {};
  int interstitials_ = 0;
  engine::ScopedConnection shown_;
};

// Opens panels by both routes, the bar's button event and a requirement's OnShowPopup, and checks
// that each opening closes the panel before it. The second half shows that the interstitial
// depends on purchases and not on the number of panel changes.
TEST_F(UpgradePanelsTest, OnePanelIsOpenAtATimeAndPurchasesEarnOneInterstitial) {
  EnterPanels();
  UpgradeButtons::OnButtonPressed.Raise(PopupTypes::HomePopup);
  EXPECT_EQ(OpenPanels(), "100");
  UpgradeButtons::OnButtonPressed.Raise(PopupTypes::CameraPopup);
  EXPECT_EQ(OpenPanels(), "010");
  kestrune::upgrade_object::Requirement::OnShowPopup.Raise(PopupTypes::ClothesPopup);
  EXPECT_EQ(OpenPanels(), "001");
  UpgradeButtons::OnButtonPressed.Raise(PopupTypes::ShopPopup);
  EXPECT_EQ(OpenPanels(), "001") << "other popups change no panel";
  // The ad is loaded by now and three panels have been opened, so a wrongly triggered interstitial
  // would have time to display here.
  Run(1.0);
  EXPECT_EQ(interstitials_, 0) << "no purchase, no interstitial";

  // Three claims in a row still earn a single interstitial: they set a flag that the next panel
  // opening uses up, and they are not counted.
  for (int i = 0; i < 3; ++i) UpgradeController::OnLevelClaimed.Raise(UpgradeObjectType::Camera);
  EXPECT_TRUE(popups_->interstitialCanBeShowed());
  UpgradeButtons::OnButtonPressed.Raise(PopupTypes::HomePopup);
  Run(2.0);
  EXPECT_EQ(interstitials_, 1);
  EXPECT_FALSE(popups_->interstitialCanBeShowed()) << "the next panel waits for the next purchase";
}

// The close event carries QuestPopup, which is none of the three panels, to show that the type
// does not matter: any close button shuts whatever is open. OnAllPopupsClosed is the event that
// starts the queued picture changes, so it must come once per close and not once per panel.
TEST_F(UpgradePanelsTest, AnyCloseButtonClosesThePanelsAndStartsThePictureChanges) {
  EnterPanels();
  int closed = 0;
  engine::ScopedConnection c = UpgradePopups::OnAllPopupsClosed.Connect([&] { ++closed; });
  UpgradeButtons::OnButtonPressed.Raise(PopupTypes::CameraPopup);
  // The blur is switched on by hand so that the last check has something to see cleared.
  kestrune::MainCanvasController::instance()->BlurOn();
  kestrune::ClosePopupButton::OnCloseButtonPressed.Raise(PopupTypes::QuestPopup);
  EXPECT_EQ(OpenPanels(), "000");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(kestrune::MainCanvasController::instance()->isBlurOn());
}

// With 75 coins and prices 10, 20, 40 and 80, the most that can be bought is three levels: 10 + 20
// + 40 = 70, while the fourth would bring the sum to 150. Both entries show 70, because each one
// reckons with the full 75 coins and they do not share them out.
TEST_F(UpgradePanelsTest, TheBuyAmountSwitchTurnsEveryEntryOfItsPanelToMaxAndBack) {
  SetCoins(75);
  kestrune::upgrade_object::x1Max* toggle = nullptr;
  std::vector<UpgradeController*> entries;
  Enter([&] {
    engine::GameObject* content = root()->AddChild("Content");
    for (UpgradeObjectType type : {UpgradeObjectType::Camera, UpgradeObjectType::Light}) {
      EntryDef def;
      def.type = type;
      def.cost = Prices({10, 20, 40, 80});
      entries.push_back(AddEntry(def, content));
    }
    engine::GameObject* object = root()->AddChild("BuyAmount");
    object->AddComponent<engine::ui::Button>();
    toggle = object->AddComponent<kestrune::upgrade_object::x1Max>();
    // The switch reaches the entries through this object, which is the parent of both.
    toggle->viewPort = content;
    toggle->on = object->AddChild("On");
    toggle->off = object->AddChild("Off");
  });
  EXPECT_FALSE(toggle->on->activeSelf());
  EXPECT_TRUE(toggle->off->activeSelf());
  toggle->Switch();
  EXPECT_TRUE(toggle->on->activeSelf());
  for (UpgradeController* entry : entries) {
    EXPECT_TRUE(entry->isMax());
    EXPECT_FLOAT_EQ(entry->cost(), 70.0f);
  }
  toggle->Switch();
  // Back in single mode the cost is that of the next level alone, 10.
  for (UpgradeController* entry : entries) EXPECT_FLOAT_EQ(entry->cost(), 10.0f);
}

// Covers the way from a click to the panel event and the blur, then the sliding of the bar. The
// bar counts as open from the start, so the first ShowButtons call plays "Close" and the second
// plays "Open".
TEST_F(UpgradePanelsTest, TheBarOpensPanelsWithTheBlurAndSlidesAway) {
  UpgradeButtons* bar = nullptr;
  Enter([&] {
    engine::GameObject* blur = root()->AddChild("Blur");
    root()->AddComponent<kestrune::MainCanvasController>()->blur = blur;
    engine::GameObject* object = root()->AddChild("UpgradeButtons");
    auto* animation = object->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip("Close", 0.25f));
    animation->AddClip(engine::AnimationClip("Open", 0.25f));
    bar = object->AddComponent<UpgradeButtons>();
    bar->cameraButton = object->AddChild("Camera")->AddComponent<engine::ui::Button>();
  });
  std::vector<PopupTypes> pressed;
  engine::ScopedConnection c = UpgradeButtons::OnButtonPressed.Connect([&](PopupTypes t) { pressed.push_back(t); });
  bar->cameraButton->onClick.Raise();
  EXPECT_EQ(pressed, std::vector<PopupTypes>{PopupTypes::CameraPopup});
  EXPECT_TRUE(kestrune::MainCanvasController::instance()->isBlurOn());

  auto* animation = bar->gameObject().GetComponent<engine::Animation>();
  bar->ShowButtons();
  EXPECT_EQ(animation->playingClip(), "Close");
  EXPECT_FALSE(bar->isOpen);
  // No frame runs between the two calls, so the second one replaces a clip that is still playing;
  // the bar does not wait for the first slide to end.
  bar->ShowButtons();
  EXPECT_EQ(animation->playingClip(), "Open");
  EXPECT_TRUE(bar->isOpen);
}

// A press that the router carries to the buy button at the middle of the screen.
class DisabledBuyButtonTest : public upgrades_test::UpgradesFixture {
 protected:
  // Sets the coins and registers the label template before the scene is entered, so both are ready
  // when the spawner and the entry come to life. The template builds the parts that Tap reads
  // later: a FlyingValue whose text is a localized label.
  UpgradeController* EnterWithSpawner(EntryDef def, float coins) {
    SetCoins(coins);
    UpgradeController* entry = nullptr;
    world().resources().RegisterTemplate("FlyingValue", [](engine::GameObject* parent) {
      engine::GameObject* label = parent->AddChild("FlyingValue");
      auto* value = label->AddComponent<kestrune::FlyingValue>();
      value->amountText = label->AddChild("Amount")->AddComponent<engine::ui::Text>();
      engine::GameObject* message = label->AddChild("Message");
      message->AddComponent<engine::ui::Text>();
      value->text = message->AddComponent<kestrune::LocaliztedText>();
      return label;
    });
    Enter([&] {
      root()->AddChild("Spawner")->AddComponent<kestrune::ValueParticleSpawner>()->canvas =
          root()->GetComponent<engine::ui::Canvas>();
      entry = AddEntry(def);
    });
    return entry;
  }
  // Presses and releases in the middle of the screen with a frame after each, so the router sees
  // the press and the release in separate frames. Returns the message of the label that appeared,
  // or None when there is none, which is how the test recognises a press that bought something.
  kestrune::LocalizationTextID Tap() {
    engine::input().PushDown(0.5f, 0.5f);
    Frames(1);
    engine::input().PushUp();
    Frames(1);
    auto* value = scene().FindObjectOfType<kestrune::FlyingValue>();
    return value ? value->text->ID : kestrune::LocalizationTextID::None;
  }
};

TEST_F(DisabledBuyButtonTest, ADisabledBuyButtonSaysWhy) {
  // The level limit is checked before the money: with limit 0, even 1000 coins give the max level
  // message. Under a limit of 5, 5 coins are too few for the first price and 50 are enough.
  struct Case {
    int limit;
    float coins;
    kestrune::LocalizationTextID message;
  } cases[] = {
      {0, 1000, kestrune::LocalizationTextID::equipment_maxLevel},
      {5, 5, kestrune::LocalizationTextID::equipment_needMoneyText},
      {5, 50, kestrune::LocalizationTextID::None},  // a button that can be pressed buys instead
  };
  for (const Case& c : cases) {
    // Each case needs a world without the label, level and coins of the case before. Routing is
    // tied to a world, so it is installed again after the reset.
    ResetWorld();
    engine::services().Reset();
    engine::ui::InstallPointerRouting(world());
    EntryDef def;
    def.info = upgrades_test::Limits(c.limit);
    UpgradeController* entry = EnterWithSpawner(def, c.coins);
    EXPECT_EQ(Tap(), c.message) << c.coins;
    // A press that brings a message must leave the level at 0; only the last case reaches 1.
    EXPECT_EQ(entry->level(), c.message == kestrune::LocalizationTextID::None ? 1 : 0);
  }
}

// The cover remembers whether it is locked and starts unlocked, so only a call that changes this
// state plays a clip.
TEST_F(UpgradePanelsTest, TheLockCoverPlaysOnlyOnChanges) {
  Enter();
  engine::GameObject* object = root()->AddChild("Lock");
  auto* animation = object->AddComponent<engine::Animation>();
  animation->AddClip(engine::AnimationClip("Locked", 0.25f));
  animation->AddClip(engine::AnimationClip("Unlocked", 0.25f));
  auto* cover = object->AddComponent<kestrune::Block>();
  cover->Unlock();
  EXPECT_FALSE(animation->isPlaying()) << "an open cover does not open again";
  cover->Lock();
  EXPECT_EQ(animation->playingClip(), "Locked");
  // Lets the 0.25 s clip end. Otherwise the check after the second Lock could not tell a replay
  // from the first clip still running.
  Run(0.5);
  cover->Lock();
  EXPECT_FALSE(animation->isPlaying());
  cover->Unlock();
  EXPECT_EQ(animation->playingClip(), "Unlocked");
}

TEST_F(UpgradePanelsTest, TheStageMessageNamesTheUpgradedObject) {
  kestrune::UpgradeMessage* message = nullptr;
  Enter([&] {
    // The real table from the assets is loaded, so the expected English text below has to change
    // together with it.
    static std::shared_ptr<const TextAsset> table = LoadTextAsset(TORBEK_SOURCE_DIR "/assets/tables/localization.csv");
    scene().CreateObject("Localization")->AddComponent<kestrune::Localization>()->localizationAsset = table;
    engine::GameObject* object = root()->AddChild("UpgradeMessage");
    object->AddComponent<engine::Animation>()->AddClip(engine::AnimationClip("ShowUpgrade", 1.0f));
    engine::GameObject* text = object->AddChild("Text");
    text->AddComponent<engine::ui::Text>();
    text->AddComponent<kestrune::LocaliztedText>();
    message = object->AddComponent<kestrune::UpgradeMessage>();
  });
  auto shown = [&] { return message->gameObject().Find("Text")->GetComponent<kestrune::LocaliztedText>()->shownText(); };
  UpgradeController::OnUpgradeComplete.Raise(UpgradeObjectType::Camera);
  EXPECT_EQ(shown(), "Camera upgraded!");
  EXPECT_EQ(message->gameObject().GetComponent<engine::Animation>()->playingClip(), "ShowUpgrade");
  message->ShowMessage(UpgradeObjectType::Environment);
  EXPECT_EQ(message->ID, kestrune::LocalizationTextID::equipment_Home_camera) << "the last name stays";
  // The value 40 lies outside the known kinds. It is reported in the log as an error, and the text
  // on screen stays as it was.
  message->ShowMessage(static_cast<UpgradeObjectType>(40));
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "Parameter 'type'"));
  EXPECT_EQ(shown(), "Camera upgraded!");
}

}  // namespace
