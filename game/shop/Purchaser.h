#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/core/SavableValue.h"

namespace iap {
struct Product;
}

namespace kestrune {

class PiggyBank;

// Grants what the store's purchase notices bought, once per transaction: the ids already granted are
// kept in the save, so a notice delivered again (a second button, a restart before the store heard
// back) grants nothing more. The store is acknowledged only after the grant.
class Purchaser : public engine::Component {
 public:
  static constexpr const char* kGrantedKey = "grantedPurchases";

  // Connected to the purchase-complete event of every purchase button.
  void OnPurchaseComplete(const iap::Product& product);
  // Hard currency of a currency pack; 0 for anything else.
  static int PackAmount(const std::string& productId);

  void OnCreate() override;

 private:
  bool WasGranted(const std::string& transactionID) const;

  engine::Handle<PiggyBank> _piggyBank;
  std::optional<hc_kestrune_core::SavableValue<std::shared_ptr<std::vector<std::string>>>> granted_;
};

}  // namespace kestrune
