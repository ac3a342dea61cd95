#pragma once
#include <string>
#include <vector>

#include "engine/anim/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/flow/popups/PopupTypes.h"
#include "game/text/LocalizationTextID.h"
#include "game/upgrades/UpgradeData.h"
#include "scenes/location/LocationContext.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}
namespace kestrune {
class UpgradePopup;
}
namespace kestrune::upgrade_object {
class UpgradeController;
}

// The pieces of the upgrades layer of a location scene, built by UpgradesLayer.cpp.
namespace scenes::upgrades_view {

// A text that follows the language; the English text shows until the localization refreshes it.
engine::ui::Text* LocalizedLabel(engine::GameObject* object, kestrune::LocalizationTextID id, std::string english,
                                 float size, engine::Color color);

struct BuiltPanel {
  kestrune::UpgradePopup* popup = nullptr;
  std::vector<kestrune::upgrade_object::UpgradeController*> entries;
};

// One upgrade panel under the popups, with its entries top to bottom. The clothes panel also
// scrolls to a skill that a requirement marker asks for.
BuiltPanel AddPanel(LocationContext& context, const kestrune::UpgradeCatalogue& catalogue, kestrune::PopupTypes type,
                    const std::vector<kestrune::UpgradeEntryData>& entries);

// The bar of the three panel buttons, each with its badge of buyable entries.
void AddPanelButtons(LocationContext& context, const BuiltPanel& home, const BuiltPanel& camera,
                     const BuiltPanel& clothes);

// The requirement marker that panel entries copy, registered as a resource template.
void RegisterRequirementMarker(LocationContext& context, const kestrune::UpgradeCatalogue& catalogue);

// The subscribers bar in the hud and its reward popup.
void AddSubscribers(LocationContext& context);

// The stage pictures of the location's object kinds, in the world around the hero.
void AddStagePictures(LocationContext& context, const std::vector<kestrune::StagePicturesData>& pictures);

}  // namespace scenes::upgrades_view
