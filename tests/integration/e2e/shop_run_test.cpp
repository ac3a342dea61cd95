/*
 * Checks that a purchase confirmed just before the game quits is granted on the next start and not
 * a second time. Four game runs share one data folder, so their order matters: set up, buy,
 * collect, start again.
 */
#include <gtest/gtest.h>

#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/RunGame.h"

namespace {

using testing_support::FreshDataDir;
using testing_support::RunGame;

// A player who has seen the shop's tutorial buys a pack in the simulated store; the game quits before
// the purchase reached it, and the next start grants it once.
TEST(ShopRun, APackConfirmedInTheStoreIsGrantedOnceEvenWhenTheGameEndsAtOnce) {
  auto dir = FreshDataDir("shop");
  auto setup = RunGame(dir, "click AcceptButton\nrun 6\nquit\n");
  ASSERT_EQ(setup.exitCode, 0) << setup.rawOutput << setup.errors;
  {
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    testing_support::WriteFinishedTutorial(*opened.store);
    opened.store->Set("ShopTutor", std::string("true"));
  }

  // The first store confirm comes before any purchase and is meant to fail; --keep-going lets the
  // script carry on to the real one, and the failure still makes the exit code 1.
  auto buy = RunGame(dir,
                     "run 6\nstore confirm\nclick ShopButton\nrun 0.5\n"
                     "click Canvas/Popups/ShopPopup/Sheet/Packs/SmallPack/BuyButton\nstore confirm\nquit\n",
                     {"--keep-going"});
  ASSERT_EQ(buy.exitCode, 1) << "the first answer had no card to answer";
  const auto* refused = buy.First("error");
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ((*refused)["error"], "no purchase is waiting for confirmation");
  const auto* confirmed = buy.First("store");
  ASSERT_NE(confirmed, nullptr) << buy.rawOutput;
  EXPECT_EQ((*confirmed)["product"], "shopoffer_hc_small");

  auto next = RunGame(dir, "run 6\nstate\nquit\n");
  ASSERT_EQ(next.exitCode, 0) << next.rawOutput << next.errors;
  // The balance is the starting 110 plus 400 from the pack, 510; a double grant would give 910.
  EXPECT_EQ((*next.First("scene"))["hardCurrency"], 110 + 400);
  auto again = RunGame(dir, "run 6\nstate\n");
  EXPECT_EQ((*again.First("scene"))["hardCurrency"], 110 + 400);
}

}  // namespace
