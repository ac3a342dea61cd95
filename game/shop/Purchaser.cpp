/*
 * Turns completed store purchases into hard currency. A notice is first checked against the saved
 * list of transactions; a new one is matched to a currency pack or the piggy bank, then added to
 * the list, and only then confirmed to the store.
 */
#include "game/shop/Purchaser.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/Counters.h"
#include "game/shop/PiggyBank.h"
#include "services/iap/Store.h"

namespace kestrune {
namespace {

constexpr const char* kPiggyBank = "shopoffer_piggybank";

}  // namespace

int Purchaser::PackAmount(const std::string& productId) {
  if (productId == "shopoffer_hc_small") return 400;
  if (productId == "shopoffer_hc_standart") return 1400;
  if (productId == "shopoffer_hc_big") return 3500;
  if (productId == "shopoffer_hc_huge") return 8400;
  return 0;
}

void Purchaser::OnCreate() {
  _piggyBank = gameObject().GetComponentInChildren<PiggyBank>(true);
  granted_.emplace(kGrantedKey, std::make_shared<std::vector<std::string>>());
}

// A save without a list counts as nothing granted.
bool Purchaser::WasGranted(const std::string& transactionID) const {
  const auto& ids = granted_->Value();
  return ids && std::find(ids->begin(), ids->end(), transactionID) != ids->end();
}

void Purchaser::OnPurchaseComplete(const iap::Product& product) {
  if (product.transactionID.empty() || WasGranted(product.transactionID)) {
    // A repeat is still confirmed, because the store may not have received the earlier
    // confirmation; without an id there is nothing to confirm or record, so the notice is dropped.
    if (!product.transactionID.empty()) iap::store().ConfirmPendingPurchase(product.transactionID);
    return;
  }
  // 0 means the id is no currency pack, which leads on to the piggy bank test.
  if (int amount = PackAmount(product.id); amount > 0) {
    if (auto* hard = HardValueCounter::instance()) hard->Add(amount);
  } else if (product.id == kPiggyBank) {
    if (PiggyBank* bank = _piggyBank.get()) bank->OpenPiggyBank(product.payload);
  }
  // The currency is saved first: a crash between the two writes can only grant twice, never lose
  // what was paid for.
  auto ids = std::make_shared<std::vector<std::string>>(granted_->Value() ? *granted_->Value()
                                                                          : std::vector<std::string>());
  // Appended to a fresh copy, so the list held by the save changes only through SetValue.
  ids->push_back(product.transactionID);
  granted_->SetValue(ids);
  engine::log::Info("Purchase " + product.transactionID + " of " + product.id + " granted");
  iap::store().ConfirmPendingPurchase(product.transactionID);
}

}  // namespace kestrune
