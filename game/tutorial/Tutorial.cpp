/*
 * Runs the tutorial as a small state machine driven by game events. The end of a dialog leads
 * through StartTutorial to SetTutorial, which points at a control and connects the events the step
 * waits for: first_ for the control that opens a popup, closed_ for that popup closing again,
 * complete_ for the action itself. These lead to FinishTutorial, which undoes the setup, saves and
 * raises OnTutorialEnds. _running admits one step at a time, and the new location step finishes
 * inside SetTutorial without waiting.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoosterPopup.h"
#include "game/core/InstanceSlot.h"
#include "game/dialogs/DialogManager.h"
#include "game/economy/TapIncome.h"
#include "game/flow/popups/Popup.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsController.h"
#include "game/shop/FreeCurrencyButton.h"
#include "game/tutorial/SmoothUIElementMove.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradePanels.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "game/upgrades/subscribers/SubscribersPopup.h"

namespace kestrune {

namespace {
constexpr float kMoveDelay = 0.5f;
constexpr const char* kMoveInvoke = "MoveCircle";

// The interactable button a target stands for: its own, else the first one inside it (its panel may
// only be shown a moment later).
engine::GameObject* Resolve(engine::GameObject* target) {
  // A target with its own button is returned as it is, even when that button is not interactable.
  // When no button inside qualifies, the target itself is used.
  if (!target || target->GetComponent<engine::ui::Button>()) return target;
  for (auto* button : target->GetComponentsInChildren<engine::ui::Button>(true)) {
    if (button->interactable && button->gameObject().activeSelf()) return &button->gameObject();
  }
  return target;
}
}  // namespace

Tutorial* Tutorial::instance() { return hc_kestrune_core::InstanceSlot<Tutorial>::Get(); }

void Tutorial::OnCreate() {
  hc_kestrune_core::InstanceSlot<Tutorial>::Set(this);
  _dialogShowedSave.emplace("_tutorialShowed", nullptr);
  // The saved value defaults to null, which means nothing was stored yet; every step is then
  // written out as not done.
  if (const auto& saved = _dialogShowedSave->Value()) {
    _dialogShowed = *saved;
  } else {
    for (int i = 0; i <= static_cast<int>(Tutorials::SubscribersFull); ++i) _dialogShowed[static_cast<Tutorials>(i)] = false;
    Save();
  }
}

void Tutorial::OnEnable() {
  dialogs_ = DialogManager::OnDialogStarted.Connect([this](bool started, Dialogs dialog) { StartTutorial(started, dialog); });
}

void Tutorial::OnDisable() {
  dialogs_.Disconnect();
  first_.Disconnect();
  complete_.Disconnect();
  closed_.Disconnect();
}

void Tutorial::Start() {
  struct Group {
    Tutorials step;
    const Groups* groups;
  };
  for (Group g : {Group{Tutorials::FirstUpgrade, &upgradeCanvasGroup}, Group{Tutorials::EnergyBooster, &energyBoosterCanvasGroup},
                  Group{Tutorials::Task, &taskCanvasGroup}, Group{Tutorials::NewLocation, &newLocationCanvasGroup},
                  Group{Tutorials::Shop, &shopCanvasGroup}}) {
    // Only the steps that introduce an interface group are listed. OnCreate must have filled the
    // done map before this runs.
    if (IsDone(g.step)) Reveal(*g.groups);
  }
}

bool Tutorial::IsDone(Tutorials step) const {
  // A step absent from a saved map counts as not done.
  auto it = _dialogShowed.find(step);
  return it != _dialogShowed.end() && it->second;
}

std::optional<Dialogs> Tutorial::RunningStep() const {
  if (!_running) return std::nullopt;
  return _tutorials;
}

engine::GameObject* Tutorial::PointedTarget() const { return _pointed.get(); }

std::optional<Tutorials> Tutorial::StepOf(Dialogs dialog) {
  switch (dialog) {
    case Dialogs::tutorStartDialog: return Tutorials::Start;
    case Dialogs::tutorFirstUpdateDialog: return Tutorials::FirstUpgrade;
    case Dialogs::tutorEnergyBoosterDialog: return Tutorials::EnergyBooster;
    case Dialogs::tutorTaskDialog: return Tutorials::Task;
    case Dialogs::tutorShopDialog: return Tutorials::Shop;
    case Dialogs::tutorNewLocationDialog: return Tutorials::NewLocation;
    case Dialogs::SubscribersFull: return Tutorials::SubscribersFull;
    default: return std::nullopt;
  }
}

void Tutorial::StartTutorial(bool started, Dialogs dialog) {
  if (started) return;
  // These dialogs teach nothing and have no step, so they leave here before SetTutorial would log
  // them as an error.
  if (dialog == Dialogs::ForestLocation_Dialog || dialog == Dialogs::MinecraftLocation_Dialog ||
      dialog == Dialogs::GymLocation_Dialog) {
    return;
  }
  SetTutorial(dialog);
}

void Tutorial::SetCanvasGroupTrue(engine::ui::CanvasGroup& group) {
  group.alpha = 1.0f;
  group.interactable = true;
  group.blocksRaycasts = true;
}

void Tutorial::Reveal(const Groups& groups) {
  for (const auto& group : groups) {
    if (group) SetCanvasGroupTrue(*group);
  }
}

// A fresh copy is stored, so later changes to _dialogShowed reach the saved value only through
// another Save.
void Tutorial::Save() { _dialogShowedSave->SetValue(std::make_shared<DoneMap>(_dialogShowed)); }

void Tutorial::MoveCircle(engine::GameObject* target) {
  // The delayed call keeps a handle instead of the raw pointer, because the target may be
  // destroyed during the wait.
  engine::Handle<engine::GameObject> handle(target);
  Invoke(kMoveInvoke, kMoveDelay, [this, handle] {
    if (SmoothUIElementMove* pointer = circle.get()) pointer->MoveToTarget(handle.get());
  });
}

void Tutorial::PointAt(const Targets& targets, std::size_t index, bool delayed) {
  // Drops a delayed move still waiting; otherwise it would pull the pointer back to the earlier
  // target after this one was set.
  CancelInvoke(kMoveInvoke);
  // An index past the end gives no target: the pointer stops its glide and lets touches through
  // again.
  engine::GameObject* target = index < targets.size() ? Resolve(targets[index].get()) : nullptr;
  _pointed = engine::Handle<engine::GameObject>(target);
  if (delayed) {
    MoveCircle(target);
  } else if (SmoothUIElementMove* pointer = circle.get()) {
    pointer->MoveToTarget(target);
  }
}

void Tutorial::SetTutorial(Dialogs tutorial) {
  if (!StepOf(tutorial)) {
    engine::log::Error("ArgumentOutOfRangeException: tutorial");
    return;
  }
  // One step at a time; the dialog manager never asks for a second, this only makes sure.
  if (_running) return;
  _running = true;
  _tutorials = tutorial;
  first_.Disconnect();
  complete_.Disconnect();
  closed_.Disconnect();
  SmoothUIElementMove* pointer = circle.get();
  // Only the booster step shows the pointer mirrored.
  if (pointer) pointer->Appear(tutorial == Dialogs::tutorEnergyBoosterDialog);

  switch (tutorial) {
    case Dialogs::tutorStartDialog:
      PointAt(startTutorialRects, 0, false);
      complete_ = TapIncome::OnTapDetected.Connect([this](bool tapped) {
        if (tapped) FinishTutorial();
      });
      break;
    case Dialogs::tutorFirstUpdateDialog:
      PointAt(upgradeTutorialRects, 0, true);
      Reveal(upgradeCanvasGroup);
      WaitForUpgradePanel();
      complete_ = upgrade_object::UpgradeController::OnLevelClaimed.Connect([this](UpgradeObjectType) { FinishTutorial(); });
      break;
    case Dialogs::tutorEnergyBoosterDialog:
      PointAt(boosterTutorialRects, 0, true);
      Reveal(energyBoosterCanvasGroup);
      // The tap on the booster button moves the pointer to the second target. From then on either
      // a purchase or the popup's closing ends the step, whichever comes first.
      first_ = Booster::OnBoostButtonTapped.Connect([this](BoostType, int, int) {
        first_.Disconnect();
        PointAt(boosterTutorialRects, 1, false);
        WatchClose(nullptr);
      });
      complete_ = BoosterPopup::OnBoostBought.Connect([this](BoostType) { FinishTutorial(); });
      break;
    case Dialogs::tutorTaskDialog:
      PointAt(taskTutorialRects, 0, true);
      Reveal(taskCanvasGroup);
      first_ = quests::QuestsController::OnQuestButtonTapped.Connect([this] {
        first_.Disconnect();
        PointAt(taskTutorialRects, 1, false);
        WatchClose(nullptr);
      });
      complete_ = quests::Quest::OnRewardGot.Connect([this](quests::QuestType, quests::Quest*) { FinishTutorial(); });
      break;
    case Dialogs::tutorShopDialog:
      PointAt(shopTutorialRects, 0, true);
      Reveal(shopCanvasGroup);
      // The signal carries true for an opening and false for a closing. The first popup to open
      // counts as the shop, whichever popup it is.
      first_ = Popup::OnPopupOpened.Connect([this](bool up) {
        if (!up) return;
        first_.Disconnect();
        PointAt(shopTutorialRects, 1, false);
        WatchClose(nullptr);
      });
      complete_ = FreeCurrencyButton::OnFreeCurrencyGet.Connect([this] { FinishTutorial(); });
      break;
    case Dialogs::tutorNewLocationDialog:
      PointAt(newLocationTutorialRects, 0, true);
      Reveal(newLocationCanvasGroup);
      // The masks are raised here because this case returns before the shared loop at the end.
      for (const auto& mask : masks) {
        if (mask) mask->SetActive(true);
      }
      // Done at once; the pointer and the masks stay on the map button until the scene is left.
      _running = false;
      _dialogShowed[Tutorials::NewLocation] = true;
      Save();
      OnTutorialEnds.Raise(Dialogs::tutorNewLocationDialog);
      return;
    case Dialogs::SubscribersFull:
      PointAt(subscribersTutorialRects, 0, true);
      WaitForSubscribersBar();
      complete_ = SubscribersPopup::OnRewardGot.Connect([this] { FinishTutorial(); });
      break;
    default: break;
  }
  for (const auto& mask : masks) {
    if (mask) mask->SetActive(true);
  }
}

void Tutorial::WaitForUpgradePanel() {
  // Called again by WatchClose each time the panel closes without a purchase, so the player can go
  // through the two stages as often as needed. complete_ stays connected throughout.
  first_ = upgrade_object::UpgradeButtons::OnButtonPressed.Connect([this](PopupTypes) {
    first_.Disconnect();
    PointAt(upgradeTutorialRects, 1, false);
    WatchClose(&Tutorial::WaitForUpgradePanel);
  });
}

void Tutorial::WaitForSubscribersBar() {
  first_ = SubscribersBar::OnSubscribersTapped.Connect([this](float) {
    first_.Disconnect();
    PointAt(subscribersTutorialRects, 1, false);
    WatchClose(&Tutorial::WaitForSubscribersBar);
  });
}

// After the first event of a two-stage step the popup it opened may close again: without `rearm` the
// step ends there; with it the pointer goes back to the first control and the step waits for it again.
void Tutorial::WatchClose(void (Tutorial::*rearm)()) {
  // The popup may already be open when the first event arrives, or may open just after it. A
  // closing counts only once a popup has been seen open, so a closing signal that comes earlier
  // can't end the step or send it back.
  _popupSeenOpen = !OpenPopups(world()).empty();
  closed_ = Popup::OnPopupOpened.Connect([this, rearm](bool up) {
    if (up) {
      _popupSeenOpen = true;
      return;
    }
    if (!_popupSeenOpen) return;
    closed_.Disconnect();
    if (!rearm) {
      FinishTutorial();
      return;
    }
    // The comparison covers the two functions passed as rearm; a third one would need its own
    // target list here, or it would point at the subscribers control.
    const Targets& targets = rearm == &Tutorial::WaitForUpgradePanel ? upgradeTutorialRects : subscribersTutorialRects;
    PointAt(targets, 0, false);
    (this->*rearm)();
  });
}

void Tutorial::FinishTutorial() {
  // The action and the closing of its popup can both lead here; the second call finds _running
  // cleared and does nothing.
  if (!_running) return;
  std::optional<Tutorials> step = StepOf(_tutorials);
  if (!step) {
    engine::log::Error("ArgumentOutOfRangeException: tutorial");
    return;
  }
  _running = false;
  first_.Disconnect();
  complete_.Disconnect();
  closed_.Disconnect();
  // A step can end within the half second before its delayed move; without this the pointer would
  // be sent to the control after it had been told to disappear.
  CancelInvoke(kMoveInvoke);
  _pointed.reset();
  if (SmoothUIElementMove* pointer = circle.get()) pointer->Dissappear();
  _dialogShowed[*step] = true;
  for (const auto& mask : masks) {
    if (mask) mask->SetActive(false);
  }
  Save();
  // Raised last, when the step is saved and _running is clear, so a listener sees it as done and
  // can start another step.
  OnTutorialEnds.Raise(_tutorials);
}

}  // namespace kestrune
