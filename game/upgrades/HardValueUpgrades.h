#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/upgrades/HardValueImprovementsType.h"

namespace engine {
class GameObject;
}

namespace kestrune {

class LocaliztedText;
struct HardValueImprovement;
struct HardValueUpgradeInfoSO;

// One hard-currency improvement on the improvements panel: its level, the price of the next one and
// the buy button. Every level bought announces the improvement's percent through OnLevelUpgraded.
// An entry whose data is missing or does not fit its saved level is logged and stays disabled.
class HardValueUpgrades : public engine::Component {
 public:
  // A level was bought; percent is the improvement's amount per level.
  static inline engine::StaticEvent<HardValueImprovementsType, int> OnLevelUpgraded;

  // Designer fields.
  HardValueImprovementsType type = HardValueImprovementsType::IncreasePassiveIncome;
  std::shared_ptr<const HardValueUpgradeInfoSO> upgradeInfo;
  engine::Handle<engine::ui::Text> levelText;
  engine::Handle<engine::ui::Text> textCost;
  engine::Handle<engine::GameObject> maxLevel;
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Button> _buyButton;
  engine::Handle<LocaliztedText> title;
  engine::Handle<LocaliztedText> description;

  int level() const { return _level; }
  int lastLevel() const { return _maxLevel; }
  bool isDisabled() const { return _disabled; }
  // Kept off the panel by its data (an improvement the game does not apply yet).
  bool IsHidden() const;
  // The price of the next level, or -1 at the last level or when disabled.
  int NextCost() const;

  void CanBuy(int amount);
  void Purchase();

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void UpgradeLevel();
  void SendEvent();
  void UpdateText();
  void UpdateSlider();
  void Disable(const char* why);

  const HardValueImprovement* _info = nullptr;
  int _level = 0;
  std::optional<hc_kestrune_core::SavableValue<int>> _savedLevel;
  int _maxLevel = 15;
  std::optional<hc_kestrune_core::SavableValue<int>> _count;
  engine::Handle<engine::ui::Slider> _sliderProgress;
  bool _disabled = false;
  engine::Connections connections_;
  engine::Connections buttonConnections_;
};

}  // namespace kestrune
