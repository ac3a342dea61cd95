#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Event.h"
#include "game/core/SavableValue.h"
#include "game/core/SingleInstance.h"

namespace kestrune::managers {

// A generic currency that survives scene loads. The balance never goes below zero.
class CurrencyManager : public hc_kestrune_core::PersistentSingleton<CurrencyManager> {
 public:
  // The balance after a change, and once when the manager first runs.
  static inline engine::StaticEvent<std::uint32_t> MoneyChangedEvent;

  std::uint32_t Currency() const { return _currency->Value(); }
  bool IsEnoughCurrency(std::uint32_t amount) const { return _currency->Value() >= amount; }
  // Stops at the largest balance rather than wrapping round to a small one.
  void AddCurrency(std::uint32_t amount);
  // Spending more than the balance leaves zero.
  void SpendCurrency(std::uint32_t amount);

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  std::optional<hc_kestrune_core::SavableValue<unsigned>> _currency;
  engine::Connections connections_;
};

}  // namespace kestrune::managers
