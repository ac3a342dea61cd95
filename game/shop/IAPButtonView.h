#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"

namespace iap {
struct Product;
}

namespace kestrune {

// Shows a purchase button's price as the store words it.
class IAPButtonView : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> price;  // designer, optional

  // Connected to the product-fetched event of the purchase button.
  void OnProductFetched(const iap::Product& product);
};

}  // namespace kestrune
