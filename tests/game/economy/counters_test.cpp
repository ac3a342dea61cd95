/*
 * Checks the soft and hard currency counters: their balances, the order of their events, what they
 * store and what they report to analytics. Most tests write preferences, call Enter to build the
 * economy scene, then connect Record and compare the list of events with the expected one. Soft
 * amounts are doubles and may go below zero, while hard amounts are ints that stop at the largest
 * int. The last test covers a separate unsigned currency manager that lives on across scene loads.
 */
#include "game/economy/Counters.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/ads/CustomAnalytics.h"
#include "game/core/format/FloatToText.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/seams/UpgradeButtons.h"
#include "services/analytics/FirebaseAnalytics.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using kestrune::Counter;
using kestrune::HardValueCounter;

class CountersTest : public EconomyFixture {
 protected:
  // Every counter event in the order raised.
  void Record() {
    c_ += Counter::OnCoinsAmountChanged.Connect([this](double v) { events_.push_back("changed " + Num(v)); });
    c_ += Counter::OnCoinsAmountGet.Connect([this](double v) { events_.push_back("get " + Num(v)); });
    c_ += Counter::OnCoinsAmountSpend.Connect([this](double v) { events_.push_back("spend " + Whole(v)); });
    c_ += HardValueCounter::OnCoinsAmountChanged.Connect([this](int v) { events_.push_back("hard " + std::to_string(v)); });
    c_ += HardValueCounter::OnCoinsSpend.Connect([this](int v) { events_.push_back("hard spend " + std::to_string(v)); });
  }
  static std::string Num(double v) { return kestrune::SoftCurrencyText(v, "."); }
  // Cuts off the fraction, so 12.9 becomes "12"; long long leaves room for prices beyond an int.
  static std::string Whole(double v) { return std::to_string(static_cast<long long>(v)); }

  std::vector<std::string> events_;
  engine::Connections c_;
};

TEST_F(CountersTest, ANewPlayerHasNoCoinsAnd110HardCurrencyAndTheStoreSaysSo) {
  Enter();
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 0.0f);
  EXPECT_EQ(hard().CoinsAmount(), 110);
  auto& prefs = engine::services().prefs();
  EXPECT_EQ(prefs.GetString("harvValueAmount"), "110");
  EXPECT_EQ(prefs.GetString("coinsAmount"), "0.0");
  EXPECT_EQ(coins().text->text, "0.0");
  EXPECT_EQ(hard().text->text, "110");
}

TEST_F(CountersTest, GainsAndSpendsAnnounceInOrderWithTheNewBalanceSaved) {
  Enter();
  Record();
  float seenInHandler = -1.0f;
  auto c = Counter::OnCoinsAmountGet.Connect([&](float) { seenInHandler = coins().CoinsAmount(); });
  coins().Add(5.0f);
  EXPECT_FLOAT_EQ(seenInHandler, 5.0f) << "handlers already see the new balance";
  // Buy does not check the balance: 5 - 12.9 leaves -7.9. It announces the new balance before the
  // spend, whereas Add announces the gain first.
  coins().Buy(12.9f);
  EXPECT_EQ(events_, (std::vector<std::string>{"get 5.0", "changed 5.0", "changed -7.9", "spend 12"}));
  EXPECT_FLOAT_EQ(coins().moneyCollected(), 5.0f) << "spending does not lower what was collected";
  EXPECT_EQ(coins().text->text, "-7.9");

  events_.clear();
  hard().Add(15);
  EXPECT_EQ(events_, (std::vector<std::string>{"hard 125"})) << "no gain event for hard currency";
  EXPECT_EQ(hard().moneyCollected(), 15);
}

// A float balance stops taking small payouts long before a late-game balance is reached.
TEST_F(CountersTest, SmallPayoutsLandOnAHundredBillionCoins) {
  // Near this amount neighbouring floats are 8192 apart, so adding 1 to a float would change
  // nothing. A double still holds the quarters used below exactly.
  engine::services().prefs().SetString("coinsAmount", "100000000000.0");
  Design design;
  design.passiveIncome = 1.0;
  Enter(design);
  // The ten extra frames make sure the tenth payout has landed but stop well short of the
  // eleventh.
  Steps(10 * kSecond + 10);
  EXPECT_EQ(coins().CoinsAmount(), 100000000010.0) << "ten seconds of one coin a second";
  EXPECT_EQ(engine::services().prefs().GetString("coinsAmount"), "100000000010.0");
  Record();
  coins().Add(0.5);
  coins().Buy(4000000000.75);
  // 100000000010 + 0.5 - 4000000000.75 = 96000000009.75.
  EXPECT_EQ(coins().CoinsAmount(), 96000000009.75);
  EXPECT_EQ(events_.back(), "spend 4000000000") << "a price beyond an int is announced whole";
  // The same build index reloads the scene, so the new counter has only the stored text to go by.
  Enter(design);
  EXPECT_EQ(coins().CoinsAmount(), 96000000009.75) << "the balance reads back with every digit";
}

// Stored amounts the game never makes are unreadable: kept aside, the default used, logged.
TEST_F(CountersTest, BalancesOutOfRangeAreKeptAsideAndTheDefaultsUsed) {
  struct Case {
    const char* key;
    const char* stored;
  };
  // The inner quotes are part of the stored text. The keys cover balances, collected money,
  // incomes, a percentage and the energy limit, so the range check is tried on more than the two
  // counters.
  for (Case c : {Case{"coinsAmount", "\"NaN\""}, Case{"coinsAmount", "\"Infinity\""}, Case{"coinsAmount", "-5.0"},
                 Case{"moneyCollected", "-1.0"}, Case{"harvValueAmount", "-20"}, Case{"_tapIncome", "\"-Infinity\""},
                 Case{"_incomeInSec", "-3.0"}, Case{"passiveIncomePercent", "\"NaN\""}, Case{"maxEnergy", "-100.0"}}) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.stored);
    // Starts each case with clean services and an empty log, so a result cannot come from the case
    // before. The bad value has to be stored after this and before Enter.
    engine::services().Reset();
    logs_.Clear();
    engine::services().prefs().SetString(c.key, c.stored);
    Enter();
    EXPECT_EQ(engine::services().prefs().GetString(std::string(c.key) + ".unreadable"), c.stored);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "out of range"));
    EXPECT_EQ(coins().CoinsAmount(), 0.0);
    EXPECT_EQ(hard().CoinsAmount(), 110);
  }
}

TEST_F(CountersTest, HardCurrencySaturatesInsteadOfOverflowing) {
  // Five below the limit, so adding 100 would overflow an int; the balance must stop at 2147483647
  // instead.
  engine::services().prefs().SetString("harvValueAmount", std::to_string(std::numeric_limits<int>::max() - 5));
  Enter();
  hard().Add(100);
  EXPECT_EQ(hard().CoinsAmount(), std::numeric_limits<int>::max());
  EXPECT_EQ(engine::services().prefs().GetString("harvValueAmount"), std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(CountersTest, HardCurrencyCanBuyChecksAndPaysInOneCall) {
  struct Case {
    int balance;
    int price;
    bool bought;
    int left;
  };
  // Covers one short, exactly enough, more than enough, and a free item with an empty purse, which
  // still counts as bought and raises both events.
  for (Case c : {Case{19, 20, false, 19}, Case{20, 20, true, 0}, Case{110, 25, true, 85}, Case{0, 0, true, 0}}) {
    engine::services().prefs().SetString("harvValueAmount", std::to_string(c.balance));
    Enter();
    Record();
    EXPECT_EQ(hard().CanBuy(c.price), c.bought) << c.balance << " for " << c.price;
    EXPECT_EQ(hard().CoinsAmount(), c.left);
    EXPECT_EQ(engine::services().prefs().GetString("harvValueAmount"), std::to_string(c.left));
    std::vector<std::string> expected;
    // Hard currency announces the spend first and the balance second, the reverse of the soft
    // counter's Buy. A refused purchase raises nothing.
    if (c.bought) expected = {"hard spend " + std::to_string(c.price), "hard " + std::to_string(c.left)};
    EXPECT_EQ(events_, expected);
    events_.clear();
    // Drops this round's handlers; otherwise the next Record would add a second set and double the
    // events.
    c_.Clear();
  }
}

TEST_F(CountersTest, SoftCanBuyOnlyLooksAndUpgradeTabsAskForTheBalanceAgain) {
  Enter();
  coins().Add(10.0f);
  // A price equal to the balance is affordable, and asking takes nothing, unlike CanBuy on the
  // hard counter.
  EXPECT_TRUE(coins().CanBuy(10.0f));
  EXPECT_FALSE(coins().CanBuy(10.5f));
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 10.0f);
  Record();
  // Pressing an upgrade tab changes no money; the counter just raises its current balance again.
  kestrune::upgrade_object::UpgradeButtons::OnButtonPressed.Raise(kestrune::PopupTypes::CameraPopup);
  EXPECT_EQ(events_, (std::vector<std::string>{"changed 10.0"}));
}

TEST_F(CountersTest, BalancesAreReadBackOnTheNextEntry) {
  Enter();
  coins().Add(1234.5f);
  hard().Add(7);
  Enter();
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), 1234.5f);
  // The default 110 plus the 7 just added.
  EXPECT_EQ(hard().CoinsAmount(), 117);
  EXPECT_EQ(coins().text->text, "1.2K");
}

// What the analytics received for one session event, in order.
std::vector<analytics_sinks::Value> Sessions(const std::string& name) {
  std::vector<analytics_sinks::Value> values;
  for (const auto& event : analytics_sinks::firebase().log().events()) {
    if (event.name == name && !event.params.empty()) values.push_back(event.params[0].value);
  }
  return values;
}

TEST_F(CountersTest, FocusLossReportsWhatWasCollectedSinceTheLastReport) {
  Enter();
  {
    engine::World::Construction scope(world());
    scene().CreateObject("Analytics")->AddComponent<::ads::CustomAnalytics>();
  }
  // Clears whatever was logged while the scene and the analytics object were set up, so only the
  // focus reports are counted.
  analytics_sinks::firebase().Reset();
  coins().Add(5.0f);
  coins().Add(2.5f);
  coins().Buy(3.0f);
  hard().Add(4);
  world().ApplicationFocus(false);
  world().ApplicationFocus(true);
  world().ApplicationFocus(false);
  using analytics_sinks::Value;
  // The first report holds 5 + 2.5 = 7.5, since the 3 spent is not taken off. Reporting sets the
  // collected amount back to zero, so the second focus loss sends 0.
  EXPECT_EQ(Sessions("SC_gameSession"), (std::vector<Value>{7.5, 0.0}));
  EXPECT_EQ(Sessions("HC_gameSession"), (std::vector<Value>{4LL, 0LL}));
  EXPECT_EQ(engine::services().prefs().GetString("moneyCollected"), "0.0");
  EXPECT_EQ(engine::services().prefs().GetString("hardMoneyCollected"), "0");
}

TEST_F(CountersTest, WithoutAnalyticsTheCollectedAmountWaitsForALaterReport) {
  Enter();
  coins().Add(5.0f);
  // This scene has no CustomAnalytics object, so nothing takes the report and the amount must not
  // be cleared.
  world().ApplicationFocus(false);
  EXPECT_FLOAT_EQ(coins().moneyCollected(), 5.0f);
}

TEST_F(CountersTest, TheCurrencyManagerNeverGoesBelowZeroAndSurvivesSceneLoads) {
  using kestrune::managers::CurrencyManager;
  std::vector<unsigned> seen;
  // Connected before the scene loads, so the first value seen is the 0 announced at start-up.
  auto c = CurrencyManager::MoneyChangedEvent.Connect([&](std::uint32_t v) { seen.push_back(v); });
  world().RegisterScene(5, "Plain", [](engine::Scene& scene) { scene.CreateObject("Currency")->AddComponent<CurrencyManager>(); });
  world().LoadSceneNow(5);
  Steps(1);
  CurrencyManager* manager = CurrencyManager::Instance();
  ASSERT_NE(manager, nullptr);
  manager->AddCurrency(4);
  EXPECT_TRUE(manager->IsEnoughCurrency(4));
  EXPECT_FALSE(manager->IsEnoughCurrency(5));
  // Spending 10 out of 4 stops at 0 instead of wrapping round to a huge unsigned number.
  manager->SpendCurrency(10);
  manager->AddCurrency(0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x100 would wrap round in 32 bits, so the sum stops at 0xFFFFFFFF, which is the
  // 4294967295 stored below.
  manager->AddCurrency(0x100u);
  EXPECT_EQ(seen, (std::vector<unsigned>{0, 4, 0, 0xFFFFFFF0u, 0xFFFFFFFFu}));

  // The second load creates another manager, yet Instance() must still return the first one, and
  // the stored amount must be unchanged.
  world().LoadSceneNow(5);
  Steps(1);
  EXPECT_EQ(CurrencyManager::Instance(), manager) << "the copy in the reloaded scene removes itself";
  EXPECT_EQ(engine::services().prefs().GetString("Currency"), "4294967295");
}

}  // namespace
}  // namespace economy_test
