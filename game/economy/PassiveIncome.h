#pragma once
#include <array>
#include <memory>
#include <optional>

#include "engine/anim/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/economy/BoostCombination.h"
#include "game/economy/EconomyData.h"
#include "game/dialogs/Dialogs.h"
#include "game/upgrades/HardValueUpgrades.h"

namespace kestrune {

class AFKIncomePopup;

// Coins the channel earns by itself: the income per second, paid once a second while payouts are not
// paused, and the offline payout for the time away, offered through the offline-income popup.
class PassiveIncome : public engine::Component {
 public:
  static PassiveIncome* instance();

  // Raised just before an offline payout within the location's cap is offered; popups close on it.
  static inline engine::StaticEvent<> OnAfkGoldSet;

  // Designer fields.
  engine::Handle<AFKIncomePopup> afkIncomePopup;
  std::shared_ptr<const IncomeValuesSO> values;
  engine::Color standartColor = engine::Color::White();
  engine::Color highlightedColor{1.0f, 0.85f, 0.2f, 1.0f};

  // Base income plus the improvement percent, times the running boosts.
  double IncomeInSec() const;
  void IncreaseIncome(double value);

  bool isBlocked() const { return _isBlocked; }
  bool canBeShowed() const { return _canBeShowed->Value(); }
  // What the counter shows now (rises to include the tap income while the play area is held).
  double shownIncome() const { return _income; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  static constexpr float kTimerMax = 1.0f;
  static constexpr long long kNoPayoutUpTo = 120;

  void GetAFKGold();
  void UpdateText(double perSecond);
  void Refresh();
  void UpdateIncomeWithTap(bool isTapped);
  engine::Routine Highlight(bool isTapped, double tapIncome);
  void Boost(int multiply, bool running);
  void IncreaseIncomeForHardValue(HardValueImprovementsType type, int percent);
  void DialogManagerOnOnDialogStarted(bool active, Dialogs dialog);
  void StopCounting(bool active, Dialogs dialog);
  void StartCount(Dialogs dialog);

  double _incomeInSec = 0.0;
  double _perecent = 0.0;
  std::optional<hc_kestrune_core::SavableValue<double>> _incomeInSecSave;
  std::optional<hc_kestrune_core::SavableValue<double>> _percentSave;
  std::optional<hc_kestrune_core::SavableValue<bool>> _canBeShowed;
  engine::Handle<engine::ui::Text> _text;
  bool _isBlocked = false;
  BoostCombination _boost;
  float _timer = 0.0f;
  double _income = 0.0;
  // The offline cap in seconds by location number.
  std::array<double, 4> _afkTimers{};
  engine::RoutineId highlight_;
  engine::Connections connections_;
};

}  // namespace kestrune
