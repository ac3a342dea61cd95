#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/boosters/BoostType.h"
#include "game/flow/popups/Popup.h"
#include "game/shop/RewardType.h"

namespace engine {
class GameObject;
}

namespace kestrune {

// The notice after a rewarded ad: what was won. It pays nothing itself; the reward was paid at the
// ad's pay-out, so closing it (once, twice, or never) changes no balance.
class RVPopupReward : public Popup {
 public:
  // Designer fields.
  engine::Handle<engine::GameObject> panel;
  engine::Handle<engine::ui::Text> amountText;
  engine::Handle<engine::ui::Image> icon;
  std::string boostSprite, energySprite, tapSprite, passiveSprite, hardValueSprite, SoftValueSprite;
  engine::Handle<engine::ui::Button> button;
  engine::Handle<engine::ui::Button> closeField;

  // A booster started by its own ad.
  void Init(BoostType type);
  // A reward paid at an ad's pay-out. A kind outside the enumeration: std::out_of_range naming "type".
  void Init(RewardType type, double amount);
  void OpenPopup() override;
  void ClosePopup() override;
  RewardType type() const { return _type; }
  double amount = 0.0;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void SetIcon(const std::string& sprite);

  RewardType _type = RewardType::RandomBooster;
  engine::Connections enabled_;
  engine::Connections buttons_;
};

}  // namespace kestrune
