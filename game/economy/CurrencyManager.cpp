/*
 * Keeps an unsigned balance in a saved value whose own change event drives the public one, so
 * adding and spending only limit the result and store it.
 */
#include "game/economy/CurrencyManager.h"

#include <limits>

namespace kestrune::managers {

void CurrencyManager::OnCreate() {
  PersistentSingleton::OnCreate();
  _currency.emplace("Currency", 0u);
}

void CurrencyManager::OnEnable() {
  connections_ += _currency->OnChanged.Connect([this] { MoneyChangedEvent.Raise(_currency->Value()); });
}

void CurrencyManager::OnDisable() { connections_.Clear(); }

void CurrencyManager::Start() { MoneyChangedEvent.Raise(_currency->Value()); }

void CurrencyManager::AddCurrency(std::uint32_t amount) {
  std::uint32_t balance = _currency->Value();
  // Measuring the room first avoids an overflowing sum: at 4294967290 the room is 5, so adding 10
  // stores 4294967295.
  std::uint32_t room = std::numeric_limits<std::uint32_t>::max() - balance;
  _currency->SetValue(amount > room ? std::numeric_limits<std::uint32_t>::max() : balance + amount);
}

void CurrencyManager::SpendCurrency(std::uint32_t amount) {
  std::uint32_t balance = _currency->Value();
  _currency->SetValue(balance < amount ? 0u : balance - amount);
}

}  // namespace kestrune::managers
