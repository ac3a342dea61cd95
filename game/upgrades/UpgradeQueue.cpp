/*
 * Handles what follows a purchase: the gains are applied at once, the picture changes wait.
 * UpgradeManager passes the three gains to the income and subscriber objects as soon as the event
 * arrives. UpgradeQueueController gathers completed kinds and a hero flag while the panels are
 * open, then plays them as a timed routine once OnAllPopupsClosed is raised.
 */
#include "game/upgrades/UpgradeQueue.h"

#include <algorithm>
#include <utility>

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/hero/Torbek.h"
#include "game/upgrades/StagePictures.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradePanels.h"
#include "game/upgrades/subscribers/SubscribersBar.h"

namespace kestrune::upgrade_object {

void UpgradeManager::OnEnable() {
  purchase_ = UpgradeController::OnIncreaseIncomeAndSubscribers.Connect(
      [this](double tap, double passive, int subscribers) { Upgrade(tap, passive, subscribers); });
}

void UpgradeManager::OnDisable() { purchase_.Disconnect(); }

void UpgradeManager::Upgrade(double _tapIncome, double _passiveIncome, int _subscribers) {
  // Each gain finds its target separately, so a missing one loses only its own gain.
  if (TapIncome* tap = tapIncome ? tapIncome.get() : TapIncome::Instance()) tap->IncreaseTapIncome(_tapIncome);
  if (PassiveIncome* passive = passiveIncome ? passiveIncome.get() : PassiveIncome::instance()) {
    passive->IncreaseIncome(_passiveIncome);
  }
  if (SubscribersBar* bar = subscribersBar ? subscribersBar.get() : SubscribersBar::instance()) {
    bar->AddSubscriber(_subscribers);
  }
}

void UpgradeQueueController::OnEnable() {
  connections_ += Torbek::OnTorbekUpgraded.Connect([this] { SetTorbekUpgrade(); });
  connections_ += UpgradingObject::OnLevelUpgraded.Connect([this](UpgradeObjectType type) { AddToQueue(type); });
  connections_ += UpgradePopups::OnAllPopupsClosed.Connect([this] { StartUpgrade(); });
}

void UpgradeQueueController::OnDisable() { connections_.Clear(); }

void UpgradeQueueController::SetTorbekUpgrade() { _isTorbekUpgraded = true; }

void UpgradeQueueController::AddToQueue(UpgradeObjectType upgradeObject) {
  // A kind already waiting is not added again, so two stages completed before closing play one
  // change.
  if (std::find(_queue.begin(), _queue.end(), upgradeObject) != _queue.end()) return;
  _queue.push_back(upgradeObject);
  // Light trades places with the first kind instead of pushing the rest back: Home, TV, Light
  // becomes Light, TV, Home. The Camera test follows in the same pass, so Camera, Home, Light
  // first becomes Light, Home, Camera and then Light, Camera, Home.
  for (std::size_t i = 1; i < _queue.size(); ++i) {
    if (_queue[i] == UpgradeObjectType::Light) std::swap(_queue[i], _queue[0]);
    if (i == 2 && _queue[2] == UpgradeObjectType::Camera) std::swap(_queue[1], _queue[2]);
  }
}

void UpgradeQueueController::StartUpgrade() { StartRoutine(Play()); }

engine::Routine UpgradeQueueController::Play() {
  auto sound = [] {
    if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(Sounds::UpgradeObjectSound);
  };
  if (_isTorbekUpgraded) {
    Torbek* hero = torbek ? torbek.get() : world().FindObjectOfType<Torbek>();
    if (hero) hero->ChangeSkin();
    _isTorbekUpgraded = false;
    sound();
    co_await engine::Seconds{delay};
  }
  // Uses an index and reads the size again each time, since AddToQueue can grow the vector during
  // a pause. With a delay of 0.6, a hero change and two kinds start at 0, 0.6 and 1.2 seconds.
  for (std::size_t i = 0; i < _queue.size(); ++i) {
    OnUpgradeStarted.Raise(_queue[i]);
    sound();
    co_await engine::Seconds{delay};
  }
  _queue = {};
}

}  // namespace kestrune::upgrade_object
