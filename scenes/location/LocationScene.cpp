#include "scenes/location/LocationScene.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/flow/SaveWarning.h"
#include "game/flow/popups/MainCanvasController.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

#if TORBEK_DEBUG_BUTTONS
#include "game/flow/debug/DebugButton.h"
#endif

namespace scenes {
namespace {

using engine::AnimationClip;
using engine::Handle;
using engine::ui::CanvasGroup;

constexpr float kUiFade = 0.3f;
constexpr float kPopupFade = 0.2f;

// The canvas's clips fade the hud; touches stop at once when it starts to hide and come back as
// soon as it starts to show.
void AddCanvasClips(engine::Animation& animation, Handle<CanvasGroup> hud) {
  auto alpha = [hud](float a) {
    if (hud) hud->alpha = a;
  };
  auto touches = [hud](bool on) {
    return [hud, on] {
      if (!hud) return;
      hud->interactable = on;
      hud->blocksRaycasts = on;
    };
  };
  animation.AddClip(AnimationClip("HideAllUIElements", kUiFade).Event(0.0f, touches(false)).Tween(alpha, 1.0f, 0.0f));
  animation.AddClip(AnimationClip("ShowAllUIElements", kUiFade).Event(0.0f, touches(true)).Tween(alpha, 0.0f, 1.0f));
  animation.AddClip(
      AnimationClip("HideElementsForPopup", kPopupFade).Event(0.0f, touches(false)).Tween(alpha, 1.0f, 0.0f));
  animation.AddClip(
      AnimationClip("ShowElementsAfterPopup", kPopupFade).Event(0.0f, touches(true)).Tween(alpha, 0.0f, 1.0f));
}

const char* RoomSprite(LocationId location) {
  switch (location) {
    case LocationId::House: return "bg/House";
    case LocationId::Forest: return "bg/Forest";
    case LocationId::Gym: return "bg/Gym";
    case LocationId::Minecraft: return "bg/Minecraft";
  }
  return "bg/House";
}

// The camera sees 10 units of height on the reference screen; the room behind everything fills that
// view, and its art runs on above and below it, so the tallest phones see more wall and floor, not bars.
void BuildWorld(LocationContext& context) {
  constexpr float kViewHeight = 10.0f;
  constexpr float kRoomHeight = kViewHeight * engine::kTallestCanvasHeight / engine::ui::Canvas::referenceResolution.y;
  context.world = context.scene->CreateObject("World");
  context.camera = context.world->AddChild("MainCamera")->AddComponent<engine::ui::Camera>();
  context.camera->orthographicSize = kViewHeight * 0.5f;
  context.camera->backgroundColor = palette::kNight;
  auto* room = context.world->AddChild("Room")->AddComponent<engine::ui::SpriteRenderer>();
  room->sprite = RoomSprite(context.location);
  room->size = {kViewHeight * engine::ui::Canvas::referenceResolution.x / engine::ui::Canvas::referenceResolution.y,
                kRoomHeight};
  room->sortingOrder = -100;
}

void BuildMainCanvas(LocationContext& context) {
  engine::GameObject* canvas = MakeCanvas(*context.scene, "Canvas", 0);
  context.canvas = canvas;
  context.playArea = Fill(canvas, "PlayArea");
  context.hud = Fill(canvas, "Hud");
  auto* hudGroup = context.hud->AddComponent<CanvasGroup>();
  engine::GameObject* blur = Fill(canvas, "Blur");
  AddImage(blur, engine::Color{0.05f, 0.03f, 0.12f, 0.6f});
  blur->SetActive(false);
  context.popups = Fill(canvas, "Popups");

  // Under the HUD's rows: the bottom edge belongs to the ad banner, which would hide it.
  engine::GameObject* warning = Node(context.hud, "SaveWarning", hud::kSaveWarning);
  auto* saveWarning = context.hud->AddComponent<kestrune::SaveWarning>();
  saveWarning->text = AddLabel(warning, "", 26.0f, engine::Color{1.0f, 0.85f, 0.55f, 1.0f});
  saveWarning->text->outline = true;

  AddCanvasClips(*canvas->AddComponent<engine::Animation>(), hudGroup);
  canvas->AddComponent<kestrune::MainCanvasController>()->blur = blur;
}

#if TORBEK_DEBUG_BUTTONS
// Developer builds: a quick way to money for trying out prices.
void AddDebugButtons(LocationContext& context) {
  engine::GameObject* soft = Node(context.hud, "DebugCoinsButton", {0.0f, 0.5f}, {110.0f, -260.0f}, {180.0f, 100.0f});
  AddButton(soft, "+1K 🪙", "ui/button_gray", 34.0f);
  soft->AddComponent<kestrune::DebugButton>()->softValueAmount = 20.0f;
  engine::GameObject* hard = Node(context.hud, "DebugGemsButton", {0.0f, 0.5f}, {110.0f, -380.0f}, {180.0f, 100.0f});
  AddButton(hard, "+10 💎", "ui/button_gray", 34.0f);
  auto* gems = hard->AddComponent<kestrune::DebugButton>();
  gems->IsHardValue = true;
  gems->hardValueAmount = 10;
}
#endif

}  // namespace

engine::GameObject* AddPopupPanel(LocationContext& context, const char* name) {
  engine::GameObject* panel = Fill(context.popups, name);
  auto* group = panel->AddComponent<CanvasGroup>();
  group->alpha = 0.0f;
  group->interactable = false;
  group->blocksRaycasts = false;
  return panel;
}

void BuildLocationScene(engine::Scene& scene, LocationId location) {
  LocationContext context;
  context.scene = &scene;
  context.location = location;
  context.managers = scene.CreateObject("Managers");
  AddGameManager(scene);
  BuildWorld(context);
  BuildMainCanvas(context);

  // Texts register with the localization when it is created, so it comes first.
  AddTextLayer(context);
  AddNotificationsLayer(context);
  AddAudioLayer(context);
  AddAdsLayer(context);
  AddEconomyLayer(context);
  AddHeroLayer(context);
  AddUpgradesLayer(context);
  AddBoostersLayer(context);
  AddQuestsLayer(context);
  AddImprovementsLayer(context);
  AddLevelMapLayer(context);
  AddShopLayer(context);
  AddDialogsLayer(context);
  AddTutorialLayer(context);

#if TORBEK_DEBUG_BUTTONS
  AddDebugButtons(context);
#endif
  // Over whatever the layers put in the hud, so nothing stands in front of it.
  if (engine::GameObject* warning = context.hud->Find("SaveWarning")) warning->SetAsLastSibling();
  AddScreenTransition(context.canvas, palette::kNight);
  AddClickFeedbackToEveryButton(scene);
}

}  // namespace scenes
