/*
 * Shows the reward for a subscribers goal and pays it out. A tap on the subscribers bar brings the
 * goal in through the event, SetPopup writes the texts and opens the popup, and the get button
 * leads to GetReward, which pays and closes. The bar is heard only between OnEnable and OnDisable,
 * so this component has to be enabled for a tap to open the popup.
 */
#include "game/upgrades/subscribers/SubscribersPopup.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/format/FloatToText.h"
#include "game/economy/Counters.h"
#include "game/economy/EconomyText.h"
#include "game/flow/popups/MainCanvasController.h"
#include "game/locations/LocationNumber.h"
#include "game/text/LocaliztedText.h"
#include "game/upgrades/subscribers/SubscribersBar.h"

namespace kestrune {

void SubscribersPopup::OnEnable() {
  Popup::OnEnable();
  tapped_ = SubscribersBar::OnSubscribersTapped.Connect([this](float goal) { SetPopup(goal); });
}

void SubscribersPopup::OnDisable() {
  Popup::OnDisable();
  tapped_.Disconnect();
}

void SubscribersPopup::Start() {
  if (getButton) get_ = getButton->onClick.Connect([this] { GetReward(); });
}

// Location numbers start at 1, so location 2 reads index 1 and gives 20000 with the default
// values. With no LocationNumber alive it counts as location 1; a number outside the list gives 0.
double SubscribersPopup::SoftValue() const {
  LocationNumber* location = LocationNumber::instance();
  int index = (location ? location->CurrentLocationNumber() : 1) - 1;
  if (index < 0 || index >= static_cast<int>(_softValues.size())) return 0.0;
  return static_cast<double>(_softValues[index]);
}

void SubscribersPopup::SetPopup(float goal) {
  if (subscribersText) {
    // Done at the first opening only; later openings just change the number.
    if (!textRegistered_) {
      subscribersText->SetID(LocalizationTextID::offlineReward_description);
      subscribersText->SetChangeableText();
      textRegistered_ = true;
    }
    subscribersText->ChangeValue(static_cast<int>(goal));
  }
  if (softValueText) {
    FloatToText* format = FloatToText::instance();
    softValueText->text = "+" + (format ? format->FloatText(SoftValue()) : CoinText(SoftValue()));
  }
  if (hardValueText) hardValueText->text = "+" + std::to_string(_hardValue);
  OpenPopup();
}

void SubscribersPopup::OpenPopup() {
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOn();
  Popup::OpenPopup();
}

void SubscribersPopup::ClosePopup() {
  if (MainCanvasController* canvas = MainCanvasController::instance()) canvas->BlurOff();
  Popup::ClosePopup();
}

void SubscribersPopup::GetReward() {
  OnRewardGot.Raise();
  if (Counter* coins = Counter::instance()) coins->Add(SoftValue());
  if (HardValueCounter* hard = HardValueCounter::instance()) hard->Add(_hardValue);
  ClosePopup();
}

}  // namespace kestrune
