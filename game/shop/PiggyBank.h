#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"

namespace kestrune {

// Fills with hard currency for every rewarded ad the player watches anywhere in the scene (it listens
// for its whole life, also while the shop is closed) and can be bought open once it holds enough.
// A purchase pays what the bank held when it started, which the store keeps with the transaction.
class PiggyBank : public engine::Component {
 public:
  static constexpr const char* kAmountKey = "piggyBankAmount";

  // Designer fields.
  engine::Handle<engine::ui::Button> unlockButton;  // the purchase button; pressable only when it may be bought
  engine::Handle<engine::ui::Text> text;

  int _amount = 0;
  int _maxAmount = 2000;
  int _minAmount = 1000;
  int _increaseAmountPerRV = 200;

  void IncreaseAmount();
  // Pays the content fixed when the purchase started (`payload`; the current content when it does
  // not read) and takes that much out of the bank.
  void OpenPiggyBank(const std::string& payload);
  void UpdateText();
  void CheckForOpen();
  void SaveValues();
  // What a purchase starting now pays.
  std::string PurchasePayload() const { return std::to_string(_amount); }

  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::optional<hc_kestrune_core::SavableValue<int>> _amountSave;
  engine::Connections connections_;
};

}  // namespace kestrune
