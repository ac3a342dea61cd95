#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/iap/Store.h"

namespace iap {

// A purchase button bound to one product: a press of the button on its own object starts the
// purchase. It hears the store's notices for its product for its whole life, also while hidden (a
// purchase confirmed while its tab is closed still arrives), and starts the store when created.
class IAPButton : public engine::Component {
 public:
  std::string productId;  // designer
  // Asked at every press: what the game fixes about the purchase when it starts.
  std::function<std::string()> payload;

  engine::Event<const Product&> onProductFetched;
  engine::Event<const Product&> onPurchaseComplete;
  engine::Event<const Product&, PurchaseFailureReason> onPurchaseFailed;

  void Purchase();

  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Connections connections_;
};

}  // namespace iap
