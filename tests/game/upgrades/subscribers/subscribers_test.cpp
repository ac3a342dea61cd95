/*
 * Drives the subscriber bar, its reward popup and the level map's subscriber display through small
 * hand-built scenes. A test seeds saved preferences first, then Enter() builds the objects, fills
 * in their public fields and runs one frame, so the seeded values are there when the components
 * start. Subscribers are then added by direct calls, while a claim takes a press on the bar's
 * button and another on the popup's. Results are read from the texts, the saved keys, the coin
 * counters, the OnSubscribersFull signal and the recorded level notices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/economy/Counters.h"
#include "game/locations/LocationNumber.h"
#include "game/sdk/Plumix.h"
#include "game/text/Localization.h"
#include "game/text/LocaliztedText.h"
#include "game/text/TextAsset.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "game/upgrades/subscribers/SubscribersPopup.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::SubscribersBar;
using kestrune::SubscribersPopup;
using kestrune::level_map::Locations;

// Records the levels reported as completed; level starts are ignored, and so are completion calls
// with done false.
struct LevelNotices : plumix_sdk::AbstractAnalyticsGame {
  std::vector<int> completed;
  void NotifyLevelStart(int, const plumix_sdk::EventData*) override {}
  void NotifyLevelCompleted(int level, bool done, const plumix_sdk::EventData*) override {
    if (done) completed.push_back(level);
  }
};

class SubscribersTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::ui::InstallPointerRouting(world());
    // Registered before Enter() builds the bar, because a full unclaimed bar reports its level
    // while the scene starts.
    notices_ = std::make_shared<LevelNotices>();
    plumix_sdk::Plumix::GetAnalyticsManager().analyticsGameService().AddAnalyticsGame(notices_);
  }
  // The bar's count is seeded as text under this key. The bar also writes it as a number under
  // "subscribersSave", which is the key the level map test seeds.
  void SetCount(int count) { engine::services().prefs().SetString("subscribersAmount", std::to_string(count)); }

  // Call it after seeding the preferences, and again after each ResetWorld(): it overwrites bar_
  // and popup_, which do not own what they point at.
  void Enter(Locations location = Locations::House) {
    {
      engine::World::Construction scope(world());
      // The static local means the table is read on the first Enter() of the process and shared by
      // later scenes.
      static std::shared_ptr<const TextAsset> table =
          LoadTextAsset(TORBEK_SOURCE_DIR "/assets/tables/localization.csv");
      scene().CreateObject("Localization")->AddComponent<kestrune::Localization>()->localizationAsset = table;
      scene().CreateObject("LocationNumber")->AddComponent<kestrune::LocationNumber>()->location = location;
      engine::GameObject* canvas = scene().CreateObject("Canvas");
      canvas->AddComponent<engine::ui::Canvas>();
      canvas->AddChild("Coins")->AddComponent<kestrune::Counter>();
      canvas->AddChild("Hard")->AddComponent<kestrune::HardValueCounter>();

      engine::GameObject* bar = canvas->AddChild("SubscribersBar");
      bar->rect().sizeDelta = {600, 80};
      bar_ = bar->AddComponent<SubscribersBar>();
      bar_->textSubscribersAmount = bar->AddChild("Text")->AddComponent<engine::ui::Text>();
      bar_->fillImage = bar->AddChild("Fill")->AddComponent<engine::ui::Image>();
      engine::GameObject* tap = bar->AddChild("Button");
      tap->rect().Stretch();
      tap->AddComponent<engine::ui::Image>();
      tap->AddComponent<engine::ui::Button>();

      engine::GameObject* root = canvas->AddChild("SubscribersPopup");
      root->rect().Stretch();
      auto* group = root->AddComponent<engine::ui::CanvasGroup>();
      // The popup starts closed. Its root covers the whole canvas, so with blocksRaycasts left on
      // it would lie over the bar's button even while transparent.
      group->alpha = 0.0f;
      group->interactable = group->blocksRaycasts = false;
      popup_ = root->AddComponent<SubscribersPopup>();
      engine::GameObject* description = root->AddChild("Description");
      description->AddComponent<engine::ui::Text>();
      popup_->subscribersText = description->AddComponent<kestrune::LocaliztedText>();
      popup_->softValueText = root->AddChild("Soft")->AddComponent<engine::ui::Text>();
      popup_->hardValueText = root->AddChild("Hard")->AddComponent<engine::ui::Text>();
      engine::GameObject* get = root->AddChild("Get");
      get->rect().sizeDelta = {300, 120};
      get->AddComponent<engine::ui::Image>();
      popup_->getButton = get->AddComponent<engine::ui::Button>();
    }
    Frames(1);
  }
  engine::ui::Button& BarButton() { return *bar_->gameObject().Find("Button")->GetComponent<engine::ui::Button>(); }
  // The fallback tells a key that was never written from one that holds an empty text.
  std::string Pref(const std::string& key) { return engine::services().prefs().GetString(key, "<absent>"); }

  std::shared_ptr<LevelNotices> notices_;
  SubscribersBar* bar_ = nullptr;
  SubscribersPopup* popup_ = nullptr;
};

// The count runs 9900, 9950, 10100, 10105 against a goal of 10000: the first gain is silent and
// the next two each announce. After the claim it goes to 10110 and the number of announcements
// stays at two.
TEST_F(SubscribersTest, TheFullBarAnnouncesEveryGainUntilTheRewardIsClaimed) {
  SetCount(9900);
  Enter();
  int full = 0;
  engine::ScopedConnection c = SubscribersBar::OnSubscribersFull.Connect([&] { ++full; });
  EXPECT_FALSE(BarButton().interactable) << "nothing to claim yet";
  bar_->AddSubscriber(50);
  EXPECT_EQ(full, 0);
  bar_->AddSubscriber(150);
  EXPECT_EQ(full, 1);
  EXPECT_EQ(bar_->textSubscribersAmount->text, "10100/10000");
  // A lower bound is enough here, since the count has passed the goal: 10100/10000 gives 1.01 if
  // the fill is not capped and 1 if it is.
  EXPECT_GE(bar_->fillImage->fillAmount, 1.0f);
  EXPECT_TRUE(BarButton().interactable);
  EXPECT_EQ(Pref("subscribersAmount"), "10100");
  EXPECT_EQ(engine::services().prefs().GetInt("subscribersSave"), 10100);
  bar_->AddSubscriber(5);
  EXPECT_EQ(full, 2);
  EXPECT_TRUE(notices_->completed.empty()) << "reaching the goal in play sends no level notice";

  // The claim steps are asserted, because the expectations after them mean nothing unless the
  // reward was really collected.
  ASSERT_TRUE(engine::ui::Press(BarButton()).ok);
  ASSERT_TRUE(popup_->IsOpen());
  ASSERT_TRUE(engine::ui::Press(*popup_->getButton).ok);
  bar_->AddSubscriber(5);
  EXPECT_EQ(full, 2);
  EXPECT_FALSE(BarButton().interactable);
}

TEST_F(SubscribersTest, ClaimingTheFirstLocationPays500CoinsAnd120HardCurrencyOnce) {
  SetCount(10000);
  Enter();
  ASSERT_TRUE(engine::ui::Press(BarButton()).ok);
  EXPECT_TRUE(popup_->IsOpen());
  EXPECT_EQ(popup_->softValueText->text, "+500.0");
  EXPECT_EQ(popup_->hardValueText->text, "+120");
  EXPECT_EQ(popup_->subscribersText->shownText(), "Your channel reached 10000 subscribers!");

  ASSERT_TRUE(engine::ui::Press(*popup_->getButton).ok);
  EXPECT_FLOAT_EQ(kestrune::Counter::instance()->CoinsAmount(), 500.0f);
  EXPECT_EQ(kestrune::HardValueCounter::instance()->CoinsAmount(), kestrune::HardValueCounter::kStartingAmount + 120);
  EXPECT_EQ(Pref("rewardForSubscribersClaimedHouse"), "true");
  EXPECT_FALSE(popup_->IsOpen());
  EXPECT_FALSE(engine::ui::Press(BarButton()).ok) << "claimed once";
}

// Every location number, not only the first: its goal fills the bar from the shared count, the
// goal is announced, and the claim pays that number's coins once and marks that location only.
TEST_F(SubscribersTest, EveryLocationNumberHasItsGoalRewardAndClaim) {
  struct Case {
    Locations location;
    int number;
    int before;  // the channel's count on entering
    const char* entered;
    const char* reached;
    double reward;
  } cases[] = {
      {Locations::House, 1, 9000, "9000/10000", "10000/10000", 500.0},
      {Locations::Forest, 2, 10100, "10100/25000", "25000/25000", 20000.0},
      {Locations::Minecraft, 3, 25200, "25200/50000", "50000/50000", 500000.0},
      {Locations::Gym, 4, 50300, "50300/100000", "100000/100000", 10000000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const std::string name = kestrune::hc_kestrune_core::EnumName(c.location);
    ResetWorld();
    // Clearing comes before seeding. Without it the claim flag of the previous location would stay
    // "true" and fail the check on the other locations further down.
    engine::services().prefs().DeleteAll();
    SetCount(c.before);
    engine::services().prefs().SetString(name + "_number", std::to_string(c.number));
    Enter(c.location);
    int full = 0;
    engine::ScopedConnection counting = SubscribersBar::OnSubscribersFull.Connect([&] { ++full; });
    EXPECT_EQ(bar_->textSubscribersAmount->text, c.entered);
    // Location numbers start at 1 and kGoals at 0: Minecraft as number 3 reads kGoals[2], which is
    // 50000.
    EXPECT_EQ(bar_->MaxSubscribersAmount(), SubscribersBar::kGoals[static_cast<std::size_t>(c.number - 1)]);
    EXPECT_FALSE(BarButton().interactable);

    int goal = bar_->MaxSubscribersAmount();
    // For House this adds 10000 - 9000 - 1 = 999 and stops at 9999, so the single subscriber added
    // next is what crosses the edge.
    bar_->AddSubscriber(goal - c.before - 1);
    EXPECT_EQ(full, 0) << "one short of the goal";
    bar_->AddSubscriber(1);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(bar_->textSubscribersAmount->text, c.reached);
    EXPECT_FLOAT_EQ(bar_->fillImage->fillAmount, 1.0f);
    EXPECT_TRUE(BarButton().interactable);

    // Balances are taken before the claim and compared as differences, because the hard currency
    // does not start at zero.
    double coins = kestrune::Counter::instance()->CoinsAmount();
    int hard = kestrune::HardValueCounter::instance()->CoinsAmount();
    ASSERT_TRUE(engine::ui::Press(BarButton()).ok);
    ASSERT_TRUE(popup_->IsOpen());
    EXPECT_EQ(popup_->subscribersText->shownText(), "Your channel reached " + std::to_string(goal) + " subscribers!");
    ASSERT_TRUE(engine::ui::Press(*popup_->getButton).ok);
    EXPECT_DOUBLE_EQ(kestrune::Counter::instance()->CoinsAmount() - coins, c.reward);
    EXPECT_EQ(kestrune::HardValueCounter::instance()->CoinsAmount() - hard, 120);
    EXPECT_EQ(Pref("rewardForSubscribersClaimed" + name), "true");
    for (Locations other : {Locations::House, Locations::Forest, Locations::Gym, Locations::Minecraft}) {
      if (other == c.location) continue;
      EXPECT_NE(Pref("rewardForSubscribersClaimed" + kestrune::hc_kestrune_core::EnumName(other)), "true");
    }
    EXPECT_FALSE(engine::ui::Press(BarButton()).ok) << "claimed once";
    bar_->AddSubscriber(10);
    EXPECT_EQ(full, 1) << "a claimed goal is not announced again";
  }
}

// Preferences are kept across ResetWorld(), so the second Enter() finds the 12000 still unclaimed
// and the recorded list grows from {1} to {1, 1}.
TEST_F(SubscribersTest, AStartWithAFullUnclaimedBarSendsTheLevelNoticeAgain) {
  SetCount(12000);
  Enter();
  EXPECT_EQ(notices_->completed, std::vector<int>{1});
  EXPECT_TRUE(BarButton().interactable);
  ResetWorld();
  Enter();
  EXPECT_EQ(notices_->completed, (std::vector<int>{1, 1}));

  // Writing the claim flag by hand skips the popup. With it set, the third start adds no notice
  // and the list stays at two.
  engine::services().prefs().SetString("rewardForSubscribersClaimedHouse", "true");
  ResetWorld();
  Enter();
  EXPECT_EQ(notices_->completed.size(), 2u);
  EXPECT_FALSE(BarButton().interactable);
}

// The text drops the part below a thousand while the fill uses the exact count: 24999 shows as
// 24K, yet fills 0.99996 of the bar.
TEST_F(SubscribersTest, TheLevelMapShowsThousands) {
  struct Case {
    int saved;  // -1: never written
    const char* text;
    float fill;
  } cases[] = {{-1, "0K/25K", 0.0f}, {12500, "12K/25K", 0.5f}, {24999, "24K/25K", 24999.0f / 25000.0f}};
  for (const Case& c : cases) {
    ResetWorld();
    engine::services().prefs().DeleteAll();
    // For -1 the key stays missing, which must read as a count of zero.
    if (c.saved >= 0) engine::services().prefs().SetInt("subscribersSave", c.saved);
    kestrune::SubcribersMap* map = nullptr;
    {
      engine::World::Construction scope(world());
      engine::GameObject* root = scene().CreateObject("Map");
      root->AddComponent<engine::ui::Canvas>();
      engine::GameObject* bar = root->AddChild("SubscribersMap");
      map = bar->AddComponent<kestrune::SubcribersMap>();
      map->bar = bar->AddComponent<engine::ui::Image>();
      bar->AddChild("Text")->AddComponent<engine::ui::Text>();
    }
    Frames(1);
    EXPECT_EQ(map->gameObject().Find("Text")->GetComponent<engine::ui::Text>()->text, c.text);
    EXPECT_FLOAT_EQ(map->bar->fillAmount, c.fill);
  }
}

}  // namespace
