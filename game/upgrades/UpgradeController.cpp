/*
 * Runs one entry of the upgrade panel: works out what the next purchase costs, switches the
 * button, buys levels and raises the events that carry the gains. Changes of coins, notation or
 * mode lead to PepeOne for a single level or Pepe for a run of levels; both pass the price to
 * UpdateCostText, which keeps it in _cost for Purchase to charge. OnCreate must come first,
 * because Start dereferences the save slots it fills, and CanBuy does nothing until Start is done.
 * _level is held against the location's limit, while _priceLevel picks the cost row and the gate.
 */
#include "game/upgrades/UpgradeController.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <variant>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/culture/Culture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/CustomAnalytics.h"
#include "game/audio/AudioManager.h"
#include "game/core/format/FloatToText.h"
#include "game/economy/Counters.h"
#include "game/economy/EconomyText.h"
#include "game/economy/FlyingValue.h"
#include "game/flow/ArgumentOutOfRange.h"
#include "game/locations/LocationNumber.h"
#include "game/text/Localization.h"
#include "game/text/LocaliztedText.h"
#include "game/upgrades/Block.h"
#include "game/upgrades/ObjectsSaves.h"
#include "game/upgrades/PurchaseCounter.h"
#include "game/upgrades/Requirements.h"

namespace kestrune::upgrade_object {
namespace {

int CurrentLocationNumber() {
  LocationNumber* location = LocationNumber::instance();
  return location ? location->CurrentLocationNumber() : 0;
}

std::string CurrentLocationName() {
  LocationNumber* location = LocationNumber::instance();
  return hc_kestrune_core::EnumName(location ? location->CurrentLocation() : level_map::Locations::None);
}

void PlaySound(Sounds sound) {
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(sound);
}

std::string CoinPrice(double cost) {
  if (FloatToText* format = FloatToText::instance()) return format->FloatText(cost);
  return CoinText(cost);
}

}  // namespace

void UpgradeController::OnCreate() {
  std::string kind = hc_kestrune_core::EnumName(type);
  // Resetting entries with the same priceType use the same price level key; the others have one
  // per kind. Changing how a key is built leaves values saved under the old one unread.
  std::string priceKey = isReseting ? hc_kestrune_core::EnumName(priceType) + "_level" : kind + "_priceLevel";
  _priceLevelSave.emplace(priceKey, 0);
  _levelSave.emplace(kind + "_level", 0);
  _amountUpgradedSave.emplace(kind + "_amountUpgraded", 0);
  _levelsClaimed.emplace(kind + "_levelsClaimed", 0);
  _isUnlockedBool.emplace(kind + "_isUnlocked", false);
  _lvlRequirementsSaves.emplace(kind + "_requirementsSave", nullptr);

  _sliderProgress = gameObject().GetComponentInChildren<engine::ui::Slider>(true);
  if (auto* buy = gameObject().GetComponentInChildren<BuyButton>(true)) {
    _buyButton = buy->gameObject().GetComponent<engine::ui::Button>();
  }
  if (!_buyButton) _buyButton = gameObject().GetComponentInChildren<engine::ui::Button>(true);
  _block = gameObject().GetComponentInChildren<Block>(true);
  _lvlsNeedRequirements.clear();
  _level = _levelSave->Value();
}

// All subscriptions go into connections_, which OnDisable clears, so enabling again does not
// double them.
void UpgradeController::OnEnable() {
  connections_ += Counter::OnCoinsAmountChanged.Connect([this](double amount) { CanBuy(amount); });
  connections_ += RequirementBlock::OnRequirementComplete.Connect(
      [this](UpgradeObjectType blocked) { CompleteRequirement(blocked); });
  connections_ += Localization::OnChangeLanguage.Connect([this] { UpdateText(); });
  connections_ += FloatToText::OnNotationChanged.Connect([this] { CanBuy(0.0); });
}

void UpgradeController::OnDisable() { connections_.Clear(); }

void UpgradeController::Start() {
  _isUnlocked = _isUnlockedBool->Value();
  _priceLevel = _priceLevelSave->Value();
  // Past its table a price level reads every price as 0 and logs each read: take the table's end.
  if (objectUpgradeCostInfo) {
    int last = objectUpgradeCostInfo->LevelCount();
    if (_priceLevel < 0 || _priceLevel > last) {
      int clamped = std::clamp(_priceLevel, 0, last);
      engine::log::Warning("The saved price level " + std::to_string(_priceLevel) + " of " +
                           hc_kestrune_core::EnumName(type) + " is outside its cost table (0 to " +
                           std::to_string(last) + "); using " + std::to_string(clamped));
      _priceLevel = clamped;
      _priceLevelSave->SetValue(_priceLevel);
    }
  }
  if (_level < 0) {
    _level = 0;
    _levelSave->SetValue(0);
  }
  _amountUpgraded = _amountUpgradedSave->Value();
  _amountOfLevelsClaimed = _levelsClaimed->Value();
  // Levels per stage, set before UpdateSlider because the slider value is divided by it.
  _amountToUpgrade = CurrentLocationNumber() == 4 ? 10 : 5;
  if (_buyButton) buyClick_ = _buyButton->onClick.Connect([this] { Buy(); });

  UpdateSlider();
  UpdateCost();
  UpdateText();
  if (_isMax) {
    // The gates are not loaded yet, so this pass ignores them; the CanBuy at the end of Start
    // counts again with them.
    Pepe();
  } else {
    UpdateCostText(_costForUpgrade);
    UpdateText();
  }
  SetIcon();
  SetRequirements();
  CheckForRequirement();
  SetIDForLocalization();
  _count.emplace("count" + CurrentLocationName(), 0);

  // Evaluated at once, so the button never offers a price the coins do not cover, not even before
  // the first change of the coins.
  _started = true;
  CanBuy(0.0);
}

bool UpgradeController::isAvailableToBuy() const { return _buyButton && _buyButton->interactable; }

void UpgradeController::SetInteractable(bool interactable) {
  if (_buyButton) _buyButton->interactable = interactable;
}

// Without an objectInfo the limit is 0, so PepeOne treats the entry as finished.
int UpgradeController::MaxLevel() const { return objectInfo ? objectInfo->ReturnMaxLvl(isReseting, CurrentLocationNumber()) : 0; }

// Asks as for an object that does not reset, whatever this entry is: Pepe bounds price levels with
// it, while MaxLevel bounds _level.
int UpgradeController::NonResetingMaxLevel() const {
  return objectInfo ? objectInfo->ReturnMaxLvl(false, CurrentLocationNumber()) : 0;
}

bool UpgradeController::IsUnlockCase() const {
  return !_isUnlocked && objectInfo && objectInfo->NeedToBeUnlocked && CurrentLocationNumber() == 1;
}

double UpgradeController::Coins() const {
  Counter* counter = Counter::instance();
  return counter ? counter->CoinsAmount() : 0.0;
}

// False without a Counter, which is why Unlock may use the instance unchecked after this returned
// true.
bool UpgradeController::CoinsCover(double price) const {
  Counter* counter = Counter::instance();
  return counter && counter->CanBuy(price);
}

void UpgradeController::CanBuy(double) {
  if (!_started) return;
  if (_isMax) {
    Pepe();
  } else {
    PepeOne();
  }
}

void UpgradeController::SwitchBuyAmount(bool isMax) {
  _isMax = isMax;
  if (!_started) return;
  if (isMax) {
    Pepe();
  } else {
    PepeOne();
  }
}

// The order of the tests matters: the level limit hides any gate, a closed gate hides the unlock
// price, and the ordinary price comes last.
void UpgradeController::PepeOne() {
  if (_level >= MaxLevel()) {
    _state = upgrade_object::State::MaxLvl;
    ShowMaxLevel();
    SetInteractable(false);
    return;
  }
  // Once a gate has closed, _isRequirementsSet stays set until CompleteRequirement, so later coin
  // changes only refresh the price here and leave the button as it is.
  CheckForRequirement();
  if (_isRequirementsSet) {
    // The greyed button shows what the gated level costs, not what a Max purchase just charged.
    UpdateCost();
    UpdateCostText(_costForUpgrade);
    return;
  }
  _state = upgrade_object::State::NotEnoughMoney;
  if (IsUnlockCase()) {
    SetInteractable(CoinsCover(objectInfo->UnlockPrice));
    UpdateText();
    if (_block) _block->Lock();
    return;
  }
  // The price is refreshed first, so the button never lags behind the level just bought.
  UpdateCost();
  SetInteractable(CoinsCover(_costForUpgrade));
  UpdateCostText(_costForUpgrade);
  if (_block) _block->Unlock();
}

// Adds up levels from _priceLevel while the coins last. With 100 coins and prices 30, 40 and 50
// the total runs 30, 70, 120; the last step is taken back, leaving two levels for 70. With exactly
// 70 coins the loop ends after the same two, as the total is no longer below the coins.
void UpgradeController::Pepe() {
  _amountOfLevelsAdd = 0;
  if (IsUnlockCase()) {
    SetInteractable(Coins() > objectInfo->UnlockPrice);
    UpdateText();
    return;
  }
  CheckForRequirement();
  const double coins = Coins();
  // Never past this location's level limit, whatever the price levels would allow.
  const int levelRoom = MaxLevel() - _level;
  double total = 0.0;
  for (int p = _priceLevel; p < NonResetingMaxLevel(); ++p) {
    if (!(total < coins) || _amountOfLevelsAdd >= levelRoom) break;
    // The sum equals p on each pass, so the run ends just before the first closed gate.
    if (!IsLevelHaveRequirement(_priceLevel + _amountOfLevelsAdd)) break;
    const double price = objectUpgradeCostInfo ? objectUpgradeCostInfo->ReturnCost(p) : 0.0;
    total += price;
    ++_amountOfLevelsAdd;
    if (total > coins) {
      total -= price;
      --_amountOfLevelsAdd;
      break;
    }
  }
  // A closed gate, the level limit or too few coins can all end here; PepeOne then works out which
  // one applies.
  if (_amountOfLevelsAdd == 0) {
    PepeOne();
    return;
  }
  SetInteractable(true);
  // This total and _amountOfLevelsAdd must come from the same pass, since Purchase charges one and
  // grants the other.
  UpdateCostText(total);
}

void UpgradeController::Buy() {
  if (IsUnlockCase()) {
    Unlock(objectInfo->UnlockPrice);
    return;
  }
  if (!isAvailableToBuy()) {
    engine::log::Info("Not enough money");
    return;
  }
  if (!_isMax) {
    Purchase(1);
    return;
  }
  // With no run of levels found, Max mode shows and sells the single next level.
  Purchase(_amountOfLevelsAdd > 0 ? _amountOfLevelsAdd : 1);
  Pepe();
}

void UpgradeController::Unlock(double cost) {
  if (!CoinsCover(cost)) {
    engine::log::Info("Not enough money");
    return;
  }
  // Set before paying, so an evaluation caused by the payment already finds the entry unlocked and
  // shows the level price.
  _isUnlocked = true;
  _isUnlockedBool->SetValue(true);
  if (_block) _block->Unlock();
  Counter::instance()->Buy(cost);
}

// Refuses without changing anything when the coins no longer cover _cost. levelAmount is a copy,
// so Pepe may rewrite _amountOfLevelsAdd during the purchase without altering the number bought.
void UpgradeController::Purchase(int levelAmount) {
  Counter* counter = Counter::instance();
  if (!counter || !counter->CanBuy(_cost)) return;
  _amountUpgraded += levelAmount;
  _amountUpgradedSave->SetValue(_amountUpgraded);

  _increaseTapIncomeAmount = 0.0;
  _increasePassiveIncomeAmount = 0.0;
  _increaseSubscribersAmount = 0;
  if (objectUpgradeCostInfo) {
    // Must run before _priceLevel moves: at price level 7 with three levels it sums rows 7, 8 and
    // 9.
    for (int p = _priceLevel; p < _priceLevel + levelAmount; ++p) {
      _increaseTapIncomeAmount += objectUpgradeCostInfo->ReturnTapIncome(p);
      _increasePassiveIncomeAmount += objectUpgradeCostInfo->ReturnPassiveIncome(p);
      _increaseSubscribersAmount += objectUpgradeCostInfo->ReturnSubscribers(p);
    }
  }
  if (ValueParticleSpawner* spawner = ValueParticleSpawner::instance()) {
    spawner->Spawn(false, upgrade_object::State::Subscribers, _increaseSubscribersAmount);
  }
  counter->Buy(_cost);
  OnIncreaseIncomeAndSubscribers.Raise(_increaseTapIncomeAmount, _increasePassiveIncomeAmount,
                                       _increaseSubscribersAmount);

  _level += levelAmount;
  _levelSave->SetValue(_level);
  _priceLevel += levelAmount;
  _priceLevelSave->SetValue(_priceLevel);
  // Both levels are saved by now, so in a purchase of three each listener call sees the final
  // level, not a step on the way.
  for (int i = 0; i < levelAmount; ++i) {
    OnLevelClaimed.Raise(type);
    SendEvent();
  }
  if (_amountUpgraded >= _amountToUpgrade) UpgradeLevel();
  CanBuy(0.0);
  UpdateSlider();
  UpdateText();
}

// Takes whole stages off the count and keeps the rest: 12 at 5 per stage raises the event twice
// and leaves 2, which is saved at the end. Without the test for a positive _amountToUpgrade a 0
// would loop forever.
void UpgradeController::UpgradeLevel() {
  engine::log::Info("UpgradeStarted");
  while (_amountToUpgrade > 0 && _amountUpgraded >= _amountToUpgrade) {
    _amountUpgraded -= _amountToUpgrade;
    OnUpgradeComplete.Raise(type);
    PlaySound(Sounds::UpgradeSound);
    _amountOfLevelsClaimed = 0;
  }
  UpdateSlider();
  if (lvlUpParticles) {
    lvlUpParticles->Stop();
    lvlUpParticles->Play();
  }
  _amountUpgradedSave->SetValue(_amountUpgraded);
}

void UpgradeController::SendEvent() {
  int count = CountPurchase();
  if (auto* analytics = ::ads::CustomAnalytics::Analytics()) analytics->UpgradeSoftDone(type, count);
}

void UpgradeController::UpdateCost() {
  _costForUpgrade = objectUpgradeCostInfo ? objectUpgradeCostInfo->ReturnCost(_priceLevel) : 0.0;
}

// Also caps _level in memory at the current location's limit; the save is not written here.
void UpgradeController::UpdateText() {
  _level = std::min(_level, MaxLevel());
  if (objectUpgradeCostInfo) {
    if (textTapIncome) textTapIncome->ChangeValue(objectUpgradeCostInfo->ReturnTapIncomeVisual(_priceLevel));
    if (textPassiveIncome) textPassiveIncome->ChangeValue(objectUpgradeCostInfo->ReturnPassiveIncomeVisual(_priceLevel));
  }
  if (levelText) {
    Localization* localization = Localization::Instance();
    if (localization) levelText->font = localization->CurrentFont();
    std::string prefix = localization ? localization->GetStringByID(LocalizationTextID::equipment_lvl) : "Lvl. ";
    levelText->text = prefix + std::to_string(_level + 1);
  }
}

// _cost is set even without a price text, because Purchase charges it. In the unlock case the text
// shows UnlockPrice while _cost keeps the level's price.
void UpgradeController::UpdateCostText(double cost) {
  _cost = cost;
  if (textCost) {
    bool unlock = IsUnlockCase();
    ShowPrice(unlock ? objectInfo->UnlockPrice : cost, unlock);
  }
  UpdateText();
}

// Every entry answers every change of the coins, and formatting its price was most of that answer
// although the price rarely moves; the text is made again only when what it shows would change.
void UpgradeController::ShowPrice(double amount, bool unlock) {
  FloatToText* format = FloatToText::instance();
  NumberNotation notation = format ? format->notation() : NumberNotation::Letters;
  const std::string& separator = engine::culture().DecimalSeparator();
  // The label's own text is compared as well, so a label rewritten elsewhere is made again.
  if (_shownPrice && _shownPrice->amount == amount && _shownPrice->unlock == unlock &&
      _shownPrice->notation == notation && _shownPrice->separator == separator && textCost->text == _shownPrice->text) {
    return;
  }
  textCost->text = unlock ? DefaultNumberText(amount) : CoinPrice(amount);
  _shownPrice = ShownPrice{amount, unlock, notation, separator, textCost->text};
}

void UpgradeController::ShowMaxLevel() {
  if (textBlock) textBlock->SetActive(false);
  if (maxLvlBlock) maxLvlBlock->SetActive(true);
  // Registered once: this view is shown again on every change of the coins.
  if (needRelocationText && !relocationTextRegistered_) {
    needRelocationText->SetID(LocalizationTextID::equipment_mapBlock);
    needRelocationText->SetChangeableText();
    relocationTextRegistered_ = true;
  }
  if (maxLvlText) {
    maxLvlText->gameObject().SetActive(true);
    // A view hidden when the localization started has not been refreshed yet.
    auto* localized = maxLvlText->gameObject().GetComponent<LocaliztedText>();
    if (localized && !maxTextRegistered_) {
      localized->SetChangeableText();
      maxTextRegistered_ = true;
    }
  }
  if (costBlock) costBlock->SetActive(false);
}

void UpgradeController::SetIDForLocalization() {
  if (textTapIncome) {
    textTapIncome->SetID(LocalizationTextID::equipment_description_tap);
    textTapIncome->SetChangeableText();
  }
  if (textPassiveIncome) {
    textPassiveIncome->SetID(LocalizationTextID::equipment_description_passive);
    textPassiveIncome->SetChangeableText();
  }
  std::optional<LocalizationTextID> name = TitleTextOf(type);
  if (!name) {
    flow_detail::ReportArgumentOutOfRange("type", static_cast<long long>(type));
    return;
  }
  if (title) {
    title->SetID(*name);
    title->SetChangeableText();
  }
}

void UpgradeController::SetIcon() {
  if (icon && icons) icon->sprite = icons->ReturnIcon(type);
}

// Ends the routines this component has running, so two of them never pull the slider at once; a
// new kind of routine added here would be stopped too.
void UpgradeController::UpdateSlider() {
  StopAllRoutines();
  StartRoutine(SliderRoutine());
}

// Starts from the slider's present value, so a routine cut short is continued without a jump. At 3
// of 5 the slider moves to 0.6. A count of exactly 0 fills it to 1 and then empties it, as after a
// stage completed without rest; 7 of 5 leaves 2, and the slider goes straight to 0.4.
engine::Routine UpgradeController::SliderRoutine() {
  if (!_sliderProgress) co_return;
  auto set = [this](float value) {
    // Tested on each step, since the slider may be gone by a later frame.
    if (_sliderProgress) _sliderProgress->SetValue(value);
  };
  const float start = _sliderProgress->value();
  const float target = _amountToUpgrade > 0 ? static_cast<float>(_amountUpgraded) / _amountToUpgrade : 0.0f;
  float t = 0.0f;
  if (_amountUpgraded == 0) {
    while (t < 1.0f) {
      t += 10.0f * time().deltaTime;
      set(start + (1.0f - start) * std::clamp(t, 0.0f, 1.0f));
      co_await engine::NextFrame{};
    }
    t = 0.0f;
    while (t < 1.0f) {
      t += 10.0f * time().deltaTime;
      set(1.0f - std::clamp(t, 0.0f, 1.0f));
      co_await engine::NextFrame{};
    }
    co_return;
  }
  while (t < 1.0f) {
    t += 5.0f * time().deltaTime;
    set(start + (target - start) * std::clamp(t, 0.0f, 1.0f));
    co_await engine::NextFrame{};
  }
}

}  // namespace kestrune::upgrade_object
