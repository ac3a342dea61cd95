#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/flow/popups/PopupTypes.h"
#include "game/upgrades/UpgradeAssets.h"

namespace engine {
class Animation;
}

namespace kestrune::upgrade_object {
class Requirement;
class UpgradeController;
}  // namespace kestrune::upgrade_object

namespace kestrune {

// The part of a panel entry that holds the markers of its unmet requirements, and announces when
// the last of them is gone.
class RequirementBlock : public engine::Component {
 public:
  // The block of that blocked kind has no markers left.
  static inline engine::StaticEvent<UpgradeObjectType> OnRequirementComplete;

  // Designer: the resource path of the marker template (an object with a Requirement, an image, a
  // text and a button).
  std::string requirement = "Requirement";

  void SetRequirement(UpgradeObjectType objectType, UpgradeObjectType requiredType, int lvl);
  void RemoveRequirement(upgrade_object::Requirement* requirement);

  UpgradeObjectType blockedType() const { return _type; }
  std::size_t markerCount() const { return _requirements.size(); }

 private:
  UpgradeObjectType _type = UpgradeObjectType::None;
  std::vector<engine::Handle<upgrade_object::Requirement>> _requirements;
};

// The badge of a panel button: how many of its entries can be bought now.
class UpgradeAvailable : public engine::Component {
 public:
  // Designer: the entries it counts.
  std::vector<engine::Handle<upgrade_object::UpgradeController>> upgrades;

  // The coins changed (the amount is not read).
  void CheckForAvailable(double amount);
  bool isOpened() const { return _isOpened; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
  engine::Handle<engine::ui::Text> _textAmount;
  engine::Handle<engine::Animation> _animation;
  bool _isOpened = false;
  engine::Connections connections_;
};

}  // namespace kestrune

namespace kestrune::upgrade_object {

// One marker: the required kind's icon and level. It goes as soon as that level is reached; a tap
// leads the player to the required object.
class Requirement : public engine::Component {
 public:
  static inline engine::StaticEvent<PopupTypes> OnShowPopup;
  static inline engine::StaticEvent<UpgradeObjectType> OnRequirementShow;

  // Designer fields.
  std::shared_ptr<const ObjectIconsSO> icons;
  engine::Handle<engine::ui::Image> icon;
  engine::Handle<engine::ui::Text> levelText;

  void Init(UpgradeObjectType type, int level);
  // A level was claimed.
  void Check(UpgradeObjectType type);
  void PressButton();

  UpgradeObjectType requiredType() const { return _type; }
  int requiredLevel() const { return _level; }
  PopupTypes popupShowType() const { return _popupShowType; }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void AssignButton();

  UpgradeObjectType _type = UpgradeObjectType::None;
  int _level = 0;
  PopupTypes _popupShowType = PopupTypes::HomePopup;
  engine::Handle<RequirementBlock> _requirementBlock;
  engine::Handle<engine::ui::Button> _button;
  bool _removed = false;
  engine::Connections connections_;
  engine::ScopedConnection click_;
};

}  // namespace kestrune::upgrade_object
