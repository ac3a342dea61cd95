/*
 * Switches on the upgrade entries that fit the current location. Start picks the groups by
 * location number; in location 1 the first group waits for the saved tutorial flag or for the
 * tutorial event that sets it. OnCreate has to make that flag first, because TutorialEnds
 * dereferences it.
 */
#include "game/upgrades/HCUpgradeControlller.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/Tutorial.h"
#include "game/locations/LocationNumber.h"
#include "game/upgrades/HardValueUpgrades.h"

namespace kestrune {

void HCUpgradeControlller::OnCreate() { _isTutorialDone.emplace("tutorForHC", false); }

void HCUpgradeControlller::OnEnable() {
  connections_ += Tutorial::OnTutorialEnds.Connect([this](Dialogs d) { TutorialEnds(d); });
}

void HCUpgradeControlller::OnDisable() { connections_.Clear(); }

void HCUpgradeControlller::Show(const std::vector<engine::Handle<engine::GameObject>>& group) {
  if (panelButton && !group.empty()) panelButton->SetActive(true);
  for (const auto& entry : group) {
    if (!entry) continue;
    auto* upgrade = entry->GetComponentInChildren<HardValueUpgrades>(true);
    // A hidden entry is skipped rather than switched off, so it keeps the active state it had.
    if (upgrade && upgrade->IsHidden()) continue;
    entry->SetActive(true);
  }
}

void HCUpgradeControlller::Start() {
  LocationNumber* location = LocationNumber::instance();
  // With no location the number is 0, which falls to the default and shows nothing.
  switch (location ? location->CurrentLocationNumber() : 0) {
    case 1:
      if (isTutorialDone()) Show(firstHCUpgrades);
      break;
    case 2: Show(firstHCUpgrades); break;
    case 3:
      Show(firstHCUpgrades);
      Show(secondHCUpgrades);
      break;
    case 4:
      Show(firstHCUpgrades);
      Show(secondHCUpgrades);
      Show(thirdHCUpgrades);
      break;
    default: break;
  }
}

void HCUpgradeControlller::TutorialEnds(Dialogs type) {
  if (type != Dialogs::tutorEnergyBoosterDialog) return;
  Show(firstHCUpgrades);
  _isTutorialDone->SetValue(true);
}

}  // namespace kestrune
