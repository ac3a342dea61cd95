/*
 * Plays the shop's rewards through the running House scene, from the tap on a bubble to the coins
 * or gems on the counters. A raised tap event opens the offer, its watch button arms the ad
 * listener, the mediation's event pays out, and a notice then shows the amount. The tests read the
 * balance at each stage, which pins down when the payment happens. The last test covers the step
 * before that, where the controller picks a ready source on a timer.
 */
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/ads/AdsListener.h"
#include "game/boosters/Booster.h"
#include "game/economy/EconomyText.h"
#include "game/economy/PassiveIncome.h"
#include "game/dialogs/DialogManager.h"
#include "game/shop/RVPopupReward.h"
#include "game/shop/Reward.h"
#include "game/shop/RewardController.h"
#include "game/shop/RewardFlyingPopup.h"
#include "game/shop/RewardPopup.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "services/ads/Mediation.h"
#include "tests/scenes/shop/ShopSceneFixture.h"

namespace shop_test {
namespace {

using kestrune::BoostType;
using kestrune::RewardType;

class RewardsTest : public ShopSceneFixture {
 protected:
  // Looked up by path on each call, because Restart destroys the world and a reference taken
  // before it would dangle.
  kestrune::RewardPopup& Offer() { return *Object("Canvas/Popups/RewardPopup")->GetComponent<kestrune::RewardPopup>(); }
  kestrune::RVPopupReward& Notice() {
    return *Object("Canvas/Popups/RVPopupReward")->GetComponent<kestrune::RVPopupReward>();
  }
  kestrune::RewardController& Controller() { return *kestrune::RewardController::instance(); }
  double Coins() { return kestrune::Counter::instance()->CoinsAmount(); }

  // The offer's ad plays to its end: the network pays the listener the offer armed.
  void WatchTheAd() {
    Press("Canvas/Popups/RewardPopup/Panel/WatchButton");
    // The pay-out is raised by hand, so it falls at a known moment after the press. Raised before
    // the press, it would find no offer waiting for it.
    ads_mediation::mediation().Rewarded.OnAdReceivedRewardEvent.Raise("ad", {"reward", 1}, {});
    Frames(1, kStep);
  }
  // A booster offer of the type, hidden as the booster menu keeps them until it brings one.
  kestrune::Booster& HiddenBooster(BoostType type) {
    // The true argument includes inactive objects, which a hidden booster needs. A booster is
    // built here only when the scene holds none of this type.
    for (auto* b : scene().FindObjectsOfType<kestrune::Booster>(true)) {
      if (b->type == type) return *b;
    }
    engine::GameObject* object = Object("Canvas/Hud")->AddChild("TestBooster");
    // Switched off before its components are added, so the booster is hidden from the start.
    object->SetActive(false);
    object->AddComponent<engine::ui::Button>();
    auto* booster = object->AddComponent<kestrune::Booster>();
    booster->type = type;
    booster->boostInfo = {type, 15, 120.0f, 300.0f, 3};
    return *booster;
  }
};

TEST_F(RewardsTest, AnAdRewardIsPaidAtThePayOutOnceAndSurvivesAKillWithTheNoticeOpen) {
  Enter();
  int before = Gems();
  kestrune::RewardFlyingPopup::OnRewardTapped.Raise(RewardType::HardValue);
  ASSERT_TRUE(Offer().IsOpen());
  WatchTheAd();
  // 10 plus 5 for the first location makes 15, the number the notice shows as +15. The balance is
  // read while the notice is still open, which shows that payment does not wait for the collect
  // button.
  EXPECT_EQ(Gems(), before + 10 + 1 * 5) << "paid when the ad pays out, in the first location";
  EXPECT_FALSE(Offer().IsOpen());
  ASSERT_TRUE(Notice().IsOpen());
  EXPECT_EQ(TextAt("Canvas/Popups/RVPopupReward/Panel/Amount"), "+15");

  // A second pay-out for the same offer (a late callback) pays nothing.
  Offer().AdsWatched();
  EXPECT_EQ(Gems(), before + 15);

  Restart();  // killed with the notice open
  EXPECT_EQ(Gems(), before + 15);
  // The notice is filled by hand after the restart, so its collect button can be pressed with no
  // offer behind it. ClosePopup then closes it a second time.
  Notice().Init(RewardType::HardValue, 15.0);
  Press("Canvas/Popups/RVPopupReward/Panel/CollectButton");
  Notice().ClosePopup();
  EXPECT_EQ(Gems(), before + 15) << "closing the notice, once or twice, pays nothing";
}

TEST_F(RewardsTest, CoinRewardsUseTheCoinFormatAndTheImprovements) {
  Enter();
  kestrune::PassiveIncome& passive = *kestrune::PassiveIncome::instance();
  double perSecond = passive.IncomeInSec();
  // The amounts below are multiples of this rate, so with a rate of zero they would match even if
  // nothing were paid.
  ASSERT_GT(perSecond, 0.0);
  // The levels act as percentages: 10 gives the factor 1.10 on ad rewards and 50 the factor 1.5 on
  // gifts. They differ so that a mix-up of the two improvements shows in the sums.
  kestrune::HardValueUpgrades::OnLevelUpgraded.Raise(kestrune::HardValueImprovementsType::IncreaseSoftValueFromRewards, 10);
  kestrune::HardValueUpgrades::OnLevelUpgraded.Raise(kestrune::HardValueImprovementsType::IncreaseSoftValueGifts, 50);

  double before = Coins();
  kestrune::RewardFlyingPopup::OnRewardTapped.Raise(RewardType::SoftValue);
  WatchTheAd();
  // An ad reward is worth 300 seconds of passive income. At 2 coins a second that is 600, or 660
  // with the improvement.
  double paid = perSecond * 300.0 * 1.10;
  EXPECT_NEAR(Coins(), before + paid, 1e-6);
  EXPECT_EQ(TextAt("Canvas/Popups/RVPopupReward/Panel/Amount"), "+" + kestrune::CoinText(paid));
  EXPECT_EQ(TextAt("Canvas/Popups/RVPopupReward/Panel/Amount").find(".0."), std::string::npos);
  Notice().ClosePopup();

  // A coin gift pays two minutes of passive income at once, raised by its own improvement.
  Controller().SpawnFlyingPopup(RewardType::SoftValueGift);
  Frames(1, kStep);
  // Read again, because the ad reward above has already changed the balance.
  before = Coins();
  Press("Canvas/Hud/Rewards/RewardFlyingPopup");
  EXPECT_NEAR(Coins(), before + perSecond * 120.0 * 1.5, 1e-6);
  EXPECT_FALSE(Offer().IsOpen()) << "a gift needs no ad";

  Restart();
  // The controller is a new instance after the restart, so the factor can only come from the save.
  EXPECT_DOUBLE_EQ(Controller().CoinMultiplier(kestrune::HardValueImprovementsType::IncreaseSoftValueGifts), 1.5)
      << "bought improvements are kept";
}

TEST_F(RewardsTest, ABoosterRewardStartsItsBoosterEvenWhenTheOfferIsHidden) {
  Enter();
  // The names differ: the TapIncome2x reward starts the booster of type TapIncomeBooster3x.
  kestrune::Booster& booster = HiddenBooster(BoostType::TapIncomeBooster3x);
  Frames(1, kStep);
  ASSERT_FALSE(booster.gameObject().activeInHierarchy());
  kestrune::RewardFlyingPopup::OnRewardTapped.Raise(RewardType::TapIncome2x);
  WatchTheAd();
  EXPECT_TRUE(booster.gameObject().activeInHierarchy());
  EXPECT_TRUE(booster.IsActive());
  // The booster has run for one frame of 1/64 s, about 0.016 s, since the pay-out; the tolerance
  // leaves room for that.
  EXPECT_NEAR(booster.timeLeft(), Offer().timeInSecTapBooster, 0.05f);
  EXPECT_TRUE(Notice().IsOpen());
}

// The number and its unit are held together by a no-break space, so a line never ends between them.
TEST_F(RewardsTest, OffersShowTheirBoosterTimeInTheUnitTheirTextNames) {
  Enter();
  // Both times are 600 seconds, so the texts differ by unit alone: one offer divides by 60 and
  // shows 10 min, the other shows 600 sec.
  Offer().timeInSecTapBooster = 600.0f;
  Offer().timeInSecPassiveAndTapBooster = 600.0f;
  struct Case {
    RewardType type;
    const char* shown;
  } cases[] = {{RewardType::TapIncome2x, "10\u00a0min"}, {RewardType::TapIncomeAndPassiveIncome10x, "600\u00a0sec"}};
  for (const Case& c : cases) {
    kestrune::RewardFlyingPopup::OnRewardTapped.Raise(c.type);
    std::string shown = TextAt("Canvas/Popups/RewardPopup/Panel/Description");
    EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
    Offer().ClosePopup();
  }
  // A gift is paid on the tap without an offer, so the offer has no setup for it and throws.
  EXPECT_THROW(Offer().SetupPopup(RewardType::SoftValueGift), std::out_of_range);
}

TEST_F(RewardsTest, BubblesComeOnlyOnceUnlockedAndWhileAnAdIsReadyFromReadySources) {
  Enter();
  std::vector<RewardType> released;
  auto c = kestrune::Reward::OnRewardActivated.Connect([&](RewardType t) { released.push_back(t); });
  // 3840 frames of a quarter second make 16 minutes, far longer than the 50 seconds that are
  // enough for a release below.
  Frames(64 * 60, 0.25f);
  EXPECT_TRUE(released.empty()) << "nothing before the shop dialog has ended";

  DialogManager::OnDialogStarted.Raise(false, Dialogs::tutorShopDialog);
  EXPECT_EQ(engine::services().prefs().GetString("rewardsCanBeShowed"), "true");
  // Leave one source ready: it is the one released, and then none is until it has cooled down.
  auto sources = scene().FindObjectsOfType<kestrune::Reward>(true);
  for (auto* source : sources) source->isReady = source->type == RewardType::HardValue;
  Frames(4 * 50, 0.25f);
  ASSERT_EQ(released, (std::vector<RewardType>{RewardType::HardValue}));
  // The released source cools down for 240 s and the test then waits 240 frames of 0.25 s, which
  // is 60 s. The others get a cooldown that cannot end within the test.
  for (auto* source : sources) source->cooldownInSeconds = source->type == RewardType::HardValue ? 240.0f : 1e9f;
  Frames(4 * 60, 0.25f);
  EXPECT_EQ(released.size(), 1u) << "the only source is cooling down";
  EXPECT_LT(Controller().timer(), Controller().timerMax) << "the timer starts over even when nothing came";
}

}  // namespace
}  // namespace shop_test
