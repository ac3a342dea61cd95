/*
 * Builds what the tutorial shows and tells it where to point: a ring with a hand, a dimming mask,
 * and for the steps lists of targets and of interface groups to reveal. AddTutorialLayer makes the
 * visuals first, then fills the Tutorial's fields by looking objects up by path. It therefore has
 * to run after the HUD and the popups are built, and renaming an object on one of these paths,
 * such as ShopButton, breaks the link without a compile error.
 */
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/tutorial/PassThroughClick.h"
#include "game/tutorial/SmoothUIElementMove.h"
#include "game/tutorial/Tutorial.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

namespace scenes {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using kestrune::Tutorial;

// Both pointer clips last this long.
constexpr float kCut = 0.35f;
constexpr float kRing = 190.0f;

// Some controls are the House's alone; elsewhere their steps are long done.
GameObject* Find(LocationContext& context, const char* path) { return context.scene->Find(path); }

// A path that finds nothing still adds an entry, so the second target stays second. Hidden below
// skips such paths instead, because a group that is not there cannot be revealed.
Tutorial::Targets Targets(LocationContext& context, std::initializer_list<const char*> paths) {
  Tutorial::Targets targets;
  for (const char* path : paths) targets.emplace_back(Find(context, path));
  return targets;
}

// An interface group starts hidden; the tutorial reveals it when its step begins, and at every later
// start once the step is done.
Tutorial::Groups Hidden(LocationContext& context, std::initializer_list<const char*> paths) {
  Tutorial::Groups groups;
  for (const char* path : paths) {
    GameObject* object = Find(context, path);
    if (!object) continue;
    // An existing group is reused, so the object does not end up with two that disagree about its
    // opacity.
    auto* group = object->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = object->AddComponent<engine::ui::CanvasGroup>();
    group->alpha = 0.0f;
    group->interactable = false;
    group->blocksRaycasts = false;
    groups.emplace_back(group);
  }
  return groups;
}

// The world dims behind the interface while a step waits; the dim never takes a touch.
GameObject* AddMask(LocationContext& context) {
  GameObject* mask = Fill(context.canvas, "TutorialMask");
  // One place above the play area puts the dim over the world and under the siblings that follow.
  // The index is read once, so the play area must already be in its final place.
  mask->SetSiblingIndex(context.playArea->siblingIndex() + 1);
  AddImage(mask, Color{0.03f, 0.02f, 0.09f, 0.45f});
  mask->AddComponent<kestrune::PassThroughClick>();
  mask->SetActive(false);
  return mask;
}

// A ring with a pointing hand that bobs as if tapping; the hand sits right of the ring, left when mirrored.
kestrune::SmoothUIElementMove* AddPointer(GameObject* root) {
  GameObject* pointer = Fill(root, "Pointer");
  auto* group = pointer->AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0.0f;
  GameObject* moving = Node(pointer, "Circle", {0.5f, 0.5f}, {0.0f, 0.0f}, {kRing, kRing});
  AddImage(moving, Color{1.0f, 0.95f, 0.55f, 0.35f}, kRing / 2.0f);
  GameObject* inner = Node(moving, "Inner", {0.5f, 0.5f}, {0.0f, 0.0f}, {kRing * 0.55f, kRing * 0.55f});
  AddImage(inner, Color{1.0f, 1.0f, 1.0f, 0.45f}, kRing * 0.275f);
  GameObject* hand = Node(moving, "Hand", {0.5f, 0.5f}, {70.0f, -95.0f}, {150.0f, 150.0f});
  AddSprite(hand, "levelmap/hand");
  pointer->AddComponent<kestrune::PassThroughClick>();

  Handle<GameObject> handHandle(hand);
  auto* bob = hand->AddComponent<engine::Animation>();
  bob->playAutomatically = true;
  // The hand starts at y -95, rises 30 units by 0.45 s and is back at 0.9 s, so the loop closes
  // without a jump. Its x is left alone.
  bob->AddClip(AnimationClip("Tap", 0.9f)
                   .Track([handHandle](float y) {
                            if (handHandle) handHandle->rect().anchoredPosition.y = y;
                          },
                          {{0.0f, -95.0f}, {0.45f, -65.0f}, {0.9f, -95.0f}})
                   .Looping());

  Handle<engine::ui::CanvasGroup> groupHandle(group);
  Handle<GameObject> ring(moving);
  auto alpha = [groupHandle](float a) {
    if (groupHandle) groupHandle->alpha = a;
  };
  auto grow = [ring](float s) {
    // Mirroring is kept as a negative x scale, so the sign has to survive the clip: with x at -1,
    // an s of 1.8 gives (-1.8, 1.8). Writing s to both would turn the hand back.
    if (ring) ring->rect().localScale = {ring->rect().localScale.x < 0.0f ? -s : s, s};
  };
  auto* animation = pointer->AddComponent<engine::Animation>();
  // CutOut is the clip that shows the pointer, shrinking the ring from 1.8 onto its target; CutIn
  // hides it.
  animation->AddClip(AnimationClip("CutOut", kCut).Tween(alpha, 0.0f, 1.0f).Tween(grow, 1.8f, 1.0f));
  animation->AddClip(AnimationClip("CutIn", kCut).Tween(alpha, 1.0f, 0.0f).Tween(grow, 1.0f, 0.6f));

  auto* move = pointer->AddComponent<kestrune::SmoothUIElementMove>();
  move->movingElement = moving;
  // A clear full-size image, made inactive and handed to the mover, which decides when it is on.
  GameObject* block = Fill(root, "Block");
  AddImage(block, Color::Clear());
  block->SetActive(false);
  move->blockImage = block;
  return move;
}

}  // namespace

void AddTutorialLayer(LocationContext& context) {
  GameObject* root = Fill(context.canvas, "Tutorial");
  auto* tutorial = context.managers->AddChild("Tutorial")->AddComponent<Tutorial>();
  tutorial->circle = AddPointer(root);
  GameObject* mask = AddMask(context);
  // The mask's own click catcher is the one the tutorial listens to; the pointer carries a
  // separate one.
  tutorial->click = mask->GetComponent<kestrune::PassThroughClick>();
  tutorial->masks = {Handle<GameObject>(mask)};

  // The first tap goes to the hero's middle.
  GameObject* tapHere = Node(root, "TapHere", {0.5f, 0.5f}, {0.0f, -120.0f}, {10.0f, 10.0f});
  tutorial->startTutorialRects = {Handle<GameObject>(tapHere)};
  // Targets are in tapping order: first the button on the bar, then the buy button inside the
  // panel it opens. Camera in the second path is the entry's name, which the upgrade panel takes
  // from its enum value.
  tutorial->upgradeTutorialRects = Targets(context, {"Canvas/Popups/UpgradeButtons/CameraButton",
                                                     "Canvas/Popups/CameraPopup/Sheet/Viewport/Content/Camera/BuyButton"});
  tutorial->upgradeCanvasGroup = Hidden(context, {"Canvas/Popups/UpgradeButtons"});
  tutorial->boosterTutorialRects = Targets(context, {"Canvas/Hud/Boosters/PassiveAndTapIncome30xOffer",
                                                     "Canvas/Popups/BoosterPopup/Panel/BoosterBuyButton"});
  tutorial->energyBoosterCanvasGroup = Hidden(context, {"Canvas/Hud/Boosters"});
  // The quest list points at the first quest that can be claimed.
  tutorial->taskTutorialRects = Targets(context, {"Canvas/Hud/QuestButton", "Canvas/Popups/QuestPopup/Panel/Quests"});
  tutorial->taskCanvasGroup = Hidden(context, {"Canvas/Hud/QuestButton"});
  tutorial->shopTutorialRects = Targets(context, {"Canvas/Hud/ShopButton", "Canvas/Popups/ShopPopup/Sheet/CloseButton"});
  tutorial->shopCanvasGroup = Hidden(context, {"Canvas/Hud/ShopButton", "Canvas/Hud/FreeCurrencyButton"});
  tutorial->newLocationTutorialRects = Targets(context, {"Canvas/Hud/LevelMapButton"});
  tutorial->newLocationCanvasGroup = Hidden(context, {"Canvas/Hud/LevelMapButton"});
  // This step has targets but no group, so nothing is hidden ahead of it.
  tutorial->subscribersTutorialRects =
      Targets(context, {"Canvas/Hud/SubscribersBar/Button", "Canvas/Popups/SubscribersPopup/Panel/GetButton"});
}

}  // namespace scenes
