/*
 * Decides when hidden booster offers appear and keeps a saved map of which boosters are running.
 * Start restores the map and shows again the offers that were running or have saved time;
 * afterwards Update counts down and, if CanBeShowedNew agrees, SetBoostActive shows a random
 * hidden one. Activation events flow through ChangeValues into the map and straight to the save.
 * The countdown stands still until the tutorial's end sets the saved _canBeShowed flag.
 */
#include "game/boosters/BoostersMenuController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "game/boosters/Booster.h"
#include "game/dialogs/DialogManager.h"
#include "game/tutorial/Tutorial.h"
#include "game/upgrades/HardValueUpgrades.h"

namespace kestrune {

Booster* BoostersMenuController::At(int index) const {
  // The indices come from editable fields, so one outside the list gives null and callers must
  // check for it.
  if (index < 0 || index >= static_cast<int>(boosters.size())) return nullptr;
  return boosters[static_cast<std::size_t>(index)].get();
}

void BoostersMenuController::OnCreate() {
  _dictionarySetted.emplace("boostersDictionary", false);
  _activeBoostersSave.emplace("boostersActiveDictionary", nullptr);
  _canBeShowed.emplace("boosterCanBeShowed", false);
  _activeBoosters.clear();
  _random.seed(engine::services().seed() * 2246822519u + 3u);
}

void BoostersMenuController::OnEnable() {
  connections_ += Booster::OnBoostActivated.Connect([this](BoostType t, bool running) { ChangeValues(t, running); });
  connections_ += Tutorial::OnTutorialEnds.Connect([this](Dialogs d) { TutorialOnOnTutorialEnds(d); });
  connections_ += DialogManager::OnDialogStarted.Connect(
      [this](bool running, Dialogs d) { DialogManagerOnOnDialogStarted(running, d); });
  // A hidden offer does not hear the improvements; keep their percent for it here.
  connections_ += HardValueUpgrades::OnLevelUpgraded.Connect([this](HardValueImprovementsType t, int percent) {
    for (const auto& b : boosters) {
      if (b && !b->isActiveAndEnabled()) Booster::ApplyImprovement(b->type, t, percent);
    }
  });
}

void BoostersMenuController::OnDisable() { connections_.Clear(); }

void BoostersMenuController::Start() {
  InitDictionary();
  _timer = _timerMax;
}

void BoostersMenuController::InitDictionary() {
  const auto& saved = _activeBoostersSave->Value();
  // Both the flag and the map are needed: a set flag with a null map falls through to a rebuild.
  if (_dictionarySetted->Value() && saved) {
    _activeBoosters = *saved;
  } else {
    // A damaged or missing map is made afresh rather than leaving the offers without one.
    _activeBoosters.clear();
    for (BoostType t : {BoostType::EnergyBooster, BoostType::PassiveIncomeBooster3x, BoostType::TapIncomeBooster3x,
                        BoostType::PassiveAndTapIncome30x}) {
      _activeBoosters[t] = false;
    }
    SaveDictionary();
    // Set after the map is saved, so the flag does not announce a map that has not been written
    // yet.
    _dictionarySetted->SetValue(true);
  }
  CheckDictionary();
}

void BoostersMenuController::CheckDictionary() {
  struct Entry {
    BoostType type;
    int index;
  };
  for (Entry e : {Entry{BoostType::EnergyBooster, _energyIndex}, Entry{BoostType::PassiveIncomeBooster3x, _passiveIndex},
                  Entry{BoostType::TapIncomeBooster3x, _tapIndex}, Entry{BoostType::PassiveAndTapIncome30x, _boostIndex}}) {
    auto it = _activeBoosters.find(e.type);
    // A type missing from the restored map counts as not running, and find does not add it as
    // operator[] would.
    bool running = it != _activeBoosters.end() && it->second;
    // A booster that ends because its scene closes still has paid time to resume.
    if (!running && !Booster::HasSavedTime(e.type)) continue;
    if (Booster* b = At(e.index)) b->gameObject().SetActive(true);
  }
}

bool BoostersMenuController::CanBeShowedNew() const {
  int shown = 0;
  int running = 0;
  for (const auto& b : boosters) {
    if (!b || !b->gameObject().activeSelf()) continue;
    ++shown;
    if (b->IsActive()) ++running;
  }
  // If every shown offer is running, or none is shown, another may appear unless all are already
  // out. Otherwise an unused offer is waiting and the limit is two: one shown and idle allows a
  // second, while two shown with one running allows no more.
  if (shown == running) return shown != static_cast<int>(boosters.size());
  return shown < 2;
}

void BoostersMenuController::SetBoostActive() {
  _inActiveBoosters.clear();
  for (const auto& b : boosters) {
    if (b && !b->gameObject().activeSelf()) _inActiveBoosters.push_back(b.get());
  }
  // With an empty list, size() - 1 below would wrap around to a huge upper bound.
  if (_inActiveBoosters.empty()) return;
  std::uniform_int_distribution<std::size_t> pick(0, _inActiveBoosters.size() - 1);
  Booster* chosen = _inActiveBoosters[pick(_random)];
  chosen->gameObject().SetSiblingIndex(3);
  chosen->gameObject().SetActive(true);
}

void BoostersMenuController::Update() {
  if (!canBeShowed()) return;
  _timer -= time().deltaTime;
  if (_timer > 0.0f) return;
  if (CanBeShowedNew()) SetBoostActive();
  // The wait restarts even when there was no room, and any overshoot is dropped: -0.4 goes back to
  // the full 20 seconds.
  _timer = _timerMax;
}

void BoostersMenuController::ChangeValues(BoostType type, bool running) {
  _activeBoosters[type] = running;
  SaveDictionary();
}

void BoostersMenuController::SaveDictionary() {
  // Saves a fresh copy, so later edits of _activeBoosters do not alter the stored map before the
  // next save.
  _activeBoostersSave->SetValue(std::make_shared<ActiveMap>(_activeBoosters));
}

void BoostersMenuController::TutorialOnOnTutorialEnds(Dialogs dialog) {
  if (dialog == Dialogs::tutorEnergyBoosterDialog) _canBeShowed->SetValue(true);
}

void BoostersMenuController::DialogManagerOnOnDialogStarted(bool, Dialogs dialog) {
  // The event's bool is ignored, so only the dialog's identity matters.
  if (dialog == Dialogs::tutorEnergyBoosterDialog) SetTutorial();
}

void BoostersMenuController::SetTutorial() {
  Booster* b = At(_boostIndex);
  if (!b) return;
  b->gameObject().SetActive(true);
  b->SetTutorial();
}

}  // namespace kestrune
