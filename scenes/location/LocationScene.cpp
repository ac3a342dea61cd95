#include "scenes/location/LocationScene.h"

#include "engine/core/Scene.h"
#include "scenes/location/Layers.h"

namespace scenes {

void BuildLocationScene(engine::Scene& scene, LocationId location) {
  LocationContext context;
  context.scene = &scene;
  context.location = location;
  context.managers = scene.CreateObject("Managers");
  context.world = scene.CreateObject("World");
  context.canvas = scene.CreateObject("Canvas");
  context.playArea = context.canvas->AddChild("PlayArea");
  context.playArea->rect().Stretch();
  context.hud = context.canvas->AddChild("Hud");
  context.hud->rect().Stretch();
  context.popups = context.canvas->AddChild("Popups");
  context.popups->rect().Stretch();

  AddAudioLayer(context);
  AddAdsLayer(context);
  AddEconomyLayer(context);
}

}  // namespace scenes
