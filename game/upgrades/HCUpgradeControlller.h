#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/SavableValue.h"
#include "game/dialogs/Dialogs.h"

namespace engine {
class GameObject;
}

namespace kestrune {

// Shows the improvement groups the current location has earned: the first group from the second
// location on (in the first only after the booster tutorial), the second from the third, all three in
// the fourth. Entries their data hides stay off the panel.
class HCUpgradeControlller : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> firstHCUpgrades;
  std::vector<engine::Handle<engine::GameObject>> secondHCUpgrades;
  std::vector<engine::Handle<engine::GameObject>> thirdHCUpgrades;
  engine::Handle<engine::GameObject> panelButton;  // optional: shown once any entry is

  void TutorialEnds(Dialogs type);
  bool isTutorialDone() const { return _isTutorialDone && _isTutorialDone->Value(); }

  void OnCreate() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Show(const std::vector<engine::Handle<engine::GameObject>>& group);

  std::optional<hc_kestrune_core::SavableValue<bool>> _isTutorialDone;
  engine::Connections connections_;
};

}  // namespace kestrune
