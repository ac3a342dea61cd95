#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/locations/AvailableLocations.h"
#include "game/locations/LevelMapTrans.h"
#include "scenes/SceneIndex.h"
#include "scenes/audio/AudioObjects.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

namespace scenes {

// The round map button at the foot of the left-hand column of buttons; the tutorial shows it once the
// first goal's reward has been taken.
void AddLevelMapLayer(LocationContext& context) {
  // A launch may start here; the copy of the boot scene's list, if there is one, removes this one.
  context.scene->CreateObject("AvailableLocations")->AddComponent<kestrune::choose_location::AvailableLocations>();

  constexpr float kSize = hud::kLeftButtonSize;
  engine::GameObject* button = Node(context.hud, "LevelMapButton", hud::kLevelMapButton);
  AddImage(button, engine::Color{0.10f, 0.07f, 0.22f, 0.85f}, kSize / 2.0f);
  button->AddComponent<engine::ui::Button>();
  engine::ui::Image* icon = AddSprite(Node(button, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {kSize * 0.66f, kSize * 0.66f}),
                                      "icon/map");
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  button->AddComponent<kestrune::LevelMapTrans>()->levelMapBuildIndex = kLevelMap;
  AddClickFeedback(button);
}

}  // namespace scenes
