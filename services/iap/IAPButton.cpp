/*
 * Connects a purchase button to the store: creating it initializes the store, subscribes to its
 * three notices and passes on those whose id equals productId at that moment. A press asks the
 * store to start the purchase. Destruction drops the subscriptions, because their handlers capture
 * this.
 */
#include "services/iap/IAPButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace iap {

void IAPButton::OnCreate() {
  Store& s = store();
  s.Initialize();
  connections_ += s.OnProductFetched.Connect([this](const Product& product) {
    if (product.id == productId) onProductFetched.Raise(product);
  });
  connections_ += s.OnPurchaseComplete.Connect([this](const Product& product) {
    if (product.id == productId) onPurchaseComplete.Raise(product);
  });
  connections_ += s.OnPurchaseFailed.Connect([this](const Product& product, PurchaseFailureReason reason) {
    if (product.id == productId) onPurchaseFailed.Raise(product, reason);
  });
  // Without a Button on the same object, Purchase can still be called from code.
  if (auto* button = gameObject().GetComponent<engine::ui::Button>()) {
    connections_ += button->onClick.Connect([this] { Purchase(); });
  }
}

// A button made after the store has its products shows its price at once.
void IAPButton::Start() {
  if (const Product* product = store().FindProduct(productId)) onProductFetched.Raise(*product);
}

void IAPButton::OnDestroy() { connections_.Clear(); }

void IAPButton::Purchase() { store().InitiatePurchase(productId, payload ? payload() : std::string()); }

}  // namespace iap
