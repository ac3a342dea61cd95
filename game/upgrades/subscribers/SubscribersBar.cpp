/*
 * Keeps the subscriber count and leads the player to the reward for filling the bar. OnCreate
 * loads the saved count, and Start picks the goal and the claimed flag of the current location
 * before drawing anything. Gains then come through AddSubscriber, which lights the bar up when a
 * reward is waiting; a tap announces the goal, and SubscribersPopup::OnRewardGot marks the reward
 * as claimed. SubcribersMap shows the same count elsewhere, read from a second saved key.
 */
#include "game/upgrades/subscribers/SubscribersBar.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/core/InstanceSlot.h"
#include "game/locations/LocationNumber.h"
#include "game/sdk/Plumix.h"
#include "game/upgrades/subscribers/SubscribersPopup.h"

namespace kestrune {
namespace {

int LocationNumberNow() {
  LocationNumber* location = LocationNumber::instance();
  // Without a LocationNumber the number is 1, which selects the first location's goal in Start.
  return location ? location->CurrentLocationNumber() : 1;
}

void Sound(Sounds sound, bool play) {
  AudioManager* audio = AudioManager::instance();
  if (!audio) return;
  if (play) {
    audio->PlaySound(sound);
  } else {
    audio->StopSound(sound);
  }
}

}  // namespace

SubscribersBar* SubscribersBar::instance() { return hc_kestrune_core::InstanceSlot<SubscribersBar>::Get(); }

void SubscribersBar::OnCreate() {
  hc_kestrune_core::InstanceSlot<SubscribersBar>::Set(this);
  // Must exist before the first AddSubscriber, which writes through it without a check.
  _subscribersAmountSave.emplace("subscribersAmount", 0);
  _subscribersButton = gameObject().GetComponentInChildren<engine::ui::Button>(true);
  _subcribersAmount = _subscribersAmountSave->Value();
}

void SubscribersBar::OnEnable() {
  connections_ += SubscribersPopup::OnRewardGot.Connect([this] { SetRewardClaimed(); });
}

void SubscribersBar::OnDisable() { connections_.Clear(); }

void SubscribersBar::Start() {
  const int number = LocationNumberNow();
  switch (number) {
    case 2: _maxSubscribersAmount = _secondLocationAmount; break;
    case 3: _maxSubscribersAmount = _thirdLocationAmount; break;
    case 4: _maxSubscribersAmount = _fourthLocationAmount; break;
    default: _maxSubscribersAmount = _firstLocationAmount; break;
  }
  LocationNumber* location = LocationNumber::instance();
  std::string place = hc_kestrune_core::EnumName(location ? location->CurrentLocation() : level_map::Locations::House);
  // The key ends in the location's name, so each location has its own claim. It is created here
  // and not in OnCreate, which is why SetRewardClaimed checks that it exists.
  _isRewardClaimed.emplace("rewardForSubscribersClaimed" + place, false);
  RefreshText();
  RefreshBar();
  if (_subscribersButton) tap_ = _subscribersButton->onClick.Connect([this] { TapBar(); });

  if (!WaitsForClaim()) {
    Sound(Sounds::FollowersSound, false);
    // Nothing to claim yet: a tap must not open the reward.
    if (_subscribersButton) _subscribersButton->interactable = false;
    return;
  }
  Sound(Sounds::FollowersSound, true);
  if (_subscribersButton) _subscribersButton->interactable = true;
  // Sent at every Start that finds the reward still waiting, not just the first time.
  plumix_sdk::Plumix::NotifyLevelCompleted(number, true);
  if (particles) particles->Restart();
}

void SubscribersBar::AddSubscriber(int amount) {
  _subcribersAmount += amount;
  if (oneSpreadParticles) oneSpreadParticles->Restart();
  // Tested after every gain, so the event is raised again for each purchase made while the reward
  // waits. It goes out before the new count is saved.
  if (WaitsForClaim()) {
    LightUp();
    OnSubscribersFull.Raise();
  }
  RefreshBar();
  _subscribersAmountSave->SetValue(_subcribersAmount);
  // SubcribersMap reads this plain key, so it has to be written together with the bar's own save.
  engine::services().prefs().SetInt("subscribersSave", _subcribersAmount);
  RefreshText();
}

void SubscribersBar::LightUp() {
  Sound(Sounds::FollowersSound, true);
  if (_subscribersButton) _subscribersButton->interactable = true;
  if (particles) particles->Restart();
}

// Silences the sound only; the particles run on until the reward is claimed.
void SubscribersBar::TapBar() {
  OnSubscribersTapped.Raise(static_cast<float>(_maxSubscribersAmount));
  Sound(Sounds::FollowersSound, false);
}

// The count itself is left alone, so subscribers carry over to the next goal.
void SubscribersBar::SetRewardClaimed() {
  if (particles) particles->Stop();
  if (_isRewardClaimed) _isRewardClaimed->SetValue(true);
  if (_subscribersButton) _subscribersButton->interactable = false;
}

void SubscribersBar::RefreshText() {
  if (textSubscribersAmount) {
    textSubscribersAmount->text = std::to_string(_subcribersAmount) + "/" + std::to_string(_maxSubscribersAmount);
  }
}

void SubscribersBar::RefreshBar() {
  if (fillImage && _maxSubscribersAmount > 0) {
    // Both sides are cast because whole-number division would give 0 until the goal is reached:
    // 500 of 2000 must give 0.25. A count above the goal gives more than 1.
    fillImage->fillAmount = static_cast<float>(_subcribersAmount) / static_cast<float>(_maxSubscribersAmount);
  }
}

void SubcribersMap::OnCreate() {
  // A copy taken at creation; gains saved later do not reach it.
  subscribersAmount = engine::services().prefs().GetInt("subscribersSave", 0);
  _text = gameObject().GetComponentInChildren<engine::ui::Text>(true);
}

void SubcribersMap::Start() {
  // A goal of 0 would divide by zero below, so the bar and text are left as they are.
  if (maxSubscribersAmount <= 0) {
    engine::log::Error("SubcribersMap: the goal must be above 0");
    return;
  }
  if (bar) bar->fillAmount = static_cast<float>(subscribersAmount) / static_cast<float>(maxSubscribersAmount);
  engine::log::Info(std::to_string(subscribersAmount / maxSubscribersAmount));
  if (_text) {
    // Thousands are cut, not rounded: 12999 of 50000 reads "12K/50K", and 999 reads as 0K.
    _text->text = std::to_string(subscribersAmount / 1000) + "K/" + std::to_string(maxSubscribersAmount / 1000) + "K";
  }
}

}  // namespace kestrune
