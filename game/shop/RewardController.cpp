/*
 * Decides when a reward bubble appears and which source it comes from. When the timer in Update is
 * up, ShowRandomReward picks a ready Reward and calls its SetBoost; the Reward raises
 * OnRewardActivated, and the handler connected here spawns the bubble. A source asked while still
 * cooling raises OnRewardIsNotReady instead, which comes back to ShowRandomReward for another
 * pick.
 */
#include "game/shop/RewardController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/dialogs/DialogManager.h"
#include "game/shop/Reward.h"
#include "game/shop/RewardFlyingPopup.h"
#include "game/upgrades/HardValueUpgrades.h"

namespace kestrune {

RewardController* RewardController::instance() {
  engine::World* world = engine::World::current();
  return world ? world->activeScene().FindObjectOfType<RewardController>() : nullptr;
}

void RewardController::OnCreate() {
  _canBeShowed.emplace(kCanBeShowedKey, false);
  _giftsPercent.emplace("percentIncreaseSoftValueGifts", 0.0f);
  _rewardsPercent.emplace("percentIncreaseSoftValueFromRewards", 0.0f);
  random_.seed(engine::services().seed() * 747796405u + 2891336453u);
  // Bought on the improvements panel; kept for the whole scene, so a purchase is never missed.
  connections_ += HardValueUpgrades::OnLevelUpgraded.Connect([this](HardValueImprovementsType type, int percent) {
    if (type == HardValueImprovementsType::IncreaseSoftValueGifts) {
      // Percents add up: upgrades of 10 and 15 store 25, which CoinMultiplier turns into 1.25.
      _giftsPercent->SetValue(_giftsPercent->Value() + static_cast<float>(percent));
    } else if (type == HardValueImprovementsType::IncreaseSoftValueFromRewards) {
      _rewardsPercent->SetValue(_rewardsPercent->Value() + static_cast<float>(percent));
    }
  });
}

void RewardController::OnDestroy() { connections_.Clear(); }

// These reactions stop while the component is disabled, unlike the upgrade listener made in
// OnCreate, which lasts until OnDestroy.
void RewardController::OnEnable() {
  enabled_ += Reward::OnRewardIsNotReady.Connect([this] { ShowRandomReward(); });
  enabled_ += Reward::OnRewardActivated.Connect([this](RewardType type) { SpawnFlyingPopup(type); });
  enabled_ += DialogManager::OnDialogStarted.Connect([this](bool running, Dialogs dialog) {
    if (!running && dialog == Dialogs::tutorShopDialog) _canBeShowed->SetValue(true);
  });
}

void RewardController::OnDisable() { enabled_.Clear(); }

double RewardController::CoinMultiplier(HardValueImprovementsType type) const {
  // Every type other than the gift improvement reads the rewards percent.
  const auto& percent = type == HardValueImprovementsType::IncreaseSoftValueGifts ? _giftsPercent : _rewardsPercent;
  return 1.0 + (percent ? static_cast<double>(percent->Value()) : 0.0) / 100.0;
}

void RewardController::Update() {
  if (!canBeShowed()) return;
  _timer += time().deltaTime;
  if (_timer < timerMax) return;
  ads::AdsManager* ads = ads::AdsManager::Instance();
  // The timer is not reset here, so after a wait for an ad the release comes as soon as one is
  // ready.
  if (!ads || !ads->IsRewardedReady()) return;
  ShowRandomReward();
  _timer = 0.0f;
}

void RewardController::ShowRandomReward() {
  availableRewards.clear();
  for (const auto& reward : rewards) {
    // Only ready sources are listed, so SetBoost below takes its ready branch and does not come
    // back here through OnRewardIsNotReady.
    if (Reward* r = reward.get(); r && r->IsReady()) availableRewards.push_back(r);
  }
  if (availableRewards.empty()) return;
  std::size_t index = 0;
  if (availableRewards.size() > 1) {
    index = std::uniform_int_distribution<std::size_t>(0, availableRewards.size() - 1)(random_);
  }
  availableRewards[index]->SetBoost();
}

void RewardController::SpawnFlyingPopup(RewardType type) {
  engine::GameObject* bubble = world().Instantiate(flyingPopup, &gameObject());
  if (!bubble) return;
  if (auto* popup = bubble->GetComponent<RewardFlyingPopup>()) popup->SetSettings(positions, type);
}

}  // namespace kestrune
