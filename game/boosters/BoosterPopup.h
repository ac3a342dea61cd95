#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/boosters/BoostType.h"
#include "game/flow/popups/Popup.h"
#include "game/text/LocaliztedText.h"

namespace engine {
class GameObject;
}
namespace kestrune::ads {
class AdsListener;
}

namespace kestrune {

// Describes the pressed offer and sells it for hard currency or a rewarded ad. While it is open
// every offer's window stands still.
class BoosterPopup : public Popup {
 public:
  // The player paid for (or watched an ad for) this booster; the booster of that type starts.
  static inline engine::StaticEvent<BoostType> OnBoostBought;

  // Designer fields.
  engine::Handle<engine::GameObject> panel;
  std::string energySprite;
  std::string tapIncomeSprite;
  std::string passiveIncomeSprite;
  std::string passiveAndTapIncomeSprite;
  engine::Handle<engine::ui::Button> buyButton;
  engine::Handle<engine::ui::Button> closeButton;
  engine::Handle<engine::ui::Button> closeField;
  engine::Handle<engine::ui::Button> rwButton;
  engine::Handle<engine::ui::Text> buyButtonText;
  engine::Handle<engine::ui::Image> boosterImage;
  engine::Handle<LocaliztedText> titleText;
  engine::Handle<LocaliztedText> descriptionText;

  bool IsActive() const { return _isOpened; }
  BoostType type() const { return _type; }
  int price() const { return _price; }

  // `time` is in the unit the type's description names.
  void SetPopup(BoostType type, int price, int time);
  void CheckForPrice(int amount);
  void ChangeButtonText(int price);
  // Charges the price and starts the booster; charges nothing when the balance is short or the offer
  // has gone.
  void Buy();
  // The popup's rewarded ad paid out.
  void OnRewardWatched();
  void OpenPopup() override;
  void ClosePopup() override;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool _isOpened = false;
  BoostType _type = BoostType::EnergyBooster;
  int _price = 0;
  engine::Handle<ads::AdsListener> _adsListener;
  engine::Connections connections_;
  engine::Connections buttonConnections_;
};

}  // namespace kestrune
