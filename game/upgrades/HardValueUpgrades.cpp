/*
 * Runs one improvement entry: it restores the saved level, shows it with the next price and sells
 * further levels for hard currency. OnCreate sets up the record and the saved level, which the
 * later steps rely on. A click goes through Purchase to UpgradeLevel, which saves, announces and
 * counts the new level. The display and the button both follow NextCost, whose -1 covers the last
 * level as well as a disabled entry.
 */
#include "game/upgrades/HardValueUpgrades.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/CustomAnalytics.h"
#include "game/audio/AudioManager.h"
#include "game/core/EnumNames.h"
#include "game/economy/Counters.h"
#include "game/locations/LocationNumber.h"
#include "game/text/Localization.h"
#include "game/text/LocaliztedText.h"
#include "game/upgrades/HardValueUpgradeInfoSO.h"
#include "game/upgrades/PurchaseCounter.h"

namespace kestrune {
namespace {

struct TextIds {
  LocalizationTextID title;
  LocalizationTextID description;
};

TextIds IdsOf(HardValueImprovementsType type) {
  using T = HardValueImprovementsType;
  using L = LocalizationTextID;
  // There is no default case, so a compiler can warn when a new type has no texts. A value outside
  // the list gets the None ids below.
  switch (type) {
    case T::IncreasePassiveIncome: return {L::HCupgrade_1_1_name, L::HCupgrade_1_1_descr};
    case T::IncreaseTapIncome: return {L::HCupgrade_1_2_name, L::HCupgrade_1_2_descr};
    case T::IncreaseSoftValueGifts: return {L::HCupgrade_1_3_name, L::HCupgrade_1_3_descr};
    case T::IncreaseBoostModeTime: return {L::HCupgrade_2_1_name, L::HCupgrade_2_1_descr};
    case T::IncreaseSoftValueFromRewards: return {L::HCupgrade_2_2_name, L::HCupgrade_2_2_descr};
    case T::IncreaseEnergyRestore: return {L::HCupgrade_2_3_name, L::HCupgrade_2_3_descr};
    case T::IncreaseEnergyAmount: return {L::HCupgrade_3_1_name, L::HCupgrade_3_1_descr};
    case T::IncreaseSoftValueFromQuests: return {L::HCupgrade_3_2_name, L::HCupgrade_3_2_descr};
    case T::IncreasePercentForBoostMode: return {L::HCupgrade_3_3_name, L::HCupgrade_3_3_descr};
  }
  return {L::None, L::None};
}

std::string LevelPrefix() {
  Localization* localization = Localization::Instance();
  return localization ? localization->GetStringByID(LocalizationTextID::equipment_lvl) : "Lvl. ";
}

// Without a counter the balance reads as 0, which covers only a price of 0.
int Balance() {
  HardValueCounter* hard = HardValueCounter::instance();
  return hard ? hard->CoinsAmount() : 0;
}

}  // namespace

void HardValueUpgrades::OnCreate() {
  _sliderProgress = gameObject().GetComponentInChildren<engine::ui::Slider>(true);
  _info = upgradeInfo ? upgradeInfo->ReturnInfo(type) : nullptr;
  _savedLevel.emplace("_level_" + hc_kestrune_core::EnumName(type), 0);
  _level = _savedLevel->Value();
  if (!_info) {
    Disable("has no record");
    return;
  }
  if (_info->Cost.empty()) {
    Disable("has no prices");
    return;
  }
  // Four prices make 3 the last level, and NextCost then reads indexes 0 to 2, so it stays inside
  // the list.
  _maxLevel = static_cast<int>(_info->Cost.size()) - 1;
  // Only the level in memory is clamped. With a last level of 3, a saved 7 is shown as 3 and stays
  // 7 in storage, and the entry sells nothing.
  if (_level < 0 || _level > _maxLevel) {
    engine::log::Warning("Improvement " + hc_kestrune_core::EnumName(type) + ": saved level " + std::to_string(_level) +
                         " is outside 0.." + std::to_string(_maxLevel) + "; shown at the nearest end");
    _level = std::clamp(_level, 0, _maxLevel);
    _disabled = true;
  }
  if (icon) icon->sprite = _info->Icon;
}

// Both levels go to 0 so that the slider takes its empty, disabled case instead of showing a share
// of the default last level, 15.
void HardValueUpgrades::Disable(const char* why) {
  engine::log::Error("Improvement " + hc_kestrune_core::EnumName(type) + " " + why + "; its entry is disabled");
  _disabled = true;
  _maxLevel = 0;
  _level = 0;
}

void HardValueUpgrades::OnEnable() {
  connections_ += HardValueCounter::OnCoinsAmountChanged.Connect([this](int amount) { CanBuy(amount); });
}

void HardValueUpgrades::OnDisable() { connections_.Clear(); }

void HardValueUpgrades::Start() {
  // The click is kept apart from connections_, which OnDisable clears and OnEnable refills with
  // the balance event alone, so it outlasts a disable and enable.
  if (_buyButton) buttonConnections_ += _buyButton->onClick.Connect([this] { Purchase(); });
  UpdateText();
  UpdateSlider();
  TextIds ids = IdsOf(type);
  if (title) {
    title->SetID(ids.title);
    if (Localization::Instance()) title->SetChangeableText();
  }
  if (description) {
    description->SetID(ids.description);
    if (Localization::Instance()) description->SetChangeableText();
  }
  // Sets the button's first state from the current balance without waiting for a change event.
  CanBuy(Balance());
  LocationNumber* location = LocationNumber::instance();
  _count.emplace("count" + hc_kestrune_core::EnumName(location ? location->CurrentLocation() : level_map::Locations::None), 0);
}

// Looks the record up again instead of using _info, so the answer does not depend on OnCreate
// having run.
bool HardValueUpgrades::IsHidden() const {
  const HardValueImprovement* record = upgradeInfo ? upgradeInfo->ReturnInfo(type) : nullptr;
  return record && record->Hidden;
}

int HardValueUpgrades::NextCost() const {
  if (_disabled || !_info || _level >= _maxLevel) return -1;
  return _info->Cost[static_cast<std::size_t>(_level)];
}

void HardValueUpgrades::UpdateText() {
  // Levels count from 0 but are shown from 1: level 0 reads "Lvl. 1" with the fallback prefix.
  std::string shownLevel = LevelPrefix() + std::to_string(_level + 1);
  if (levelText) levelText->text = shownLevel;
  int cost = NextCost();
  bool atEnd = cost < 0;
  if (textCost) {
    textCost->gameObject().SetActive(!atEnd);
    if (!atEnd) textCost->text = std::to_string(cost);
  }
  if (maxLevel) maxLevel->SetActive(atEnd && !_disabled);
}

void HardValueUpgrades::UpdateSlider() {
  if (!_sliderProgress) return;
  // Level 1 of 4 gives 0.25. A single price makes the last level 0, where the division would be 0
  // by 0, so the bar is set full, or empty for a disabled entry.
  float part = _maxLevel > 0 ? static_cast<float>(_level) / static_cast<float>(_maxLevel) : (_disabled ? 0.0f : 1.0f);
  _sliderProgress->SetValueWithoutNotify(part);
}

void HardValueUpgrades::CanBuy(int amount) {
  int cost = NextCost();
  if (cost >= 0) {
    // A balance that covers the price exactly buys it.
    if (_buyButton) _buyButton->interactable = cost <= amount;
    return;
  }
  if (textCost) textCost->gameObject().SetActive(false);
  if (maxLevel) maxLevel->SetActive(!_disabled);
  if (!_disabled) engine::log::Info("max level");
  if (_buyButton) _buyButton->interactable = false;
}

// A finished or disabled entry leaves before the counter is asked, which also guarantees
// UpgradeLevel a record and a level below the last.
void HardValueUpgrades::Purchase() {
  int cost = NextCost();
  if (cost < 0) return;
  HardValueCounter* hard = HardValueCounter::instance();
  if (!hard || !hard->CanBuy(cost)) return;
  UpgradeLevel();
  UpdateText();
}

void HardValueUpgrades::UpgradeLevel() {
  ++_level;
  _savedLevel->SetValue(_level);
  // Raised after the level is stored, so a listener that asks for level() gets the new one.
  OnLevelUpgraded.Raise(type, _info->Percent);
  UpdateSlider();
  // Every purchase counts, the last one too.
  SendEvent();
  if (_level < _maxLevel) {
    UpdateText();
    CanBuy(Balance());
    return;
  }
  // CanBuy is not called on this path, so the button is switched off directly. The UpdateText that
  // Purchase makes afterwards hides the price and shows the maximum mark.
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(Sounds::UpgradeSound);
  engine::log::Info("max level");
  if (_buyButton) _buyButton->interactable = false;
}

// The level has already gone up, so the first purchase reports level 1. The purchase is counted
// before analytics is looked up, so it counts even when there is none.
void HardValueUpgrades::SendEvent() {
  int count = CountPurchase();
  if (auto* analytics = ::ads::CustomAnalytics::Analytics()) analytics->UpgradeHardDone(type, _level, count);
}

}  // namespace kestrune
