/*
 * Plays a scene by stepping the world in fixed slices of game time and acting on it through
 * pointer input and button presses. Play is the main loop: each pass samples, checks the goal,
 * closes an ad or else, at intervals, follows the tutorial, shops or closes panels, then holds the
 * play area and steps one frame. The pointer is shared state: holding_ records whether the bot has
 * it down, and Release lifts it before the bot turns to ads, dialogs or purchases. ClaimReward
 * belongs after Play, in the same scene.
 */
#include "tests/integration/balance/BalanceBot.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/ScrollRect.h"
#include "game/dialogs/DialogManager.h"
#include "game/economy/Counters.h"
#include "game/flow/popups/Popup.h"
#include "game/economy/EnergyBar.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/locations/LocationNumber.h"
#include "game/tutorial/Tutorial.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradePanels.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "game/upgrades/subscribers/SubscribersPopup.h"

namespace balance {
namespace {

using kestrune::upgrade_object::UpgradeController;

// Seconds of game time between shopping rounds; with the default step of 1/32 that is eight
// frames.
constexpr double kShoppingInterval = 0.25;
constexpr float kEntrySpacing = 150.0f;

// Accepts null and objects without a Button and answers false for them, so callers can pass the
// result of a search straight in.
bool Press(engine::GameObject* object) {
  auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
  return button && engine::ui::Press(*button).ok;
}

// What the entry's button takes now: the unlock price of a locked object, else the shown price.
float PriceOf(const UpgradeController& entry) {
  // The unlock price counts only in location number 1; in any other location, or without a
  // LocationNumber or objectInfo, the result is entry.cost().
  kestrune::LocationNumber* number = kestrune::LocationNumber::instance();
  bool locked = !entry.isUnlocked() && entry.objectInfo && entry.objectInfo->NeedToBeUnlocked && number &&
                number->CurrentLocationNumber() == 1;
  return locked ? entry.objectInfo->UnlockPrice : entry.cost();
}

kestrune::UpgradePopup* PanelOf(const UpgradeController& entry) {
  return entry.gameObject().GetComponentInParent<kestrune::UpgradePopup>();
}

}  // namespace

// Game time moves only here, so the shopping timer cannot drift from the world. Play keeps its own
// elapsed count beside it.
void Bot::Frame() {
  world_.Step(step_);
  sinceShopping_ += step_;
}

void Bot::Hold() {
  kestrune::EnergyBar* energy = kestrune::EnergyBar::Instance();
  kestrune::TapIncome* tap = kestrune::TapIncome::Instance();
  if (!energy || !tap) return;
  // The game can end the tap while the bot still has the pointer down. Letting go first clears
  // holding_, so the next check can start a new touch in the same call if the energy allows it.
  if (holding_ && !tap->isTapped()) Release();
  if (!holding_ && energy->IsEnergyEnoughToTap()) {
    engine::input().PushDown(0.5f, 0.5f);
    holding_ = true;
  }
}

void Bot::Release() {
  if (!holding_) return;
  engine::input().PushUp();
  holding_ = false;
}

// True means an ad was showing, even if the press on its button failed; Play then skips shopping
// for this frame and tries again on the next.
bool Bot::CloseAd() {
  engine::GameObject* card = world_.FindAnywhere("AdCard");
  if (!card || !card->activeInHierarchy()) return false;
  Release();
  Press(card->FindDescendant("AdCloseButton"));
  return true;
}

void Bot::ClosePanels() {
  for (auto* panel : world_.activeScene().FindObjectsOfType<kestrune::UpgradePopup>()) {
    if (panel->IsOpen()) Press(panel->gameObject().FindDescendant("CloseButton"));
  }
}

// A purchase from a closed panel takes two rounds: the first opens the panel, the second presses
// the buy button. Opening also returns true, since false would make Play close the panel at once.
bool Bot::Shop() {
  kestrune::Counter* coins = kestrune::Counter::instance();
  UpgradeController* cheapest = nullptr;
  // Starting from infinity lets the first affordable entry win; the strict comparison below keeps
  // the earlier one when two prices are equal.
  float best = std::numeric_limits<float>::infinity();
  for (UpgradeController* entry : world_.activeScene().FindObjectsOfType<UpgradeController>()) {
    if (!entry->isAvailableToBuy() || !coins || !coins->CanBuy(PriceOf(*entry))) continue;
    if (PriceOf(*entry) < best) {
      best = PriceOf(*entry);
      cheapest = entry;
    }
  }
  if (!cheapest) return false;
  Release();
  kestrune::UpgradePopup* panel = PanelOf(*cheapest);
  if (panel && !panel->IsOpen()) {
    engine::GameObject* tab = world_.Find("Canvas/Popups/UpgradeButtons/" +
                                          std::string(panel->gameObject().name() == "HomePopup"     ? "HomeButton"
                                                      : panel->gameObject().name() == "CameraPopup" ? "CameraButton"
                                                                                                    : "ClothesButton"));
    Press(tab);
    return true;  // the panel is open from the next frame on
  }
  engine::GameObject* buy = cheapest->gameObject().Find("BuyButton");
  if (Press(buy)) {
    ++purchases_;
    return true;
  }
  // Out of sight in a long list: scroll it into view and try on the next round.
  if (auto* scroll = cheapest->gameObject().GetComponentInParent<engine::ui::ScrollRect>()) {
    // The offset grows with the entry's place in its list: sibling index 3 scrolls to 3 * 150 =
    // 450.
    scroll->SetVerticalPosition(static_cast<float>(cheapest->gameObject().siblingIndex()) * kEntrySpacing);
  }
  return false;
}

// A new player reads each dialog and presses what the tutorial points at; a popup he has no use for
// (a claimed quest, gems out of reach) he closes. The first two steps end by themselves: holding
// the play area and buying the cheapest level.
bool Bot::WalkTutorial() {
  DialogManager* dialogs = DialogManager::instance();
  if (dialogs && dialogs->ShownDialog()) {
    Release();
    Press(world_.Find("Canvas/Dialog/TapField"));
    return true;
  }
  kestrune::Tutorial* tutorial = kestrune::Tutorial::instance();
  std::optional<Dialogs> step = tutorial ? tutorial->RunningStep() : std::nullopt;
  // In the two excluded steps this stays false, so unless a popup gets closed the function returns
  // false and Play goes on to Shop, which is what the buying step needs.
  bool pointing = step && *step != Dialogs::tutorStartDialog && *step != Dialogs::tutorFirstUpdateDialog;
  if (pointing && Press(tutorial->PointedTarget())) {
    Release();
    return true;
  }
  for (kestrune::Popup* popup : kestrune::OpenPopups(world_)) {
    // Upgrade panels are left to Shop and ClosePanels; closing them here would undo the opening
    // Shop did a round earlier.
    if (dynamic_cast<kestrune::UpgradePopup*>(popup)) continue;
    for (auto* button : popup->gameObject().GetComponentsInChildren<engine::ui::Button>()) {
      if (button->gameObject().name().find("Close") != std::string::npos && Press(&button->gameObject())) return true;
    }
  }
  return false;
}

// Values whose source object does not exist in the scene keep the zero defaults of Sample.
void Bot::Observe(const std::string& location, double seconds, bool purchase) {
  if (!observer_) return;
  Sample sample;
  sample.location = location;
  sample.seconds = seconds;
  sample.purchase = purchase;
  if (auto* coins = kestrune::Counter::instance()) sample.coins = coins->CoinsAmount();
  if (auto* passive = kestrune::PassiveIncome::instance()) sample.incomePerSecond = passive->IncomeInSec();
  if (auto* tap = kestrune::TapIncome::Instance()) sample.incomePerTap = tap->IncomePerTap();
  if (auto* bar = kestrune::SubscribersBar::instance()) {
    sample.subscribers = bar->SubscribersAmount();
    sample.goal = bar->MaxSubscribersAmount();
  }
  observer_(sample);
}

LocationResult Bot::Play(double limitSeconds) {
  LocationResult result;
  Frame();  // the scene's first frame sets its goal
  auto* number = kestrune::LocationNumber::instance();
  if (number) {
    result.location = kestrune::hc_kestrune_core::EnumName(number->CurrentLocation());
    result.locationNumber = number->CurrentLocationNumber();
  }
  purchases_ = 0;
  // The frame already run is counted, hence the start at step_. The sample time advances by whole
  // intervals rather than from the current time, so delays do not add up: with an interval of 5
  // the marks are 0, 5, 10 and so on.
  double elapsed = step_, nextSample = 0.0;
  while (elapsed < limitSeconds) {
    auto* bar = kestrune::SubscribersBar::instance();
    if (elapsed >= nextSample) {
      Observe(result.location, elapsed, false);
      nextSample += sampleInterval_;
    }
    // Checked before the bot acts, so reached is set only while elapsed is below the limit.
    // Without a bar the loop runs to the limit.
    if (bar && bar->SubscribersAmount() >= bar->MaxSubscribersAmount()) {
      result.reached = true;
      break;
    }
    // The timer keeps growing while an ad blocks shopping, so an overdue round follows on the
    // first pass without an ad.
    if (!CloseAd() && sinceShopping_ >= kShoppingInterval) {
      sinceShopping_ = 0.0;
      // The return value of Shop cannot tell a purchase from an opened panel, so the counter is
      // compared instead.
      int before = purchases_;
      if (!WalkTutorial() && !Shop()) ClosePanels();
      if (purchases_ != before) Observe(result.location, elapsed, true);
    }
    bool panelOpen = false;
    for (auto* panel : world_.activeScene().FindObjectsOfType<kestrune::UpgradePopup>()) panelOpen |= panel->IsOpen();
    if (!panelOpen) Hold();
    Frame();
    elapsed += step_;
  }
  // Leaves the pointer up and the panels closed for whatever follows, such as ClaimReward. This
  // last frame is not part of result.seconds.
  Release();
  ClosePanels();
  Frame();
  result.seconds = elapsed;
  result.purchases = purchases_;
  if (auto* bar = kestrune::SubscribersBar::instance()) {
    result.subscribers = bar->SubscribersAmount();
    result.goal = bar->MaxSubscribersAmount();
  }
  if (auto* tap = kestrune::TapIncome::Instance()) result.incomePerTap = tap->IncomePerTap();
  if (auto* passive = kestrune::PassiveIncome::instance()) result.incomePerSecond = passive->IncomeInSec();
  return result;
}

bool Bot::ClaimReward() {
  auto* bar = kestrune::SubscribersBar::instance();
  if (!bar || !Press(bar->gameObject().Find("Button"))) return false;
  // The popup is looked up only after a frame has passed, giving the tap on the bar time to open
  // it; the second frame lets the claim take effect before the caller reads the balances.
  Frame();
  auto* popup = world_.activeScene().FindObjectOfType<kestrune::SubscribersPopup>();
  bool claimed = popup && popup->getButton && engine::ui::Press(*popup->getButton).ok;
  Frame();
  return claimed;
}

}  // namespace balance
