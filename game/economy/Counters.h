#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"

namespace kestrune {

// The soft currency ("coins") of the current scene. Every change is saved at once and announced;
// handlers run inside the operation and already see the new balance.
class Counter : public engine::Component {
 public:
  static Counter* instance();

  // The balance, after every change and on request.
  static inline engine::StaticEvent<double> OnCoinsAmountChanged;
  // An amount just spent, truncated toward zero (a whole number, possibly beyond any int).
  static inline engine::StaticEvent<double> OnCoinsAmountSpend;
  // An amount just gained; raised before OnCoinsAmountChanged.
  static inline engine::StaticEvent<double> OnCoinsAmountGet;

  engine::Handle<engine::ui::Text> text;  // designer
  double coinsAmount = 0.0;

  double CoinsAmount() const { return coinsAmount; }
  void Add(double amount);
  bool CanBuy(double price) const { return coinsAmount >= price; }
  // Spends without a check: callers ask CanBuy first. The balance may go below zero otherwise.
  void Buy(double price);
  // Raises OnCoinsAmountChanged with the balance again.
  void Check();
  // Coins gained since the last report to analytics.
  double moneyCollected() const { return _moneyCollected->Value(); }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void UpdateText();
  void Remove(double price);

  std::optional<hc_kestrune_core::SavableValue<double>> amountOfCoins;
  std::optional<hc_kestrune_core::SavableValue<double>> _moneyCollected;
  engine::Connections connections_;
};

// The hard currency of the current scene. A new player starts with 110.
class HardValueCounter : public engine::Component {
 public:
  static constexpr int kStartingAmount = 110;
  static HardValueCounter* instance();

  static inline engine::StaticEvent<int> OnCoinsAmountChanged;
  static inline engine::StaticEvent<int> OnCoinsSpend;

  engine::Handle<engine::ui::Text> text;  // designer
  int coinsAmount = 0;

  int CoinsAmount() const { return coinsAmount; }
  void Add(int amount);
  // Checking and paying in one call: false and nothing changes when the balance is short; otherwise
  // the price is spent at once.
  bool CanBuy(int price);
  void Check();
  int moneyCollected() const { return _moneyCollected->Value(); }

  void OnCreate() override;
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void UpdateText();

  std::optional<hc_kestrune_core::SavableValue<int>> amountOfCoins;
  std::optional<hc_kestrune_core::SavableValue<int>> _moneyCollected;
};

}  // namespace kestrune
