#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/dialogs/Dialogs.h"
#include "game/tutorial/Tutorials.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class PassThroughClick;
class SmoothUIElementMove;

// Teaches the main actions one at a time. When a dialog's last message has been read, its step shows
// the masks, reveals the interface group it introduces and points at the control to use; it waits for
// one or two game events, then hides the pointer and masks, saves itself done ("_tutorialShowed") and
// raises OnTutorialEnds. Groups of steps not yet done stay hidden across runs.
//
// Every step ends on something the player can always do at that moment: the booster, quest and shop
// steps also end when their popup is closed (the player may have no gems, no ad ready, no finished
// quest or a free gift still cooling down); the upgrade and subscribers steps point back at their
// first control when their popup closes before the purchase or the claim.
class Tutorial : public engine::Component {
 public:
  using Targets = std::vector<engine::Handle<engine::GameObject>>;
  using Groups = std::vector<engine::Handle<engine::ui::CanvasGroup>>;
  using DoneMap = std::map<Tutorials, bool>;

  // A step is complete; the argument is the dialog that opened it.
  static inline engine::StaticEvent<Dialogs> OnTutorialEnds;

  static Tutorial* instance();

  // Designer fields. A target without a button of its own points at the first interactable button
  // inside it, when there is one.
  engine::Handle<SmoothUIElementMove> circle;
  engine::Handle<PassThroughClick> click;
  std::vector<engine::Handle<engine::GameObject>> masks;
  Targets startTutorialRects;
  Targets upgradeTutorialRects;
  Groups upgradeCanvasGroup;
  Targets boosterTutorialRects;
  Groups energyBoosterCanvasGroup;
  Targets taskTutorialRects;
  Groups taskCanvasGroup;
  Targets shopTutorialRects;
  Groups shopCanvasGroup;
  Targets newLocationTutorialRects;
  Groups newLocationCanvasGroup;
  Targets subscribersTutorialRects;

  void StartTutorial(bool started, Dialogs dialog);
  void SetTutorial(Dialogs tutorial);
  void FinishTutorial();
  void MoveCircle(engine::GameObject* target);
  static void SetCanvasGroupTrue(engine::ui::CanvasGroup& group);

  bool IsDone(Tutorials step) const;
  // The dialog of the step that waits for the player, if any.
  std::optional<Dialogs> RunningStep() const;
  // Where the pointer points (or is about to), or nullptr.
  engine::GameObject* PointedTarget() const;

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  static std::optional<Tutorials> StepOf(Dialogs dialog);
  void Reveal(const Groups& groups);
  void PointAt(const Targets& targets, std::size_t index, bool delayed);
  void Save();
  void WaitForUpgradePanel();
  void WaitForSubscribersBar();
  void WatchClose(void (Tutorial::*rearm)());

  Dialogs _tutorials = Dialogs::tutorStartDialog;
  bool _running = false;
  bool _popupSeenOpen = false;
  DoneMap _dialogShowed;
  std::optional<hc_kestrune_core::SavableValue<std::shared_ptr<DoneMap>>> _dialogShowedSave;
  engine::Handle<engine::GameObject> _pointed;
  engine::ScopedConnection dialogs_;
  engine::ScopedConnection first_;
  engine::ScopedConnection complete_;
  engine::ScopedConnection closed_;
};

}  // namespace kestrune
