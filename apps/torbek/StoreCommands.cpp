/*
 * Adds the `store` script command, which settles the purchase waiting in the store and emits one
 * line with the outcome and the product.
 */
#include "apps/torbek/StoreCommands.h"

#include "apps/torbek/automation/Automation.h"
#include "services/iap/Store.h"

namespace app {

void AddStoreCommands(automation::Automation& automation) {
  automation.AddCommand("store", [&automation](const automation::Command& c) -> std::string {
    if (c.args.size() != 1 || (c.args[0] != "confirm" && c.args[0] != "cancel")) {
      return "'store' takes confirm or cancel";
    }
    const auto& waiting = iap::store().awaitingConfirmation();
    if (!waiting) return "no purchase is waiting for confirmation";
    // Copied before the purchase is settled, since `waiting` may refer to state that confirming or
    // cancelling changes.
    std::string product = waiting->id;
    bool confirm = c.args[0] == "confirm";
    if (confirm) {
      iap::store().ConfirmPurchase();
    } else {
      iap::store().CancelPurchase();
    }
    automation.Emit({{"store", confirm ? "confirmed" : "cancelled"}, {"product", product}});
    return {};
  });
}

}  // namespace app
