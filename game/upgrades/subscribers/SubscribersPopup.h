#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/flow/popups/Popup.h"

namespace kestrune {

class LocaliztedText;

// The reward for reaching a location's subscribers goal: coins by location number and hard currency.
class SubscribersPopup : public Popup {
 public:
  static inline engine::StaticEvent<> OnRewardGot;

  // Designer fields.
  engine::Handle<LocaliztedText> subscribersText;
  engine::Handle<engine::ui::Button> getButton;
  engine::Handle<engine::ui::Text> hardValueText;
  engine::Handle<engine::ui::Text> softValueText;
  int _hardValue = 120;

  void SetPopup(float goal);
  void GetReward();
  // The coins of the current location's reward.
  double SoftValue() const;

  void OpenPopup() override;
  void ClosePopup() override;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  std::vector<int> _softValues{500, 20000, 500000, 10000000};
  bool textRegistered_ = false;
  engine::ScopedConnection tapped_;
  engine::ScopedConnection get_;
};

}  // namespace kestrune
