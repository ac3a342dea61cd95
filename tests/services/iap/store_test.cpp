/*
 * Checks the shop from catalogue to granted purchase, including what a restart brings back. A
 * purchase is initiated, confirmed on a card or automatically, and written to a log on disk as
 * pending; the game hears of it in a later frame and acknowledges it, which marks it granted. The
 * store is one shared object, so a restart is played by resetting world and statics and opening
 * the same log folder again. Frames have to be run by hand for notices to arrive.
 */
#include "services/iap/Store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/culture/Culture.h"
#include "services/iap/StoreDispatcher.h"
#include "tests/common/WorldFixture.h"

namespace {

using iap::Product;
using iap::PurchaseFailureReason;
using iap::TransactionLog;

iap::Catalogue TwoPacks(bool autoConfirm = false) {
  iap::Catalogue catalogue;
  catalogue.autoConfirm = autoConfirm;
  // The small pack has a Russian price and the big one only the default, so both ways of choosing
  // a price can be seen.
  catalogue.products = {{"pack_small", "400 gems", true, {{"default", "$0.99"}, {"ru", "99 ₽"}}},
                        {"pack_big", "3500 gems", true, {{"default", "$6.99"}}}};
  return catalogue;
}

class StoreTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Named after the test, so that tests do not find each other's transactions, and emptied first
    // in case an earlier run left some behind.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("iap-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    Start(TwoPacks());
  }

  // A fresh start of the game: the store forgets everything but what is on disk.
  void Start(iap::Catalogue catalogue) {
    ResetWorld();
    engine::ResetStatics();
    completed_.clear();
    failed_.clear();
    iap::Store& s = iap::store();
    s.Configure(std::move(catalogue));
    // A fatal assertion returns from this helper only; the test that called it runs on.
    ASSERT_TRUE(s.OpenLog(dir_));
    // Connected before Initialize and the frame below, so that purchases left pending on disk are
    // already in completed_ when Start returns.
    connections_ += s.OnPurchaseComplete.Connect([this](const Product& p) { completed_.push_back(p); });
    connections_ += s.OnPurchaseFailed.Connect(
        [this](const Product& p, PurchaseFailureReason r) { failed_.push_back({p.id, r}); });
    s.Initialize();
    Frames(1);
  }

  engine::GameObject* Card() { return world().persistentScene().Find("Store/StoreCard"); }

  std::filesystem::path dir_;
  std::vector<Product> completed_;
  std::vector<std::pair<std::string, PurchaseFailureReason>> failed_;
  // Declared last and so destroyed first, while the lists its handlers write to still exist.
  engine::Connections connections_;
};

TEST_F(StoreTest, ProductsArriveAFrameAfterStartWithThePriceOfTheLanguage) {
  engine::ScopedCulture russian("ru-RU");
  // SetUp has already started a store under the previous culture, so it is started over under the
  // Russian one.
  ResetWorld();
  engine::ResetStatics();
  iap::store().Configure(TwoPacks());
  std::vector<std::string> prices;
  auto c = iap::store().OnProductFetched.Connect([&](const Product& p) { prices.push_back(p.localizedPriceString); });
  iap::store().Initialize();
  EXPECT_TRUE(prices.empty()) << "nothing is fetched inside the start call";
  Frames(1);
  EXPECT_EQ(prices, (std::vector<std::string>{"99 ₽", "$6.99"})) << "own text, else the default";
}

TEST_F(StoreTest, AConfirmedPurchaseIsPendingOnDiskBeforeTheGameHearsOfItThenGranted) {
  iap::store().InitiatePurchase("pack_small", "payload-1");
  ASSERT_TRUE(iap::store().awaitingConfirmation());
  ASSERT_NE(Card(), nullptr);
  EXPECT_TRUE(Card()->activeSelf()) << "the card asks";
  EXPECT_TRUE(iap::store().ConfirmPurchase());
  EXPECT_FALSE(Card()->activeSelf());
  ASSERT_TRUE(completed_.empty()) << "the notice waits for the next frame";

  Frames(1);
  ASSERT_EQ(completed_.size(), 1u);
  const Product& bought = completed_[0];
  EXPECT_EQ(bought.id, "pack_small");
  EXPECT_EQ(bought.payload, "payload-1");
  // Hearing of the purchase does not grant it: it stays pending until the game acknowledges it by
  // its transaction ID.
  EXPECT_EQ(iap::store().TransactionState(bought.transactionID), TransactionLog::State::Pending);
  iap::store().ConfirmPendingPurchase(bought.transactionID);
  EXPECT_EQ(iap::store().TransactionState(bought.transactionID), TransactionLog::State::Granted);
  Frames(3);
  EXPECT_EQ(completed_.size(), 1u) << "one notice per purchase in a run";
}

TEST_F(StoreTest, APendingPurchaseIsDeliveredAgainAfterARestartAndAGrantedOneIsNot) {
  iap::store().InitiatePurchase("pack_small", "a");
  iap::store().ConfirmPurchase();
  iap::store().InitiatePurchase("pack_big", "b");
  iap::store().ConfirmPurchase();
  Frames(1);
  // Both notices arrive in the one frame, in the order of buying, so index 0 is the small pack and
  // index 1 the big one.
  ASSERT_EQ(completed_.size(), 2u);
  std::string granted = completed_[0].transactionID;
  std::string unacknowledged = completed_[1].transactionID;
  EXPECT_NE(granted, unacknowledged);
  iap::store().ConfirmPendingPurchase(granted);
  // The game is killed before it acknowledges the second one.

  Start(TwoPacks());
  // Start cleared the list, so this entry is a fresh delivery from the log and not the one seen
  // before the restart.
  ASSERT_EQ(completed_.size(), 1u);
  EXPECT_EQ(completed_[0].transactionID, unacknowledged);
  EXPECT_EQ(completed_[0].id, "pack_big");
  EXPECT_EQ(completed_[0].payload, "b") << "what was fixed at the start survives";
  iap::store().ConfirmPendingPurchase(unacknowledged);

  Start(TwoPacks());
  EXPECT_TRUE(completed_.empty());
}

TEST_F(StoreTest, PendingPurchasesWaitForSomeoneToListen) {
  iap::store().InitiatePurchase("pack_small");
  iap::store().ConfirmPurchase();
  // No frame has run since the confirmation, so the notice has not gone out and the purchase is
  // known only from disk.
  ResetWorld();
  engine::ResetStatics();
  iap::store().Configure(TwoPacks());
  ASSERT_TRUE(iap::store().OpenLog(dir_));
  iap::store().Initialize();
  // Frames without a listener must not use the notice up; one frame after connecting is then
  // enough.
  Frames(3);
  std::vector<std::string> late;
  auto c = iap::store().OnPurchaseComplete.Connect([&](const Product& p) { late.push_back(p.id); });
  Frames(1);
  EXPECT_EQ(late, (std::vector<std::string>{"pack_small"}));
}

TEST_F(StoreTest, CancelAndFailuresDeliverNothingAndRecordNothing) {
  struct Case {
    const char* what;
    std::function<void()> act;
    PurchaseFailureReason reason;
  } cases[] = {
      {"cancel", [] { iap::store().InitiatePurchase("pack_small"); iap::store().CancelPurchase(); },
       PurchaseFailureReason::UserCancelled},
      {"unknown product", [] { iap::store().InitiatePurchase("pack_unknown"); }, PurchaseFailureReason::ProductUnavailable},
      {"second card", [] { iap::store().InitiatePurchase("pack_small"); iap::store().InitiatePurchase("pack_big"); },
       PurchaseFailureReason::ExistingPurchasePending},
  };
  for (const Case& c : cases) {
    // The log folder stays the same from case to case, so a purchase wrongly recorded by one would
    // turn up in completed_ in the next, or after the last Start below.
    Start(TwoPacks());
    c.act();
    Frames(2);
    EXPECT_TRUE(completed_.empty()) << c.what;
    ASSERT_FALSE(failed_.empty()) << c.what;
    EXPECT_EQ(failed_.back().second, c.reason) << c.what;
    // Closes the card that the "second card" case leaves open, since there only the second request
    // was refused.
    iap::store().CancelPurchase();
  }
  Start(TwoPacks());
  EXPECT_TRUE(completed_.empty()) << "nothing was left pending on disk";
}

TEST_F(StoreTest, NoLogMeansNothingCanBeBought) {
  ResetWorld();
  engine::ResetStatics();
  // Auto-confirm takes the card out of the way, so the missing log is what stops the purchase.
  iap::store().Configure(TwoPacks(true));
  std::vector<PurchaseFailureReason> reasons;
  auto c = iap::store().OnPurchaseFailed.Connect([&](const Product&, PurchaseFailureReason r) { reasons.push_back(r); });
  iap::store().Initialize();
  Frames(1);
  iap::store().InitiatePurchase("pack_small");
  Frames(1);
  EXPECT_EQ(reasons, (std::vector<PurchaseFailureReason>{PurchaseFailureReason::PurchasingUnavailable}));
}

TEST_F(StoreTest, AutoConfirmSkipsTheCard) {
  Start(TwoPacks(true));
  iap::store().InitiatePurchase("pack_big");
  EXPECT_FALSE(iap::store().awaitingConfirmation());
  EXPECT_FALSE(Card()->activeSelf());
  Frames(1);
  ASSERT_EQ(completed_.size(), 1u);
  EXPECT_EQ(completed_[0].id, "pack_big");
}

TEST(CatalogueTest, ReadsTheShippedFileAndNamesTheFaultOfABrokenOne) {
  auto shipped = iap::LoadCatalogue(std::filesystem::path(TORBEK_SOURCE_DIR) / "assets/settings/store.json");
  ASSERT_TRUE(shipped.ok()) << shipped.error;
  // Goes with the shipped file: adding or removing a product there means changing this count.
  EXPECT_EQ(shipped.catalogue.products.size(), 5u);
  EXPECT_FALSE(shipped.catalogue.autoConfirm) << "the window asks the player";

  // The fault is a fragment looked for anywhere in the error text. Products are counted from one
  // in it, so the first entry is "product 1".
  struct Case {
    const char* json;
    const char* fault;
  } cases[] = {
      {"[]", "is not an object"},
      {"{\"products\": 3}", "field \"products\" is not a list"},
      {"{\"autoConfirm\": 1, \"products\": []}", "autoConfirm"},
      {"{\"products\": [{\"prices\": {\"default\": \"$1\"}}]}", "product 1: field \"id\""},
      {"{\"products\": [{\"id\": \"a\", \"prices\": {\"en\": \"$1\"}}]}", "no \"default\""},
      {"{\"products\": [{\"id\": \"a\", \"prices\": {\"default\": \"$1\"}}, {\"id\": \"a\", \"prices\": {\"default\": \"$1\"}}]}",
       "listed twice"},
  };
  for (const Case& c : cases) {
    auto read = iap::ParseCatalogue(c.json, "store.json");
    EXPECT_NE(read.error.find(c.fault), std::string::npos) << c.json << " -> " << read.error;
    // A faulty catalogue yields no products at all: in the last case the first "a" is well formed,
    // yet it is not kept either.
    EXPECT_TRUE(read.catalogue.products.empty());
  }
}

}  // namespace
