/*
 * Builds the window in which the player picks a location, together with the hand that hints at a
 * plot on the map. The cards are not made along with the window: BuildEntry is registered as a
 * template under a name, and the popup gets that name and the row that is to hold the cards. The
 * popup component is wired last, once the row and the hint exist. Window and hint both start
 * hidden.
 */
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/locations/ChooseLocationPopup.h"
#include "game/text/LocaliztedText.h"
#include "scenes/audio/AudioObjects.h"
#include "scenes/location/SceneKit.h"
#include "scenes/map/MapParts.h"

namespace scenes::map {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using kestrune::LocalizationTextID;
using kestrune::choose_location::ChooseLocationObject;

// The registration and the popup's chooseLocationWindow have to agree on this name, so both take
// it from here.
constexpr const char* kEntryTemplate = "ChooseLocationObject";
constexpr engine::Vec2 kEntrySize{390.0f, 600.0f};
constexpr Color kCardText{0.24f, 0.19f, 0.36f, 1.0f};

kestrune::LocaliztedText* LocalizedLabel(GameObject* object, std::string english, float size, Color color,
                                         LocalizationTextID id) {
  AddLabel(object, std::move(english), size, color)->raycastTarget = false;
  auto* text = object->AddComponent<kestrune::LocaliztedText>();
  text->ID = id;
  return text;
}

// One offered location: its picture, its name and the button that takes it.
GameObject* BuildEntry(GameObject* parent) {
  // Reached through the template, so the parent comes from outside; without one nothing is created
  // and the result is null.
  if (!parent) return nullptr;
  GameObject* entry = parent->AddChild("ChooseLocationObject");
  // Only the size is set; the position is left to the row's layout group.
  entry->rect().sizeDelta = kEntrySize;
  AddSprite(entry, "ui/card");
  auto* object = entry->AddComponent<ChooseLocationObject>();
  object->forestIcon = "levelmap/forest";
  object->gymIcon = "levelmap/gym";
  object->mineCraftIcon = "levelmap/minecraft";
  object->icon = AddSprite(Node(entry, "Icon", {0.5f, 1.0f}, {0.0f, -175.0f}, {250.0f, 250.0f}), "");
  object->icon->preserveAspect = true;
  object->icon->raycastTarget = false;
  object->title = LocalizedLabel(Node(entry, "Title", {0.5f, 0.5f}, {0.0f, -40.0f}, {360.0f, 90.0f}), "", 54.0f,
                                 kCardText, LocalizationTextID::None);
  GameObject* button = Node(entry, "Button", {0.5f, 0.0f}, {0.0f, 95.0f}, {320.0f, 120.0f});
  object->button = AddButton(button, "Choose", "ui/button_green", 48.0f);
  // AddButton names its caption child "Text"; renaming it there has to be matched here, since the
  // next line uses the result directly.
  GameObject* caption = button->Find("Text");
  object->buttonText = caption->AddComponent<kestrune::LocaliztedText>();
  object->buttonText->ID = LocalizationTextID::map_chooseLocation_button;
  // Cards are built on demand, so an earlier pass over all the buttons of a scene would not have
  // reached this one.
  AddClickFeedback(button);
  return entry;
}

// After the first choice ever: a hand pointing at the plot the first choice is built on.
GameObject* AddHint(GameObject* canvas) {
  GameObject* hint = Node(canvas, "LevelMapHint", {0.5f, 0.5f}, {-70.0f, -430.0f}, {140.0f, 140.0f});
  AddSprite(hint, "levelmap/hand")->raycastTarget = false;
  auto* tap = hint->AddComponent<engine::Animation>();
  Handle<GameObject> target(hint);
  // The track writes absolute heights, so its ends repeat the -430 of the node's offset above;
  // change one and the other has to follow. The hand rises 30 units in the first half second and
  // sinks back in the second.
  tap->AddClip(AnimationClip("Tap", 1.0f)
                   .Track(
                       [target](float y) {
                         if (target) target->rect().anchoredPosition.y = y;
                       },
                       {{0.0f, -430.0f}, {0.5f, -400.0f}, {1.0f, -430.0f}})
                   .Looping());
  tap->playAutomatically = true;
  hint->SetActive(false);
  return hint;
}

}  // namespace

void AddChoosePopup(GameObject* canvas) {
  canvas->scene().world().resources().RegisterTemplate(kEntryTemplate, BuildEntry);
  // Created before the window, so that the window and its dim layer are drawn over the hand.
  GameObject* hint = AddHint(canvas);

  GameObject* root = Fill(canvas, "ChooseLocationPopup");
  auto* group = root->AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0.0f;
  group->interactable = false;
  group->blocksRaycasts = false;
  // The dim layer takes every touch around the window while it is shown.
  AddImage(Fill(root, "Dim"), Color{0.03f, 0.02f, 0.08f, 0.62f});

  GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {940.0f, 840.0f});
  AddSprite(panel, "ui/popup");
  LocalizedLabel(Node(panel, "Title", {0.5f, 1.0f}, {0.0f, -80.0f}, {820.0f, 110.0f}), "Choose a location", 60.0f,
                 palette::kText, LocalizationTextID::map_chooseLocation);
  GameObject* entries = Node(panel, "Entries", {0.5f, 0.5f}, {0.0f, -40.0f}, {840.0f, kEntrySize.y});
  auto* row = entries->AddComponent<engine::ui::LayoutGroup>();
  row->axis = engine::ui::LayoutGroup::Axis::Horizontal;
  row->alignment = engine::ui::LayoutGroup::Alignment::Center;
  // Two cards fit side by side: 2 * 390 + 50 = 830 of the row's 840 units.
  row->spacing = 50.0f;

  auto* popup = root->AddComponent<kestrune::choose_location::ChooseLocationPopup>();
  popup->chooseLocationWindow = kEntryTemplate;
  popup->parentObject = entries;
  popup->tutor = hint;
  // After the path has lit up to the next plot.
  popup->showDelay = 1.3f;
  popup->fadeTime = 0.3f;
}

}  // namespace scenes::map
