#pragma once
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/boosters/BoostType.h"
#include "game/core/SavableValue.h"
#include "game/dialogs/Dialogs.h"

namespace kestrune {

class Booster;

// Brings an idle offer onto the screen every 20 seconds while there is room, once the player has
// been shown the boosters, and remembers which boosters were running.
class BoostersMenuController : public engine::Component {
 public:
  static constexpr float kTimerMax = 20.0f;
  using ActiveMap = std::map<BoostType, bool>;

  // Designer: the four offers; the index fields say which is which.
  std::vector<engine::Handle<Booster>> boosters;
  int _energyIndex = 0;
  int _passiveIndex = 1;
  int _tapIndex = 2;
  int _boostIndex = 3;

  void InitDictionary();
  void CheckDictionary();
  bool CanBeShowedNew() const;
  void SetBoostActive();
  void ChangeValues(BoostType type, bool running);
  void SaveDictionary();
  void ResetTimer() { _timer = _timerMax; }
  void TutorialOnOnTutorialEnds(Dialogs dialog);
  void DialogManagerOnOnDialogStarted(bool running, Dialogs dialog);
  void SetTutorial();

  bool canBeShowed() const { return _canBeShowed && _canBeShowed->Value(); }
  const ActiveMap& activeBoosters() const { return _activeBoosters; }
  float timer() const { return _timer; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  Booster* At(int index) const;

  ActiveMap _activeBoosters;
  std::optional<hc_kestrune_core::SavableValue<std::shared_ptr<ActiveMap>>> _activeBoostersSave;
  std::optional<hc_kestrune_core::SavableValue<bool>> _dictionarySetted;
  std::optional<hc_kestrune_core::SavableValue<bool>> _canBeShowed;
  std::vector<Booster*> _inActiveBoosters;
  float _timer = kTimerMax;
  float _timerMax = kTimerMax;
  std::mt19937 _random;
  engine::Connections connections_;
};

}  // namespace kestrune
