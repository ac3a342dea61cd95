/*
 * Exercises the shop popup, its packs, the piggy bank, the store card and the hand-off from a
 * booster popup, all in the real House. A press on a pack opens the store card, a confirmation is
 * recorded in the store's log, and a later frame delivers the notice that makes the purchaser add
 * the gems. Several tests step in between those stages, with a restart, a cancel or another ad,
 * and check that the gems are paid once and in the right amount. What the player has unlocked is
 * read from saved preferences, so tests that need an open shop write them before the scene loads.
 */
#include <vector>

#include "game/ads/AdsListener.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoosterPopup.h"
#include "game/shop/BoosterButton.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "game/dialogs/DialogManager.h"
#include "game/shop/PiggyBank.h"
#include "game/shop/Purchaser.h"
#include "game/shop/Shop.h"
#include "game/shop/ShopPopup.h"
#include "game/text/Localization.h"
#include "services/iap/IAPButton.h"
#include "services/iap/TransactionLog.h"
#include "tests/scenes/shop/ShopSceneFixture.h"

namespace shop_test {
namespace {

class ShopLayerTest : public ShopSceneFixture {
 protected:
  // The preference must be written before Enter, so that the scene loads with the shop already
  // unlocked; otherwise the shop button is hidden and the press fails. A failed assertion in here
  // leaves only this helper, and the calling test runs on.
  void OpenShop() {
    engine::services().prefs().SetString("ShopTutor", "true");
    Enter();
    Press("Canvas/Hud/ShopButton");
    ASSERT_TRUE(Popup().IsOpen());
  }
  kestrune::ShopPopup& Popup() { return *Object("Canvas/Popups/ShopPopup")->GetComponent<kestrune::ShopPopup>(); }
  kestrune::PiggyBank& Bank() { return *Object(std::string(kPacks) + "PiggyBank")->GetComponent<kestrune::PiggyBank>(); }
  std::string SavedGranted() { return engine::services().prefs().GetString("grantedPurchases"); }
};

TEST_F(ShopLayerTest, TheShopStaysShutUntilItsTutorialDialogHasEnded) {
  Enter();
  engine::GameObject* open = Object("Canvas/Hud/ShopButton");
  EXPECT_FALSE(open->activeSelf()) << "no button that does nothing";
  // Calls the popup directly, past the hidden button, to show that the popup itself refuses to
  // open.
  Popup().OpenPopup();
  EXPECT_FALSE(Popup().IsOpen());

  // The first argument tells a dialog's start (true) from its end (false). Only the end of the
  // shop's own dialog unlocks the button.
  DialogManager::OnDialogStarted.Raise(true, Dialogs::tutorShopDialog);
  EXPECT_FALSE(open->activeSelf()) << "not while the dialog still runs";
  DialogManager::OnDialogStarted.Raise(false, Dialogs::tutorTaskDialog);
  EXPECT_FALSE(open->activeSelf()) << "another dialog's end changes nothing";
  DialogManager::OnDialogStarted.Raise(false, Dialogs::tutorShopDialog);
  EXPECT_TRUE(open->activeSelf());
  // The unlock is saved under the same key that OpenShop writes, so later starts find the shop
  // open.
  EXPECT_EQ(engine::services().prefs().GetString("ShopTutor"), "true");
  Press("Canvas/Hud/ShopButton");
  EXPECT_TRUE(Popup().IsOpen());
}

TEST_F(ShopLayerTest, PacksShowTheStorePriceAndGrantTheirGemsOncePerTransaction) {
  OpenShop();
  const std::string small = std::string(kPacks) + "SmallPack/BuyButton";
  EXPECT_EQ(TextAt(small + "/Text"), "$0.99");
  EXPECT_EQ(TextAt(std::string(kPacks) + "HugePack/BuyButton/Text"), "$14.99");

  // A second button for the same product hears the same notice: the grant still happens once.
  auto* twin = Object(small)->AddChild("Twin")->AddComponent<iap::IAPButton>();
  // The twin is wired to the purchaser by hand below, so one transaction reaches the same handler
  // through two buttons.
  twin->productId = "shopoffer_hc_small";
  auto* purchaser = Object("Canvas/Popups/ShopPopup")->GetComponent<kestrune::Purchaser>();
  twin->onPurchaseComplete.Connect([purchaser](const iap::Product& p) { purchaser->OnPurchaseComplete(p); });
  Frames(1, kStep);

  int before = Gems();
  Press(small);
  // The press only puts the question to the player. The purchase waits here until the card is
  // confirmed or cancelled.
  ASSERT_TRUE(iap::store().awaitingConfirmation());
  EXPECT_TRUE(Object("Store/StoreCard")->activeSelf());
  EXPECT_EQ(Gems(), before) << "nothing before the player confirms";
  Press("Store/StoreCard/StoreConfirmButton");
  Frames(1, kStep);
  // Paid for each of the two buttons, the sum would be before + 800.
  EXPECT_EQ(Gems(), before + 400);

  Press(std::string(kPacks) + "BigPack/BuyButton");
  Press("Store/StoreCard/StoreCancelButton");
  // The extra frames give a notice sent by mistake the time to arrive before the balance is read.
  Frames(2, kStep);
  EXPECT_EQ(Gems(), before + 400) << "a cancelled purchase grants nothing";
}

TEST_F(ShopLayerTest, APurchaseConfirmedJustBeforeAKillIsGrantedOnceAtTheNextStart) {
  OpenShop();
  int before = Gems();
  Press(std::string(kPacks) + "StandartPack/BuyButton");
  // Confirmed on the store directly and not through Press, because Press runs a frame and that
  // frame would already deliver the notice.
  iap::store().ConfirmPurchase();
  // Killed before the next frame delivers the notice: only the store's log knows of it.
  Restart();
  // Restart opens the log in the same folder again and then runs two frames, in which the pending
  // purchase is delivered and paid.
  EXPECT_EQ(Gems(), before + 1400);
  Restart();
  EXPECT_EQ(Gems(), before + 1400) << "acknowledged, so not delivered again";
}

TEST_F(ShopLayerTest, APurchaseGrantedButNotAcknowledgedIsNotGrantedAgain) {
  OpenShop();
  int before = Gems();
  // The game had granted this one and was killed before the store heard back.
  engine::services().prefs().SetString("grantedPurchases", "[\"SIM-already\"]");
  {
    // The inner scope ends this log object before Restart makes the store open the same file.
    std::string error;
    auto log = iap::TransactionLog::Open(dir_ / iap::TransactionLog::kFileName, error);
    ASSERT_TRUE(log) << error;
    ASSERT_TRUE(log->AddPending({"SIM-already", "shopoffer_hc_huge", "", iap::TransactionLog::State::Pending}, 0));
  }
  Restart();
  // The id is in the saved list of grants, so the redelivered purchase adds no gems.
  EXPECT_EQ(Gems(), before);
  // The purchase is still acknowledged although it paid nothing; left pending, it would come back
  // at each start.
  EXPECT_EQ(iap::store().TransactionState("SIM-already"), iap::TransactionLog::State::Granted);
}

TEST_F(ShopLayerTest, ThePiggyBankFillsFromAdsWhileTheShopIsClosed) {
  OpenShop();
  Press("Canvas/Popups/ShopPopup/Sheet/CloseButton");
  ASSERT_FALSE(Popup().IsOpen());
  ASSERT_FALSE(Object("Canvas/Popups/ShopPopup/Sheet")->activeSelf());
  engine::ui::Button& unlock = ButtonAt(std::string(kPacks) + "PiggyBank/BuyButton");

  // The steps build on each other at 200 gems an ad: 5 ads make 1000, the 6th 1200, the 10th 2000,
  // and the 11th changes nothing because the bank is full. At 1000 the bank cannot be bought yet,
  // at 1200 it can.
  struct Step {
    int ads;
    const char* shown;
    bool buyable;
  } steps[] = {{5, "1000/2000", false}, {1, "1200/2000", true}, {4, "2000/2000", true}, {1, "2000/2000", true}};
  for (const Step& step : steps) {
    for (int i = 0; i < step.ads; ++i) kestrune::ads::AdsListener::OnRewardWatched.Raise();
    EXPECT_EQ(TextAt(std::string(kPacks) + "PiggyBank/Fill"), step.shown);
    EXPECT_EQ(unlock.interactable, step.buyable) << step.shown;
  }
  EXPECT_EQ(engine::services().prefs().GetString("piggyBankAmount"), "2000");
}

TEST_F(ShopLayerTest, APiggyPurchasePaysWhatTheBankHeldWhenItStarted) {
  // Saved before the scene loads, so the bank starts with 1400 gems.
  engine::services().prefs().SetString("piggyBankAmount", "1400");
  OpenShop();
  int before = Gems();
  Press(std::string(kPacks) + "PiggyBank/BuyButton");
  kestrune::ads::AdsListener::OnRewardWatched.Raise();  // an ad finishes while the card asks
  // The ad still counts while the card is open: 1400 + 200 = 1600. The purchase keeps to the 1400
  // held at the press, and the 200 that came later remain.
  EXPECT_EQ(Bank()._amount, 1600);
  iap::store().ConfirmPurchase();
  Frames(1, kStep);
  EXPECT_EQ(Gems(), before + 1400);
  EXPECT_EQ(TextAt(std::string(kPacks) + "PiggyBank/Fill"), "200/2000") << "the later ad stays in the bank";
}

}  // namespace
}  // namespace shop_test

namespace shop_test {
namespace {

// A booster popup as the booster layer builds it: a panel with a buy button handed to the shop.
class BoosterHandOffTest : public ShopSceneFixture {
 protected:
  // Uses the scene's own booster popup when there is one, inactive or not, and otherwise builds a
  // small one with the parts the hand-off needs. The scene must be entered first, since both ways
  // look up objects in it.
  void SetUp() override {
    ShopSceneFixture::SetUp();
    Enter();
    popup_ = scene().FindObjectOfType<kestrune::BoosterPopup>(true);
    if (!popup_) {
      engine::GameObject* root = Object("Canvas/Popups")->AddChild("TestBoosterPopup");
      root->rect().Stretch();
      popup_ = root->AddComponent<kestrune::BoosterPopup>();
      engine::GameObject* buy = root->AddChild("BuyButton");
      popup_->buyButton = buy->AddComponent<engine::ui::Button>();
      auto* handOff = buy->AddComponent<kestrune::BoosterButton>();
      handOff->boosterPopup = popup_;
      handOff->shopPopup = Object("Canvas/Popups/ShopPopup")->GetComponent<kestrune::ShopPopup>();
      Frames(1, kStep);
    }
  }
  // A press on the buy button the player cannot afford.
  void PressUnaffordable() {
    // The price is one gem more than the player has, the smallest that cannot be paid, so the buy
    // button is disabled whatever the balance is.
    popup_->SetPopup(kestrune::BoostType::PassiveAndTapIncome30x, Gems() + 1, 30);
    Frames(1, kStep);
    ASSERT_TRUE(popup_->IsActive());
    ASSERT_FALSE(popup_->buyButton->interactable);
    // The button is disabled here, so its event for a press in that state is raised directly
    // instead of through Press.
    popup_->buyButton->onDisabledPointerDown.Raise();
    Frames(1, kStep);
  }
  kestrune::ShopPopup& Shop() { return *Object("Canvas/Popups/ShopPopup")->GetComponent<kestrune::ShopPopup>(); }
  kestrune::BoosterPopup* popup_ = nullptr;
};

TEST_F(BoosterHandOffTest, APlayerShortOfGemsIsSentToTheShopOnceTheShopIsOpenToThem) {
  // Matters when the popup comes from the scene: its buy button must carry the hand-off component
  // too, or the press below would lead nowhere.
  ASSERT_NE(popup_->buyButton->gameObject().GetComponent<kestrune::BoosterButton>(), nullptr);
  PressUnaffordable();
  EXPECT_FALSE(Shop().IsOpen()) << "the shop is not open to this player yet";
  EXPECT_TRUE(popup_->IsActive()) << "so the booster popup stays";
  popup_->ClosePopup();

  DialogManager::OnDialogStarted.Raise(false, Dialogs::tutorShopDialog);
  // The shop was closed by its own close button before, which hides its sheet.
  Object("Canvas/Popups/ShopPopup")->GetComponent<kestrune::Shop>()->CloseShopPopup(kestrune::PopupTypes::ShopPopup);
  PressUnaffordable();
  EXPECT_TRUE(Shop().IsOpen());
  // Checked apart from IsOpen, because the popup could count as open while the sheet hidden by the
  // earlier close stays hidden.
  EXPECT_TRUE(Object("Canvas/Popups/ShopPopup/Sheet")->activeSelf());
  EXPECT_FALSE(popup_->IsActive());
}

}  // namespace
}  // namespace shop_test

namespace shop_test {
namespace {

// Each tutorial flag is written before a start, because the test checks what the scene shows once
// it has loaded. The first start has the shop flag alone, the last one both.
TEST_F(ShopSceneFixture, TheUpgradesTabShowsTheImprovementsPanelGiftsIncluded) {
  engine::services().prefs().SetString("ShopTutor", "true");
  Enter();
  EXPECT_FALSE(Object("Canvas/Popups/ShopPopup/Sheet/UpgradesTabButton")->activeSelf())
      << "nothing to sell before the improvements tutorial";
  Restart();
  engine::services().prefs().SetString("tutorForHC", "true");
  Restart();
  Press("Canvas/Hud/ShopButton");
  Frames(1, kStep);
  ASSERT_TRUE(Object("Canvas/Popups/ShopPopup/Sheet/UpgradesTabButton")->activeSelf());
  Press("Canvas/Popups/ShopPopup/Sheet/UpgradesTabButton");
  EXPECT_FALSE(Object("Canvas/Popups/ShopPopup")->GetComponent<kestrune::ShopPopup>()->IsOpen());
  EXPECT_TRUE(Object("Canvas/Popups/ImprovementsPopup")->GetComponent<kestrune::Popup>()->IsOpen());
  std::vector<kestrune::HardValueImprovementsType> shown;
  // The false argument leaves out inactive entries, so the list holds what the player can see.
  for (auto* entry : Object("Canvas/Popups/ImprovementsPopup/Panel/List")->GetComponentsInChildren<kestrune::HardValueUpgrades>(false)) {
    shown.push_back(entry->type);
  }
  using T = kestrune::HardValueImprovementsType;
  // Vectors compare element by element, so the order of the entries is checked along with their
  // types.
  EXPECT_EQ(shown, (std::vector<T>{T::IncreasePassiveIncome, T::IncreaseTapIncome, T::IncreaseSoftValueGifts}))
      << "gifts are on sale now that gifts pay more for it";
}

TEST_F(ShopLayerTest, TheStoreCardSpeaksTheLanguageChosenLastBeforeItOpens) {
  OpenShop();
  struct Case {
    kestrune::Languages language;
    const char* title;
    const char* confirm;
    const char* cancel;
  };
  // No single text tells the languages apart: ru and ua share the title, es and pt the two button
  // texts. The three texts together do, and each row differs from the one before it, so a card
  // that kept its old language would fail.
  const Case cases[] = {{kestrune::Languages::ru, "Магазин", "Купить", "Отмена"},
                        {kestrune::Languages::en, "Store", "Buy", "Cancel"},
                        {kestrune::Languages::ua, "Магазин", "Купити", "Скасувати"},
                        {kestrune::Languages::es, "Tienda", "Comprar", "Cancelar"},
                        {kestrune::Languages::pt, "Loja", "Comprar", "Cancelar"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.confirm);
    // The language changes while the card is closed, so the texts must be taken afresh at each
    // opening.
    kestrune::Localization::Instance()->SwitchLanguage(c.language);
    Press(std::string(kPacks) + "SmallPack/BuyButton");
    EXPECT_EQ(TextAt("Store/StoreCard/StoreTitle"), c.title);
    EXPECT_EQ(TextAt("Store/StoreCard/StoreConfirmButton/StoreConfirmText"), c.confirm);
    EXPECT_EQ(TextAt("Store/StoreCard/StoreCancelButton/StoreCancelText"), c.cancel);
    EXPECT_NE(TextAt("Store/StoreCard/StoreSimulated").find("·"), std::string::npos) << "still says it is simulated";
    // Cancelled so that the next round's press starts a new purchase and opens the card again.
    Press("Store/StoreCard/StoreCancelButton");
  }
}

}  // namespace
}  // namespace shop_test
