#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/boosters/BoostType.h"
#include "game/core/SavableValue.h"
#include "game/dialogs/Dialogs.h"
#include "game/text/CsvTable.h"
#include "game/text/TextAsset.h"

namespace engine {
class Animation;
}

class DialogBox;
class TextAppear;

// Decides when the hero speaks, runs one dialog of the dialog table in the player's language and tells
// the game when it starts and ends. Each dialog is shown once in the game's life ("_dialogShowed"); a
// dialog that opens a tutorial step is recorded only when the tutorial reports the step done, so an
// unfinished step plays its dialog again on the next start.
//
// One dialog or step at a time: the manager stays busy from a dialog's start until its step ends, or,
// for the location dialogs that have no step, until their last message has been read.
class DialogManager : public engine::Component {
 public:
  using ShownMap = std::map<Dialogs, bool>;

  // True when a dialog starts, false when its last message has been read (or for the subscribers signal).
  static inline engine::StaticEvent<bool, Dialogs> OnDialogStarted;
  // The hero's animation named by the message that starts printing.
  static inline engine::StaticEvent<std::string> OnAnimationTriggerSet;

  static DialogManager* instance();

  // Designer fields.
  engine::Handle<DialogBox> dialogBox;
  std::shared_ptr<const TextAsset> dialogs;
  float duration = 1.0f;  // seconds over which one message is typed
  std::string rusFont = "DejaVuSans-Cyrillic";
  std::string engFont = "DejaVuSans";
  int _rusColumn = 2;
  int _engColumn = 3;
  int _ukrColumn = 4;
  int _esColumn = 5;
  int _ptColumn = 6;
  float _triggerAmount = 100.0f;

  void SetDialog(Dialogs dialog);
  void StartDialog();
  // Prints the current message; the scene calls it for the first one once the box has appeared.
  void StartPrintText();
  // A tap on the box: completes the typing, or moves on, or ends the dialog after its last message.
  void NextMessage();
  void EndDialog(Dialogs dialog);
  void CanBeShowed(bool popupIsUp) { _canBeShowed = !popupIsUp; }
  void IsBoostActive(kestrune::BoostType type, bool isActive);
  void CheckForFullSubscribers();
  void CheckForRewardGot();
  void CheckForTrigger(float amount);
  void SaveDialog();
  void SetDictionary();
  void AssignButton();

  bool IsShown(Dialogs dialog) const;
  bool isActive() const { return _isActive; }
  // The dialog whose box is on screen, if any.
  std::optional<Dialogs> ShownDialog() const;
  const std::vector<Message>& messages() const { return _messages; }
  int messageNumber() const { return _messageNumber; }
  float amount() const { return _amount; }
  const std::string& currentFont() const { return _currentFont; }
  int currentColumn() const { return _currentColumn; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool IsLocationDialog(Dialogs dialog) const;
  void FinishMessages();

  engine::Handle<TextAppear> _textAppear;
  engine::Handle<engine::Animation> _animation;
  engine::Handle<engine::ui::Button> _button;
  std::string _currentFont;
  ShownMap _dialogShowed;
  std::optional<kestrune::hc_kestrune_core::SavableValue<std::shared_ptr<ShownMap>>> _dialogShowedSave;
  int _messageNumber = 0;
  int _currentColumn = 3;
  std::vector<Message> _messages;
  Dialogs _dialog = Dialogs::tutorStartDialog;
  bool _isActive = false;
  bool _onScreen = false;      // from the start of a dialog to the end of its last message
  bool _messagePrinted = false;  // a tap before the first message has printed would skip it
  bool _canBeShowed = true;
  bool _isBoostActive = false;
  float _amount = 0.0f;
  bool _enoughSubscribers = false;
  bool _rewardGot = false;
  bool _rewardClaimed = false;
  engine::Connections connections_;
  engine::ScopedConnection subscribersFull_;
  engine::ScopedConnection rewardGot_;
  engine::ScopedConnection click_;
};
