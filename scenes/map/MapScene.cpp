#include "scenes/map/MapScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/text/LocaliztedText.h"
#include "game/flow/popups/BackButton.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

namespace scenes {

namespace {

// The channel's subscribers in thousands, against the map's goal.
void AddSubscribersBar(engine::GameObject* canvas) {
  engine::GameObject* bar = Node(canvas, "SubscribersMap", {0.5f, 1.0f}, {0.0f, -330.0f}, {620.0f, 70.0f});
  AddImage(bar, engine::Color{0.10f, 0.07f, 0.22f, 0.9f}, 35.0f)->sprite = "ui/bar_back";
  engine::GameObject* fill = bar->AddChild("Fill");
  fill->rect().Stretch(6.0f, 6.0f, 6.0f, 6.0f);
  engine::ui::Image* fillImage = AddImage(fill, palette::kAccent, 29.0f);
  fillImage->sprite = "ui/bar_fill";
  fillImage->type = engine::ui::ImageType::Filled;
  fillImage->fillMethod = engine::ui::FillMethod::Horizontal;
  fillImage->fillAmount = 0.0f;
  AddSprite(Node(bar, "Icon", {0.0f, 0.5f}, {-20.0f, 0.0f}, {96.0f, 96.0f}), "icon/subscribers");
  AddLabel(Fill(bar, "Text"), "0K/25K", 40.0f, palette::kText)->outline = true;
  bar->AddComponent<kestrune::SubcribersMap>()->bar = fillImage;
}

}  // namespace

void BuildMapScene(engine::Scene& scene) {
  AddSceneLocalization(scene);
  AddGameManager(scene);
  engine::GameObject* canvas = MakeCanvas(scene, "Canvas", 0);
  AddSprite(Fill(canvas, "Background"), "bg/Map");
  engine::GameObject* title = Node(canvas, "Title", {0.5f, 1.0f}, {0.0f, -170.0f}, {960.0f, 140.0f});
  AddLabel(title, "Level map", 84.0f, palette::kText)->outline = true;
  title->AddComponent<kestrune::LocaliztedText>()->ID = kestrune::LocalizationTextID::map_title;
  AddSubscribersBar(canvas);
  // Back to the location the player came from.
  engine::GameObject* back = Node(canvas, "BackButton", {0.0f, 0.0f}, {200.0f, 150.0f}, {300.0f, 140.0f});
  AddButton(back, "◀ Back", "ui/button_red", 52.0f);
  back->Find("Text")->AddComponent<kestrune::LocaliztedText>()->ID = kestrune::LocalizationTextID::map_back;
  back->AddComponent<kestrune::BackButton>();
  AddScreenTransition(canvas, palette::kNight);
  AddClickFeedbackToEveryButton(scene);
}

}  // namespace scenes
