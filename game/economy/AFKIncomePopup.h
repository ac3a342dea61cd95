#pragma once
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/text/LocaliztedText.h"
#include "game/flow/popups/Popup.h"

namespace engine {
class GameObject;
}
namespace kestrune::ads {
class AdsListener;
}

namespace kestrune {

// Offers the offline payout: collect it as it is, or watch a rewarded ad to collect twice as much.
// It stays open on the notice that closes other popups, since that notice announces it.
class AFKIncomePopup : public Popup {
 public:
  // Designer fields; every button is optional.
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::ui::Text> amountText;
  engine::Handle<engine::ui::Text> amountText2x;
  engine::Handle<engine::ui::Button> collectButton;
  engine::Handle<engine::ui::Button> collectX2Button;
  engine::Handle<engine::ui::Button> closeField;
  engine::Handle<LocaliztedText> title;

  double valueAmount = 0.0;

  void SetPopup(double amount);
  // Pays twice the offer; the ad listener's pay-out calls it.
  void CollectX2();
  // Whether an offer waits to be collected.
  bool offerPending() const { return offerPending_; }

  void OnEnable() override;
  void Start() override;

 private:
  void Collect();
  void Pay(double amount);

  engine::Handle<ads::AdsListener> _adsListener;
  bool offerPending_ = false;
  engine::Connections connections_;
};

}  // namespace kestrune
