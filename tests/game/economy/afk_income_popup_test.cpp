/*
 * Checks the popup that offers income earned while the player was away. Offer() enters a scene
 * with passive income, takes focus away, moves the frozen clock on and gives focus back, which
 * leaves an offer pending. The tests then take it through the Collect button or CollectX2 and look
 * at the balance, the flying labels and the open state.
 */
#include "game/economy/AFKIncomePopup.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/ui/PointerRouter.h"
#include "game/dialogs/DialogManager.h"
#include "game/flow/popups/Popup.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

class AFKIncomePopupTest : public EconomyFixture {
 protected:
  // Ten minutes away at 10 coins a second: 6000 offered.
  void Offer() {
    Design design;
    design.passiveIncome = 10.0f;
    // Stored before Enter, so the flag is already there when the scene's components first run.
    engine::services().prefs().SetString("afkIncomeCanBeShowed", "true");
    Enter(design);
    world().ApplicationFocus(false);
    // The clock moves between losing and regaining focus, so the whole 600 seconds count as time
    // away: 600 * 10 = 6000.
    engine::services().clock().Advance(std::chrono::minutes(10));
    world().ApplicationFocus(true);
    // A failed ASSERT returns only from this helper; the calling test carries on.
    ASSERT_TRUE(afkPopup().offerPending());
  }
  engine::ui::Button& collect() { return *afkPopup().collectButton; }
  std::vector<kestrune::FlyingValue*> Labels() { return scene().FindObjectsOfType<kestrune::FlyingValue>(); }
};

TEST_F(AFKIncomePopupTest, OfferingShowsThePlainAndDoubledAmounts) {
  std::vector<bool> opened;
  // Connected before Offer, otherwise the opening event would be missed.
  auto c = kestrune::Popup::OnPopupOpened.Connect([&](bool open) { opened.push_back(open); });
  Offer();
  EXPECT_TRUE(afkPopup().IsOpen());
  EXPECT_TRUE(afkPopup().panel->activeSelf());
  EXPECT_EQ(afkPopup().amountText->text, "6.0K");
  EXPECT_EQ(afkPopup().amountText2x->text, "12.0K");
  EXPECT_EQ(opened, (std::vector<bool>{true}));
  EXPECT_TRUE(engine::ui::Press(collect()).ok);
  EXPECT_EQ(opened, (std::vector<bool>{true, false}));
}

TEST_F(AFKIncomePopupTest, CollectingPaysOnceWithAFlyingValueAndCloses) {
  Offer();
  float before = coins().CoinsAmount();
  ASSERT_TRUE(engine::ui::Press(collect()).ok);
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), before + 6000.0f);
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_EQ(Labels()[0]->amountText->text, "6.0K");
  EXPECT_FALSE(afkPopup().IsOpen());
  EXPECT_FALSE(afkPopup().panel->activeSelf());

  // Collecting has used up the offer, so doubling it now must leave the balance alone.
  afkPopup().CollectX2();
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), before + 6000.0f) << "a late ad pay-out finds nothing to pay";
  EXPECT_FALSE(engine::ui::Press(collect()).ok) << "the closed popup lets no press through";
}

TEST_F(AFKIncomePopupTest, DoublingPaysTwiceTheOfferAndShowsTheDoubledValue) {
  Offer();
  float before = coins().CoinsAmount();
  afkPopup().CollectX2();
  EXPECT_FLOAT_EQ(coins().CoinsAmount(), before + 12000.0f);
  ASSERT_EQ(Labels().size(), 1u);
  EXPECT_EQ(Labels()[0]->amountText->text, "12.0K");
  EXPECT_FALSE(afkPopup().IsOpen());
}

TEST_F(AFKIncomePopupTest, StaysOpenOnTheNoticeThatClosesOtherPopups) {
  Offer();
  kestrune::PassiveIncome::OnAfkGoldSet.Raise();
  EXPECT_TRUE(afkPopup().IsOpen());
}

}  // namespace
}  // namespace economy_test
