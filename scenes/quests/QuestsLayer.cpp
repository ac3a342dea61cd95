/*
 * Builds the quest side of a location: the HUD button with its badge, the popup and the controller
 * that ties them together. Quest cards are not built with the scene; BuildCard is registered as a
 * template, and the controller gets the template's name and the storage object to put cards in.
 * The controller is filled in last because it needs the button, popup, panel and storage made
 * before it.
 */
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyData.h"
#include "game/flow/popups/ClosePopupButton.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestCompleted.h"
#include "game/quests/QuestInfoSO.h"
#include "game/quests/QuestPopup.h"
#include "game/quests/QuestsController.h"
#include "game/text/LocaliztedText.h"
#include "scenes/audio/AudioObjects.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

namespace scenes {
namespace quests_view {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::ui::TextAlignment;
using kestrune::LocalizationTextID;

// Used both to register the template and to tell the controller which one to use, so the two can't
// drift apart.
constexpr const char* kCardTemplate = "QuestCard";
constexpr float kCardHeight = 230.0f;

// Never returns null. If the file can't be loaded, the error is logged and the controller gets a
// default QuestInfoSO instead.
std::shared_ptr<const kestrune::quests::QuestInfoSO> LoadInfo() {
  auto loaded = kestrune::quests::LoadQuestInfo(kestrune::DataFolder() / "QuestInfoSO.json");
  if (loaded) return std::make_shared<kestrune::quests::QuestInfoSO>(std::move(*loaded.value));
  engine::log::Error(loaded.error);
  return std::make_shared<kestrune::quests::QuestInfoSO>();
}

// The text starts empty for the caller's owner to fill, and ignores raycasts so that it doesn't
// catch taps meant for what lies under it.
engine::ui::Text* Label(GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                        float fontSize, Color color, TextAlignment alignment = TextAlignment::MiddleLeft) {
  engine::ui::Text* text = AddLabel(Node(parent, name, anchor, offset, size), "", fontSize, color, alignment);
  text->raycastTarget = false;
  return text;
}

// Adds a pair of clips that show and hide an object by scale. The first overshoots before
// settling: with a length of 0.3 it reaches 1.08 at 0.21 s and 1 at 0.3 s. The second shrinks
// evenly from 1 to 0, which is where the first begins.
void Scales(engine::Animation& animation, GameObject* object, const char* in, const char* out, float length) {
  Handle<GameObject> self(object);
  auto scale = [self](float s) {
    if (self) self->rect().localScale = {s, s};
  };
  animation.AddClip(AnimationClip(in, length).Track(scale, {{0.0f, 0.0f}, {length * 0.7f, 1.08f}, {length, 1.0f}}));
  animation.AddClip(AnimationClip(out, length).Tween(scale, 1.0f, 0.0f));
}

// One card: its root carries the animation and is what a claim destroys; the quest sits on a child.
GameObject* BuildCard(GameObject* parent) {
  // Without a parent there is nothing to attach the card to, so the result is null.
  GameObject* root = parent ? parent->AddChild("QuestCard") : nullptr;
  if (!root) return root;
  root->rect().sizeDelta = {860.0f, kCardHeight};
  root->rect().anchorMin = root->rect().anchorMax = {0.5f, 1.0f};
  GameObject* body = Fill(root, "Quest");
  auto* quest = body->AddComponent<kestrune::quests::Quest>();
  quest->mainImage = AddImage(body, Color{0.22f, 0.17f, 0.40f, 0.95f}, 28.0f);
  quest->mainImage->raycastTarget = false;
  quest->completedQuest = "ui/card";
  GameObject* iconObject = Node(body, "Icon", {0.0f, 0.5f}, {90.0f, 0.0f}, {120.0f, 120.0f});
  quest->icon = AddImage(iconObject, Color::White());
  quest->icon->preserveAspect = true;
  quest->icon->raycastTarget = false;
  GameObject* check = Node(body, "Checkmark", {0.0f, 0.5f}, {130.0f, -40.0f}, {64.0f, 64.0f});
  AddSprite(check, "ui/check")->raycastTarget = false;
  // Hidden on a new card; the quest holds the reference that can show it.
  check->SetActive(false);
  quest->checkmark = check;

  engine::ui::Text* description = Label(body, "Description", {0.0f, 1.0f}, {380.0f, -54.0f}, {420.0f, 88.0f}, 36.0f, palette::kText);
  quest->descriptionText = description->gameObject().AddComponent<kestrune::LocaliztedText>();
  GameObject* bar = Node(body, "Progress", {0.0f, 0.5f}, {380.0f, -10.0f}, {420.0f, 34.0f});
  AddImage(bar, Color{0.05f, 0.03f, 0.12f, 0.8f}, 17.0f)->raycastTarget = false;
  GameObject* fill = bar->AddChild("Fill");
  fill->rect().Stretch();  // the slider moves its right edge; top and bottom follow the bar
  AddImage(fill, palette::kGreen, 17.0f)->raycastTarget = false;
  auto* slider = bar->AddComponent<engine::ui::Slider>();
  // The slider only displays progress; the player can't drag it.
  slider->interactable = false;
  slider->fillRect = fill;
  quest->progressText = Label(bar, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, {420.0f, 34.0f}, 26.0f, palette::kText,
                              TextAlignment::MiddleCenter);
  quest->progressText->outline = true;

  GameObject* reward = Node(body, "Reward", {0.0f, 0.0f}, {380.0f, 44.0f}, {420.0f, 56.0f});
  // Coin and gem icons share the same place beside the amount and both start hidden, so only one
  // of them should be shown at a time.
  GameObject* soft = Node(reward, "SoftIcon", {0.0f, 0.5f}, {28.0f, 0.0f}, {50.0f, 50.0f});
  AddSprite(soft, "currency/coin")->raycastTarget = false;
  soft->SetActive(false);
  GameObject* hard = Node(reward, "HardIcon", {0.0f, 0.5f}, {28.0f, 0.0f}, {50.0f, 50.0f});
  AddSprite(hard, "currency/gem")->raycastTarget = false;
  hard->SetActive(false);
  quest->softValueIcon = soft;
  quest->hardValueIcon = hard;
  quest->rewardText = Label(reward, "Amount", {0.0f, 0.5f}, {190.0f, 0.0f}, {260.0f, 56.0f}, 38.0f, palette::kGold);
  quest->rewardText->outline = true;

  GameObject* claim = Node(body, "ClaimButton", {1.0f, 0.5f}, {-118.0f, 0.0f}, {210.0f, 110.0f});
  AddImage(claim, Color::White(), 30.0f)->sprite = "ui/button_green";
  claim->AddComponent<engine::ui::Button>();
  // Cards are made while the game runs, after the scene gave every button its click.
  AddClickFeedback(claim);
  engine::ui::Text* claimLabel = AddLabel(Fill(claim, "Text"), "Claim", 38.0f, palette::kText);
  claimLabel->outline = true;
  claimLabel->raycastTarget = false;
  auto* claimText = claimLabel->gameObject().AddComponent<kestrune::LocaliztedText>();
  claimText->ID = LocalizationTextID::goals_claimButton;
  quest->claimText = claimText;

  auto* animation = root->AddComponent<engine::Animation>();
  // The clips scale the root, so the whole card grows and shrinks, with the button and texts on
  // it.
  Scales(*animation, root, "On", "Off", 0.3f);
  return root;
}

GameObject* AddQuestButton(LocationContext& context) {
  GameObject* open = Node(context.hud, "QuestButton", hud::kQuestButton);
  AddImage(open, Color{0.16f, 0.12f, 0.30f, 0.92f}, 65.0f)->sprite = "ui/circle";
  AddSprite(Node(open, "Icon", {0.5f, 0.5f}, {0.0f, 2.0f}, {86.0f, 86.0f}), "icon/quest")->raycastTarget = false;
  open->AddComponent<engine::ui::Button>();
  GameObject* badge = Node(open, "QuestCompleted", {1.0f, 1.0f}, {-20.0f, -20.0f}, {60.0f, 60.0f});
  AddImage(badge, palette::kAccent, 30.0f)->raycastTarget = false;
  AddLabel(badge, "0", 36.0f, palette::kText)->raycastTarget = false;
  // Hidden by scale, not by SetActive, so the badge stays active and its "Appear" clip can grow it
  // from 0.
  badge->rect().localScale = {0.0f, 0.0f};
  Scales(*badge->AddComponent<engine::Animation>(), badge, "Appear", "Dissappear", 0.25f);
  badge->AddComponent<kestrune::QuestCompleted>();
  return open;
}

// Shared by the cross and the field around the panel, so both close the same popup. The object
// needs its image from the caller.
void CloseButton(GameObject* object) {
  object->AddComponent<engine::ui::Button>();
  object->AddComponent<kestrune::ClosePopupButton>()->popupType = kestrune::PopupTypes::QuestPopup;
}

}  // namespace

void Add(LocationContext& context) {
  // Registered before the controller exists, so the name it is given already has a builder behind
  // it.
  context.scene->world().resources().RegisterTemplate(kCardTemplate, BuildCard);
  GameObject* open = AddQuestButton(context);

  GameObject* root = AddPopupPanel(context, "QuestPopup");
  auto* popup = root->AddComponent<kestrune::QuestPopup>();
  // An invisible button over the whole popup area, added ahead of the panel so that a tap beside
  // the panel closes the popup.
  GameObject* outside = Fill(root, "CloseField");
  AddImage(outside, Color::Clear());
  CloseButton(outside);
  // Keeps the clear image from being tinted while the button is disabled.
  outside->GetComponent<engine::ui::Button>()->dimWhenDisabled = false;
  GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 40.0f}, {940.0f, 1060.0f});
  AddImage(panel, palette::kPanel, 48.0f)->sprite = "ui/popup";
  // Only the panel starts hidden. The root, which carries QuestPopup, is not switched off here.
  panel->SetActive(false);
  engine::ui::Text* title = AddLabel(Node(panel, "Title", {0.5f, 1.0f}, {0.0f, -90.0f}, {700.0f, 100.0f}), "Tasks", 68.0f,
                                     palette::kText);
  title->outline = true;
  title->gameObject().AddComponent<kestrune::LocaliztedText>()->ID = LocalizationTextID::goals_name;
  GameObject* close = Node(panel, "QuestCloseButton", {1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f});
  AddImage(close, palette::kAccent, 50.0f)->sprite = "ui/cross";
  CloseButton(close);

  // Hangs from the panel's top edge: its centre is 590 below it and its height 760, so it spans
  // from 210 to 970 of the panel's 1060, clear of the title.
  GameObject* storage = Node(panel, "Quests", {0.5f, 1.0f}, {0.0f, -590.0f}, {880.0f, 760.0f});
  auto* layout = storage->AddComponent<engine::ui::LayoutGroup>();
  // Three cards of 230 with two gaps of 24 take 738 of the storage's 760 units; a fourth would not
  // fit.
  layout->spacing = 24.0f;

  // Lives under the managers, outside the popup, and reaches the popup's parts through the
  // references set below.
  auto* controller = context.managers->AddChild("QuestsController")->AddComponent<kestrune::quests::QuestsController>();
  controller->panel = panel;
  controller->questPopup = popup;
  controller->questPopupButton = open->GetComponent<engine::ui::Button>();
  controller->questTransform = kCardTemplate;
  controller->questStorage = storage;
  controller->questInfoSO = LoadInfo();
}

}  // namespace quests_view

void AddQuestsLayer(LocationContext& context) { quests_view::Add(context); }

}  // namespace scenes
