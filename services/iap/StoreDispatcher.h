#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "services/iap/Store.h"

namespace engine {
class GameObject;
}

namespace iap {

// Drives the store from the running world: at the start of every frame it raises the store's due
// notices (on the main thread, before any Update), and it draws the confirmation card on a canvas of
// its own above the game's, like the ad network's card.
//
//   Store (Canvas, StoreDispatcher)
//     StoreCard          full-screen panel that catches every touch
//       StoreTitle, StoreSimulated, StoreProduct, StorePrice (Text)
//       StoreConfirmButton / StoreConfirmText, StoreCancelButton / StoreCancelText
class StoreDispatcher : public engine::Component, public StorePresenter {
 public:
  static constexpr int kSortingOrder = 30010;

  void OnCreate() override;
  void OnDestroy() override;

  void ShowConfirmation(const Product& product) override;
  void HideConfirmation() override;

 private:
  void BuildCard();

  engine::Handle<engine::GameObject> card_;
};

// Makes sure the running world has a dispatcher in the scene that survives loads and that the store
// presents through it. Nothing happens without a world.
void AttachStoreDispatcher();

}  // namespace iap
