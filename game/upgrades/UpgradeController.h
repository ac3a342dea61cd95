#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/core/format/NumberNotation.h"
#include "game/upgrades/UpgradeAssets.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace kestrune {
class Block;
class LocaliztedText;
class RequirementBlock;
}  // namespace kestrune

namespace kestrune::upgrade_object {

// One entry of an upgrade panel: an equipment object bought level by level, one at a time or, in
// Max mode, as many levels as the coins cover. It changes no income itself; every purchase is
// announced through the three class-wide events.
class UpgradeController : public engine::Component {
 public:
  // Gate key -> (record index, or the level once completed; completed).
  using Gates = std::map<std::string, std::pair<int, bool>>;

  // Once per purchase, with the gains summed over the bought levels: tap income, passive income,
  // subscribers.
  static inline engine::StaticEvent<double, double, int> OnIncreaseIncomeAndSubscribers;
  // Once per bought level.
  static inline engine::StaticEvent<UpgradeObjectType> OnLevelClaimed;
  // Once per completed stage.
  static inline engine::StaticEvent<UpgradeObjectType> OnUpgradeComplete;

  // Designer fields, set before the object is created.
  bool isReseting = false;
  PriceLevelType priceType = PriceLevelType::FirstUpgradingObject;
  UpgradeObjectType type = UpgradeObjectType::None;
  std::shared_ptr<const ObjectUpgradeInfoSO> objectInfo;
  std::shared_ptr<const ObjectUpgradeCostSO> objectUpgradeCostInfo;
  std::shared_ptr<const ObjectIconsSO> icons;
  std::shared_ptr<const ObjectValueInfoSO> objectValueInfo;  // not read
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<LocaliztedText> title;
  engine::Handle<LocaliztedText> textPassiveIncome;
  engine::Handle<LocaliztedText> textTapIncome;
  engine::Handle<LocaliztedText> needRelocationText;
  engine::Handle<engine::ui::Text> levelText;
  engine::Handle<engine::ui::Text> textCost;
  engine::Handle<engine::ui::Text> maxLvlText;
  engine::Handle<engine::GameObject> textBlock;
  engine::Handle<engine::GameObject> costBlock;
  engine::Handle<engine::GameObject> maxLvlBlock;
  engine::Handle<RequirementBlock> _requirementsBlock;
  engine::Handle<engine::ParticleSystem> lvlUpParticles;

  // The buy button is interactable.
  bool isAvailableToBuy() const;
  upgrade_object::State State() const { return _state; }
  UpgradeObjectType Type() const { return type; }

  // The buy button's click.
  void Buy();
  void SwitchBuyAmount(bool isMax);
  // The coins changed (the amount is not read): re-evaluates in the current mode.
  void CanBuy(double amount);
  void CompleteRequirement(UpgradeObjectType blockedType);
  void UpdateText();

  int level() const { return _level; }
  int priceLevel() const { return _priceLevel; }
  int amountUpgraded() const { return _amountUpgraded; }
  int amountToUpgrade() const { return _amountToUpgrade; }
  double cost() const { return _cost; }
  int amountOfLevelsAdd() const { return _amountOfLevelsAdd; }
  bool isMax() const { return _isMax; }
  bool isUnlocked() const { return _isUnlocked; }
  bool isRequirementsSet() const { return _isRequirementsSet; }
  double increaseTapIncomeAmount() const { return _increaseTapIncomeAmount; }
  double increasePassiveIncomeAmount() const { return _increasePassiveIncomeAmount; }
  int increaseSubscribersAmount() const { return _increaseSubscribersAmount; }
  engine::ui::Button* buyButton() const { return _buyButton.get(); }
  engine::ui::Slider* sliderProgress() const { return _sliderProgress.get(); }
  const Gates& gates() const { return _lvlsNeedRequirements; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void PepeOne();
  void Pepe();
  void Unlock(double cost);
  void Purchase(int levelAmount);
  void UpgradeLevel();
  void SendEvent();
  void UpdateCostText(double cost);
  void ShowPrice(double amount, bool unlock);
  void UpdateCost();
  void SetIDForLocalization();
  void SetIcon();
  void ShowMaxLevel();
  void SetInteractable(bool interactable);
  bool IsUnlockCase() const;
  int MaxLevel() const;
  int NonResetingMaxLevel() const;
  double Coins() const;
  bool CoinsCover(double price) const;

  // Level gates.
  std::string LevelBlocked() const;
  void SetRequirements();
  bool IsLevelHaveRequirement(int level) const;
  void CheckForRequirement();
  void SaveGates();

  void UpdateSlider();
  engine::Routine SliderRoutine();

  upgrade_object::State _state = upgrade_object::State::None;
  int _level = 0;
  int _priceLevel = 0;
  int _amountUpgraded = 0;
  int _amountToUpgrade = 5;
  double _costForUpgrade = 0.0;
  double _cost = 0.0;
  int _amountOfLevelsAdd = 0;
  double _increaseTapIncomeAmount = 0.0;
  double _increasePassiveIncomeAmount = 0.0;
  int _increaseSubscribersAmount = 0;
  bool _isUnlocked = false;
  bool _isMax = false;
  bool _isRequirementsSet = false;
  bool _started = false;
  bool relocationTextRegistered_ = false;
  bool maxTextRegistered_ = false;
  int _amountOfLevelsClaimed = 0;
  // What the price text was last made from: most changes of the coins leave the price as it was.
  struct ShownPrice {
    double amount = 0.0;
    bool unlock = false;
    NumberNotation notation = NumberNotation::Letters;
    std::string separator;
    std::string text;
  };
  std::optional<ShownPrice> _shownPrice;
  Gates _lvlsNeedRequirements;

  engine::Handle<engine::ui::Slider> _sliderProgress;
  engine::Handle<engine::ui::Button> _buyButton;
  engine::Handle<Block> _block;

  std::optional<hc_kestrune_core::SavableValue<int>> _priceLevelSave;
  std::optional<hc_kestrune_core::SavableValue<int>> _levelSave;
  std::optional<hc_kestrune_core::SavableValue<int>> _amountUpgradedSave;
  std::optional<hc_kestrune_core::SavableValue<int>> _levelsClaimed;
  std::optional<hc_kestrune_core::SavableValue<bool>> _isUnlockedBool;
  std::optional<hc_kestrune_core::SavableValue<std::shared_ptr<Gates>>> _lvlRequirementsSaves;
  std::optional<hc_kestrune_core::SavableValue<int>> _count;
  engine::Connections connections_;
  engine::ScopedConnection buyClick_;
};

}  // namespace kestrune::upgrade_object
