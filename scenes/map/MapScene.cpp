#include "scenes/map/MapScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/flow/popups/BackButton.h"
#include "scenes/location/SceneKit.h"

namespace scenes {

void BuildMapScene(engine::Scene& scene) {
  AddGameManager(scene);
  engine::GameObject* canvas = MakeCanvas(scene, "Canvas", 0);
  AddSprite(Fill(canvas, "Background"), "bg/Map");
  AddLabel(Node(canvas, "Title", {0.5f, 1.0f}, {0.0f, -170.0f}, {960.0f, 140.0f}), "🗺️ Level map", 84.0f,
           palette::kText)
      ->outline = true;
  // Back to the location the player came from.
  engine::GameObject* back = Node(canvas, "BackButton", {0.0f, 0.0f}, {200.0f, 150.0f}, {300.0f, 140.0f});
  AddButton(back, "◀ Back", "ui/button_red", 52.0f);
  back->AddComponent<kestrune::BackButton>();
  AddScreenTransition(canvas, palette::kNight);
}

}  // namespace scenes
