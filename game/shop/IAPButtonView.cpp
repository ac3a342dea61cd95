/*
 * Copies the store's localized price string of a fetched product into the optional price label.
 */
#include "game/shop/IAPButtonView.h"

#include "engine/ui/Text.h"
#include "services/iap/Store.h"

namespace kestrune {

void IAPButtonView::OnProductFetched(const iap::Product& product) {
  if (engine::ui::Text* text = price.get()) text->text = product.localizedPriceString;
}

}  // namespace kestrune
