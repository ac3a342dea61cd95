/*
 * Runs the hero's dialogs from trigger to saved record. Start and CheckForTrigger choose a dialog,
 * SetDialog loads its messages for the current language, and StartDialog announces it and plays
 * the box animation. StartPrintText then types one message at a time while NextMessage reacts to
 * taps, until FinishMessages announces the end. For dialogs with a tutorial step, EndDialog later
 * writes the record and frees the manager. _isActive guards this whole span, while _onScreen
 * covers only the part where messages are being read.
 */
#include "game/dialogs/DialogManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/boosters/Booster.h"
#include "game/core/InstanceSlot.h"
#include "game/dialogs/DialogBox.h"
#include "game/dialogs/TextAppear.h"
#include "game/economy/Counters.h"
#include "game/flow/popups/Popup.h"
#include "game/locations/LocationNumber.h"
#include "game/text/CSVParser.h"
#include "game/text/Localization.h"
#include "game/tutorial/Tutorial.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "game/upgrades/subscribers/SubscribersPopup.h"

using kestrune::hc_kestrune_core::InstanceSlot;
using kestrune::level_map::Locations;

DialogManager* DialogManager::instance() { return InstanceSlot<DialogManager>::Get(); }

void DialogManager::OnCreate() {
  InstanceSlot<DialogManager>::Set(this);
  _textAppear = gameObject().GetComponent<TextAppear>();
  _animation = gameObject().GetComponent<engine::Animation>();
  _button = gameObject().GetComponentInChildren<engine::ui::Button>(true);
  // The null default marks a player without a record; Start then builds a fresh dictionary instead
  // of copying a saved one.
  _dialogShowedSave.emplace("_dialogShowed", nullptr);
}

void DialogManager::OnEnable() {
  connections_ += kestrune::Counter::OnCoinsAmountGet.Connect([this](double amount) { CheckForTrigger(static_cast<float>(amount)); });
  connections_ += kestrune::Popup::OnPopupOpened.Connect([this](bool up) { CanBeShowed(up); });
  connections_ += kestrune::Booster::OnBoostActivated.Connect([this](kestrune::BoostType t, bool on) { IsBoostActive(t, on); });
  connections_ += kestrune::Tutorial::OnTutorialEnds.Connect([this](Dialogs d) { EndDialog(d); });
}

// Drops only the connections made in OnEnable. Those made in Start sit in their own members and
// survive a disable, since Start would not make them again.
void DialogManager::OnDisable() { connections_.Clear(); }

void DialogManager::Start() {
  if (const auto& saved = _dialogShowedSave->Value()) {
    _dialogShowed = *saved;
  } else {
    SetDictionary();
  }
  AssignButton();
  kestrune::LocationNumber* number = kestrune::LocationNumber::instance();
  Locations here = number ? number->CurrentLocation() : Locations::None;
  struct LocationDialog {
    Dialogs dialog;
    Locations location;
  };
  for (LocationDialog d : {LocationDialog{Dialogs::ForestLocation_Dialog, Locations::Forest},
                           LocationDialog{Dialogs::GymLocation_Dialog, Locations::Gym},
                           LocationDialog{Dialogs::MinecraftLocation_Dialog, Locations::Minecraft}}) {
    if (IsShown(d.dialog) || here != d.location) continue;
    // Recorded at once, so leaving mid-dialog does not replay it; the manager stays busy until it ends.
    SetDialog(d.dialog);
    // Must follow SetDialog, which does not start a dialog already recorded as shown.
    _dialogShowed[d.dialog] = true;
    SaveDialog();
  }
  // These two signals matter only until their dialog has been shown, so a later session does not
  // connect them at all.
  if (!IsShown(Dialogs::SubscribersFull)) {
    subscribersFull_ = kestrune::SubscribersBar::OnSubscribersFull.Connect([this] { CheckForFullSubscribers(); });
  }
  if (!IsShown(Dialogs::tutorNewLocationDialog)) {
    rewardGot_ = kestrune::SubscribersPopup::OnRewardGot.Connect([this] { CheckForRewardGot(); });
  }
  // Comes last, so a location dialog started above wins: SetDialog returns at once while busy, and
  // the start dialog stays unrecorded for another session.
  if (!IsShown(Dialogs::tutorStartDialog)) SetDialog(Dialogs::tutorStartDialog);
}

void DialogManager::AssignButton() {
  if (engine::ui::Button* button = _button.get()) click_ = button->onClick.Connect([this] { NextMessage(); });
}

// A dialog missing from the record counts as not shown.
bool DialogManager::IsShown(Dialogs dialog) const {
  auto it = _dialogShowed.find(dialog);
  return it != _dialogShowed.end() && it->second;
}

bool DialogManager::IsLocationDialog(Dialogs dialog) const {
  return dialog == Dialogs::ForestLocation_Dialog || dialog == Dialogs::GymLocation_Dialog ||
         dialog == Dialogs::MinecraftLocation_Dialog;
}

std::optional<Dialogs> DialogManager::ShownDialog() const {
  // _dialog keeps its old value after a dialog ends, so it can't tell by itself whether anything
  // is on screen.
  if (!_onScreen) return std::nullopt;
  return _dialog;
}

// A request made while the manager is busy is dropped, not queued; the caller has to ask again
// later.
void DialogManager::SetDialog(Dialogs dialog) {
  if (_isActive) return;
  if (!IsShown(dialog)) {
    _messages.clear();
    _messageNumber = 0;
    _dialog = dialog;
    kestrune::Localization* localization = kestrune::Localization::Instance();
    kestrune::Languages language = localization ? localization->CurrentLanguage() : kestrune::Languages::en;
    switch (language) {
      case kestrune::Languages::en: _currentFont = engFont; _currentColumn = _engColumn; break;
      case kestrune::Languages::ua: _currentFont = rusFont; _currentColumn = _ukrColumn; break;
      case kestrune::Languages::ru: _currentFont = rusFont; _currentColumn = _rusColumn; break;
      case kestrune::Languages::es: _currentFont = engFont; _currentColumn = _esColumn; break;
      case kestrune::Languages::pt: _currentFont = engFont; _currentColumn = _ptColumn; break;
      default:
        // Leaves before _isActive is set, so an unhandled language starts nothing and does not
        // block later dialogs.
        engine::log::Error("ArgumentOutOfRangeException: language");
        return;
    }
    if (dialogs) {
      // Without a CSVParser the table is read directly, with the dialog's enum name as the key.
      CSVParser* parser = CSVParser::instance();
      _messages = parser ? parser->DialogParse(dialog, *dialogs, _currentColumn) : csv::Dialog(
          kestrune::hc_kestrune_core::EnumName(dialog), *dialogs, _currentColumn);
    }
    // Set before StartDialog, because a location dialog without messages frees the manager inside
    // that call; setting it afterwards would leave the manager busy with nothing to end it.
    _isActive = true;
    StartDialog();
    return;
  }
  _isActive = true;
}

void DialogManager::StartDialog() {
  _onScreen = true;
  _messagePrinted = false;
  // Raised before the check for messages, so listeners get a start and an end even for an empty
  // dialog.
  OnDialogStarted.Raise(true, _dialog);
  // A dialog the table lacks has nothing to show: it ends at once rather than waiting on an empty box.
  if (_messages.empty()) {
    FinishMessages();
    return;
  }
  if (engine::Animation* animation = _animation.get()) animation->Play("DialogAppear");
}

void DialogManager::StartPrintText() {
  // Makes a late call harmless, such as one arriving after the dialog has finished.
  if (!_onScreen || _messageNumber >= static_cast<int>(_messages.size())) return;
  const Message& message = _messages[static_cast<std::size_t>(_messageNumber)];
  _messagePrinted = true;
  if (TextAppear* text = _textAppear.get()) text->PrintText(message.message, duration, _currentFont);
  if (DialogBox* box = dialogBox.get()) box->SetText(message.message, false);
  OnAnimationTriggerSet.Raise(message.trigger);
}

// With two messages tapped while each is typing, four taps end the dialog: the first completes
// message 0, the second prints message 1, the third completes it, and the fourth raises the number
// to 2, which equals the size, and closes the box.
void DialogManager::NextMessage() {
  if (!_onScreen || !_messagePrinted) return;
  if (_messageNumber >= static_cast<int>(_messages.size())) return;
  TextAppear* text = _textAppear.get();
  if (text && text->IsPrinting()) {
    // The box jumps to its final height along with the text, so the full message isn't shown in a
    // box still growing.
    if (DialogBox* box = dialogBox.get()) box->GrowDialogBoxInstantly();
    text->PrintAllText(_messages[static_cast<std::size_t>(_messageNumber)].message);
    return;
  }
  ++_messageNumber;
  if (_messageNumber < static_cast<int>(_messages.size())) {
    StartPrintText();
    return;
  }
  if (text) text->DeleteText(1.0f);
  if (engine::Animation* animation = _animation.get()) animation->Play("DialogDissappear");
  FinishMessages();
}

// The last message has been read: the step of the dialog begins, and a dialog without one frees the
// manager (its record was written when it started).
void DialogManager::FinishMessages() {
  // Cleared before the event is raised, so listeners already see no dialog on screen and further
  // taps do nothing.
  _onScreen = false;
  _messageNumber = static_cast<int>(_messages.size());
  Dialogs dialog = _dialog;
  // Freed before the event, so a listener may start another dialog from it. Any other dialog keeps
  // the manager busy until EndDialog.
  if (IsLocationDialog(dialog)) _isActive = false;
  OnDialogStarted.Raise(false, dialog);
}

void DialogManager::EndDialog(Dialogs dialog) {
  _dialogShowed[dialog] = true;
  SaveDialog();
  // The end of a step other than the current one is recorded but does not free the manager.
  if (dialog == _dialog) _isActive = false;
}

void DialogManager::IsBoostActive(kestrune::BoostType type, bool isActive) {
  if (type == kestrune::BoostType::PassiveAndTapIncome30x) _isBoostActive = isActive;
}

// Only notes the fact and stops listening; the step itself begins from CheckForTrigger, at a coin
// gain when nothing blocks it.
void DialogManager::CheckForFullSubscribers() {
  _enoughSubscribers = true;
  subscribersFull_.Disconnect();
}

void DialogManager::CheckForRewardGot() {
  _rewardGot = true;
  // Unlike _rewardGot, which CheckForTrigger uses up, this stays set so that the subscribers step
  // can later tell that the reward is already taken.
  _rewardClaimed = true;
  rewardGot_.Disconnect();
}

void DialogManager::CheckForTrigger(float amount) {
  // Counted before the guard, so coins earned during a dialog, popup or boost still add up and an
  // overdue dialog opens at the first gain after the block. From zero, gains of 6 and 6 make 12,
  // which passes 10 and opens the first-update dialog; exactly 10 would not.
  _amount += amount;
  if (_isActive || !_canBeShowed || _isBoostActive) return;
  if (_amount > 10.0f && !IsShown(Dialogs::tutorFirstUpdateDialog)) {
    SetDialog(Dialogs::tutorFirstUpdateDialog);
    _amount = 0.0f;
    return;
  }
  if (_amount > _triggerAmount) {
    // One dialog per crossing, in this order: each start resets the amount, so the next needs more
    // than _triggerAmount again. Once all three are shown, control falls through to the checks
    // below.
    for (Dialogs d : {Dialogs::tutorEnergyBoosterDialog, Dialogs::tutorTaskDialog, Dialogs::tutorShopDialog}) {
      if (IsShown(d)) continue;
      SetDialog(d);
      _amount = 0.0f;
      return;
    }
  }
  if (_rewardGot) {
    _rewardGot = false;
    SetDialog(Dialogs::tutorNewLocationDialog);
    // The new-location step ends as soon as it begins, so the manager may already be free again.
    if (_isActive) return;
  }
  if (_enoughSubscribers) {
    _enoughSubscribers = false;
    _dialogShowed[Dialogs::SubscribersFull] = true;
    SaveDialog();
    // Claimed before the signal came: a step pointing at a spent bar could never end.
    if (_rewardClaimed) return;
    // Busy until the subscribers step ends, so no dialog starts beside it.
    _dialog = Dialogs::SubscribersFull;
    _isActive = true;
    // This step has no messages, so only the end signal is raised to begin it. _dialog was set so
    // that EndDialog recognises the step and frees the manager.
    OnDialogStarted.Raise(false, Dialogs::SubscribersFull);
  }
}

// Stores a copy of the map, so later changes to _dialogShowed reach the saved value only through
// another call.
void DialogManager::SaveDialog() { _dialogShowedSave->SetValue(std::make_shared<ShownMap>(_dialogShowed)); }

void DialogManager::SetDictionary() {
  _dialogShowed.clear();
  for (Dialogs d : {Dialogs::tutorStartDialog, Dialogs::tutorFirstUpdateDialog, Dialogs::tutorShopDialog,
                    Dialogs::tutorTaskDialog, Dialogs::tutorEnergyBoosterDialog, Dialogs::tutorNewLocationDialog,
                    Dialogs::ForestLocation_Dialog, Dialogs::GymLocation_Dialog, Dialogs::MinecraftLocation_Dialog,
                    Dialogs::SubscribersFull}) {
    _dialogShowed[d] = false;
  }
}
