/*
 * Assembles the level map scene from its parts. It first sets up text, managers and the list of
 * scene numbers, and works out from the saved scene number which location the player came from.
 * That one location then decides where the pin stands, which goal the subscribers bar uses and
 * what the back button says. The canvas is filled from the background forwards, and click feedback
 * is added last, when the buttons exist.
 */
#include "scenes/map/MapScene.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/text/LocaliztedText.h"
#include "game/flow/popups/BackButton.h"
#include "game/locations/AvailableLocations.h"
#include "game/locations/LevelMapController.h"
#include "game/locations/LevelMapGoal.h"
#include "game/locations/LevelMapSceneController.h"
#include "game/text/LocaliztedText.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "scenes/SceneIndex.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"
#include "scenes/map/MapParts.h"
#include "scenes/map/MapTexts.h"

namespace scenes {

namespace {

using kestrune::level_map::Locations;

// The channel's subscribers in thousands, against the goal of the location the player came from.
void AddSubscribersBar(engine::GameObject* canvas, int goal) {
  engine::GameObject* bar = Node(canvas, "SubscribersMap", {0.5f, 1.0f}, {30.0f, -150.0f}, {640.0f, 76.0f});
  AddImage(bar, engine::Color{0.10f, 0.07f, 0.22f, 0.9f}, 38.0f)->sprite = "ui/bar_back";
  engine::GameObject* fill = bar->AddChild("Fill");
  fill->rect().Stretch(6.0f, 6.0f, 6.0f, 6.0f);
  engine::ui::Image* fillImage = AddImage(fill, palette::kAccent, 32.0f);
  fillImage->sprite = "ui/bar_fill";
  // A horizontally filled image shows only the share given by fillAmount. It starts empty, and
  // SubcribersMap receives the image below so that it can move it.
  fillImage->type = engine::ui::ImageType::Filled;
  fillImage->fillMethod = engine::ui::FillMethod::Horizontal;
  fillImage->fillAmount = 0.0f;
  AddSprite(Node(bar, "Icon", {0.0f, 0.5f}, {-20.0f, 0.0f}, {104.0f, 104.0f}), "icon/subscribers");
  AddLabel(Fill(bar, "Text"), "0K/10K", 42.0f, palette::kText)->outline = true;
  auto* map = bar->AddComponent<kestrune::SubcribersMap>();
  map->bar = fillImage;
  map->maxSubscribersAmount = goal;
}

// Back to the location the player came from, named on the button.
void AddBackButton(engine::GameObject* canvas, Locations cameFrom) {
  engine::GameObject* back = Node(canvas, "BackButton", {0.0f, 0.0f}, {230.0f, 140.0f}, {380.0f, 130.0f});
  AddSprite(back, "ui/button_red");
  back->AddComponent<engine::ui::Button>();
  engine::ui::Image* arrow = AddSprite(Node(back, "Arrow", {0.0f, 0.5f}, {62.0f, 4.0f}, {64.0f, 64.0f}), "levelmap/back");
  arrow->raycastTarget = false;
  engine::GameObject* label = Node(back, "Text", {0.5f, 0.5f}, {40.0f, 4.0f}, {280.0f, 100.0f});
  // The location only picks the words on the button. BackButton is given no destination here.
  AddLabel(label, map::EnglishName(cameFrom), 40.0f, palette::kText)->outline = true;
  label->AddComponent<kestrune::LocaliztedText>()->ID = map::NameText(cameFrom);
  back->AddComponent<kestrune::BackButton>();
}

// The scene numbers of the locations, and the location the map was opened from.
Locations AddSceneList(engine::Scene& scene) {
  // The four scene numbers have to be set before LocationOfScene is asked, because the lookup is
  // made on this same component.
  auto* list = scene.CreateObject("LevelMapSceneController")->AddComponent<kestrune::level_map::LevelMapSceneController>();
  list->houseBuildIndex = kHouse;
  list->forestBuildIndex = kForest;
  list->gymBuildIndex = kGym;
  list->minecraftBuildIndex = kMinecraft;
  Locations cameFrom = list->LocationOfScene(engine::services().prefs().GetInt("Scene", kHouse));
  // With no saved "Scene" the lookup uses kHouse, and a number that yields None is turned into
  // House as well, so callers never receive None.
  return cameFrom == Locations::None ? Locations::House : cameFrom;
}

}  // namespace

void BuildMapScene(engine::Scene& scene) {
  AddSceneLocalization(scene);
  AddGameManager(scene);
  // Here too, so the map can be the first scene of a test or of a launch.
  scene.CreateObject("AvailableLocations")->AddComponent<kestrune::choose_location::AvailableLocations>();
  Locations cameFrom = AddSceneList(scene);

  LocationContext context;
  // Only the text layer uses this context, so just the scene and the managers object are filled
  // in.
  context.scene = &scene;
  context.managers = scene.CreateObject("Managers");
  AddTextLayer(context);

  engine::GameObject* canvas = MakeCanvas(scene, "Canvas", 0);
  // The landscape runs on above and below the tallest screen; a shorter one shows its middle.
  AddSprite(Node(canvas, "Background", {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 2520.0f}), "bg/Map");
  map::AddScenery(canvas);

  engine::GameObject* controllerObject = scene.CreateObject("LevelMap");
  auto* controller = controllerObject->AddComponent<kestrune::level_map::LevelMapController>();
  // Has to be set before AddPlotsAndPath, which adds the level clips to it and skips them when it
  // is null.
  controller->_animation = controllerObject->AddComponent<engine::Animation>();
  map::AddPlotsAndPath(canvas, *controller, cameFrom);

  AddSubscribersBar(canvas, kestrune::level_map::GoalOfLocation(cameFrom));
  AddBackButton(canvas, cameFrom);
  map::AddChoosePopup(canvas);
  AddScreenTransition(canvas, palette::kNight);
  // Must stay last: a button added after this call would get no click feedback from it.
  AddClickFeedbackToEveryButton(scene);
}

}  // namespace scenes
