/*
 * Builds the three upgrade panels, their entries, the bar of buttons that belongs to them and the
 * marker for unmet requirements. AddPanel makes a popup with a scrolling column and returns it
 * with its entry controllers; AddPanelButtons needs all three results, because its badges watch
 * those controllers and it sets the order of the popups. An entry is put together by small helpers
 * that each build one part and store it in the entry's UpgradeController, which is the state they
 * share. Sizes and places depend on each other through the constants at the top.
 */
#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/effects/ScrollToObject.h"
#include "game/flow/popups/ClosePopupButton.h"
#include "game/text/LocaliztedText.h"
#include "game/upgrades/Block.h"
#include "game/upgrades/Requirements.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradePanels.h"
#include "scenes/location/SceneKit.h"
#include "scenes/upgrades/UpgradeViews.h"

namespace scenes::upgrades_view {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::ui::TextAlignment;
using kestrune::LocalizationTextID;
using kestrune::PopupTypes;
using kestrune::UpgradeObjectType;
using kestrune::upgrade_object::UpgradeController;

// Shared by the entry, its lock cover and its highlight, so the three stay equally high.
constexpr float kEntryHeight = 140.0f;
constexpr float kEntryGap = 10.0f;  // with the height, the 150 units a skill scroll counts per entry
constexpr Color kCard{0.22f, 0.17f, 0.38f, 1.0f};
constexpr Color kTrack{0.10f, 0.07f, 0.20f, 1.0f};
// The ad banner keeps the bottom 160 units; the bar stands on it and the panels on the bar.
constexpr float kBarY = 260.0f;
// Places are centres and the bar is 200 high, so it covers 160 to 360 when shown. Hidden, its top
// is at 190, which leaves 30 units of it above the ad banner.
constexpr float kBarHiddenY = 90.0f;
// The toggle reaches 42 + 38 = 80 above the bar's top, so 90 clears it. The sheets then start at
// 360 + 90 = 450; being 1040 high, they have their centre at 970.
constexpr float kToggleStrip = 90.0f;
// The arrow picture points right; turned, it points where the bar goes next.
constexpr float kArrowDown = -90.0f;
constexpr float kArrowUp = 90.0f;

// A canvas group's opacity in a clip; touches follow the opacity.
AnimationClip Fade(const char* name, Handle<engine::ui::CanvasGroup> group, float from, float to, float length) {
  // One clip drives both sight and touch: the group takes touches only while its opacity is above
  // 0.5, so a half-faded cover is already out of the way. If the group is gone, the clip runs on
  // without effect.
  return AnimationClip(name, length).Tween([group](float a) {
    if (!group) return;
    group->alpha = a;
    group->blocksRaycasts = group->interactable = a > 0.5f;
  }, from, to);
}

engine::ui::Text* Label(GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 offset,
                        engine::Vec2 size, float fontSize, Color color,
                        TextAlignment alignment = TextAlignment::MiddleLeft) {
  // The text starts empty and is filled in later through the controller. Touches are switched off
  // so that a label never stands between a finger and the list or button behind it.
  engine::ui::Text* text = AddLabel(Node(parent, name, anchor, offset, size), "", fontSize, color, alignment);
  text->raycastTarget = false;
  return text;
}

// The key is known here already, so the first refresh of the localization shows the right text.
kestrune::LocaliztedText* Localized(engine::ui::Text* text, LocalizationTextID id) {
  // Returns the component and not the label, because the controller keeps it to change the text
  // later.
  auto* localized = text->gameObject().AddComponent<kestrune::LocaliztedText>();
  localized->ID = id;
  return localized;
}

engine::ui::Slider* AddStageBar(GameObject* entry) {
  // At 390 with a width of 420 the bar runs from 180 to 600. The title, the gains, the
  // requirements and the max level text use the same column, between the icon, which ends at 130,
  // and the buy button.
  GameObject* bar = Node(entry, "Progress", {0.0f, 0.5f}, {390.0f, 4.0f}, {420.0f, 16.0f});
  AddImage(bar, kTrack, 8.0f)->raycastTarget = false;
  GameObject* fill = bar->AddChild("Fill");
  // The fill spans the track's height; the slider's anchors give it its width.
  fill->rect().anchorMin = {0.0f, 0.0f};
  // Both anchors start at x 0, so the fill has no width until the slider moves the right one.
  fill->rect().anchorMax = {0.0f, 1.0f};
  fill->rect().sizeDelta = {0.0f, 0.0f};
  AddImage(fill, palette::kGold, 8.0f)->raycastTarget = false;
  auto* slider = bar->AddComponent<engine::ui::Slider>();
  // A display only: the player must not be able to drag the progress.
  slider->interactable = false;
  slider->fillRect = fill;
  return slider;
}

void AddLockCover(GameObject* entry) {
  // The cover spans 0 to 790, over the icon, the texts and the progress. The buy button is created
  // after it, so it stays in front where the two meet.
  GameObject* cover = Node(entry, "Lock", {0.0f, 0.5f}, {395.0f, 0.0f}, {790.0f, kEntryHeight});
  AddImage(cover, Color{0.05f, 0.03f, 0.10f, 0.72f}, 24.0f)->raycastTarget = false;
  AddSprite(Node(cover, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}), "icon/lock")->raycastTarget = false;
  auto* group = cover->AddComponent<engine::ui::CanvasGroup>();
  // Starts in the state that the Unlocked clip ends in, so an entry that is never locked needs no
  // clip played.
  group->alpha = 0.0f;
  group->blocksRaycasts = group->interactable = false;
  auto* animation = cover->AddComponent<engine::Animation>();
  animation->AddClip(Fade("Locked", group, 0.0f, 1.0f, 0.25f));
  animation->AddClip(Fade("Unlocked", group, 1.0f, 0.0f, 0.25f));
  cover->AddComponent<kestrune::Block>();
}

void AddBuyButton(GameObject* entry, UpgradeController* controller) {
  GameObject* buy = Node(entry, "BuyButton", {1.0f, 0.5f}, {-118.0f, 0.0f}, {210.0f, 110.0f});
  AddImage(buy, Color::White(), 30.0f)->sprite = "ui/button_green";
  buy->AddComponent<engine::ui::Button>();
  // The button and the controller are tied both ways: the button component knows its controller,
  // and the controller receives the texts built below.
  buy->AddComponent<kestrune::BuyButton>()->upgradeController = controller;
  // The price gives way to "Max level" on the same button, which then tells why it is disabled.
  GameObject* price = Fill(buy, "Price");
  AddSprite(Node(price, "Coin", {0.0f, 0.5f}, {32.0f, 0.0f}, {44.0f, 44.0f}), "currency/coin")->raycastTarget = false;
  // One line, wide enough for the widest price the coin format writes ("1000.0zz").
  controller->textCost = Label(price, "Cost", {0.5f, 0.5f}, {28.0f, 0.0f}, {150.0f, 70.0f}, 30.0f, palette::kText,
                               TextAlignment::MiddleCenter);
  controller->textCost->outline = true;
  controller->textCost->wrap = false;
  // The block is the parent of the coin and the number, so switching it off takes both away at
  // once.
  controller->costBlock = price;
  GameObject* max = Fill(buy, "MaxLevelText");
  controller->maxLvlText = AddLabel(max, "Max level", 30.0f, palette::kGold);
  controller->maxLvlText->raycastTarget = false;
  controller->maxLvlText->outline = true;
  max->AddComponent<kestrune::LocaliztedText>()->ID = LocalizationTextID::equipment_maxLevel;
  // The price shows first. Both views fill the same button, so if both were active they would
  // overlap.
  max->SetActive(false);
}

// Stands in the same strip as the gains and the requirements, so it starts inactive and is handed
// to the controller as a block of its own. Its text names the relocation the player needs, through
// the id given here.
void AddMaxLevelView(GameObject* entry, UpgradeController* controller) {
  GameObject* max = Node(entry, "MaxLevel", {0.0f, 0.0f}, {390.0f, 38.0f}, {420.0f, 60.0f});
  engine::ui::Text* relocation = AddLabel(max, "", 26.0f, palette::kMuted, TextAlignment::MiddleLeft);
  relocation->raycastTarget = false;
  controller->needRelocationText = Localized(relocation, LocalizationTextID::equipment_mapBlock);
  max->SetActive(false);
  controller->maxLvlBlock = max;
}

// Two lines of 30 fill the block of 60 exactly: one hangs 15 below the top edge, the other sits 15
// above the bottom. Gains and requirements lie on almost the same spot, which is why the
// controller gets them as separate blocks to switch between.
void AddGains(GameObject* entry, UpgradeController* controller) {
  GameObject* gains = Node(entry, "Gains", {0.0f, 0.0f}, {390.0f, 36.0f}, {420.0f, 60.0f});
  controller->textTapIncome = Localized(Label(gains, "Tap", {0.5f, 1.0f}, {0.0f, -15.0f}, {420.0f, 30.0f}, 25.0f,
                                              palette::kGreen), LocalizationTextID::equipment_description_tap);
  controller->textPassiveIncome = Localized(Label(gains, "Passive", {0.5f, 0.0f}, {0.0f, 15.0f}, {420.0f, 30.0f},
                                                  25.0f, palette::kGold), LocalizationTextID::equipment_description_passive);
  controller->textBlock = gains;
  GameObject* requirements = Node(entry, "Requirements", {0.0f, 0.0f}, {390.0f, 38.0f}, {420.0f, 60.0f});
  // A horizontal row with gaps of 10. Two markers of 200, the width set in
  // RegisterRequirementMarker, take 410 of the 420 units here; a third would run past the column.
  auto* row = requirements->AddComponent<engine::ui::LayoutGroup>();
  row->axis = engine::ui::LayoutGroup::Axis::Horizontal;
  row->spacing = 10.0f;
  controller->_requirementsBlock = requirements->AddComponent<kestrune::RequirementBlock>();
}

void AddLevelUpBurst(GameObject* entry, UpgradeController* controller) {
  // The emitter has the same centre as the entry's icon, so the stars fly out from the picture.
  GameObject* emitter = Node(entry, "LevelUp", {0.0f, 0.5f}, {75.0f, 0.0f}, {10.0f, 10.0f});
  auto* burst = emitter->AddComponent<engine::ParticleSystem>();
  // Neither starts by itself nor repeats: the controller plays it when a level is gained. A single
  // burst of 14 leaves in all directions, and the stars fade out through the clear end colour.
  burst->playOnAwake = false;
  burst->loop = false;
  burst->duration = 0.3f;
  burst->bursts = {{0.0f, 14}};
  burst->startLifetime = {0.4f, 0.7f};
  burst->startSpeed = {250.0f, 420.0f};
  burst->startSize = {24.0f, 40.0f};
  burst->spread = 360.0f;
  burst->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
  burst->sprite = "fx/star";
  controller->lvlUpParticles = burst;
}

// Builds one row of a panel. The type in the data must have an entry in both the infos and the
// costs of the catalogue, since each is looked up with at. The controller is created before the
// parts, because the helpers write into it.
UpgradeController* AddEntry(GameObject* content, const kestrune::UpgradeCatalogue& catalogue,
                            const kestrune::UpgradeEntryData& data) {
  GameObject* entry = content->AddChild(kestrune::hc_kestrune_core::EnumName(data.type));
  // Both anchors lie on the top edge, from left to right, so the row follows the width of the
  // column and only its height is fixed.
  entry->rect().anchorMin = {0.0f, 1.0f};
  entry->rect().anchorMax = {1.0f, 1.0f};
  entry->rect().pivot = {0.5f, 1.0f};
  entry->rect().sizeDelta = {0.0f, kEntryHeight};
  AddImage(entry, kCard, 24.0f)->sprite = "ui/card";

  auto* controller = entry->AddComponent<UpgradeController>();
  // Read again in AddPanel, which picks out the skill entries by it.
  controller->type = data.type;
  controller->isReseting = data.isReseting;
  controller->priceType = data.priceType;
  controller->objectInfo = catalogue.infos.at(data.type);
  controller->objectUpgradeCostInfo = catalogue.costs.at(data.type);
  controller->icons = catalogue.icons;

  GameObject* icon = Node(entry, "Icon", {0.0f, 0.5f}, {75.0f, 0.0f}, {110.0f, 110.0f});
  // The picture is chosen once from the catalogue by type; the controller also keeps the icon set
  // itself.
  controller->icon = AddSprite(icon, catalogue.icons->ReturnIcon(data.type));
  controller->icon->raycastTarget = false;
  controller->title = Localized(Label(entry, "Title", {0.0f, 1.0f}, {390.0f, -30.0f}, {420.0f, 46.0f}, 34.0f,
                                      palette::kText),
                                kestrune::TitleTextOf(data.type).value_or(LocalizationTextID::None));
  controller->levelText = Label(entry, "Level", {0.0f, 1.0f}, {700.0f, -30.0f}, {170.0f, 46.0f}, 28.0f,
                                palette::kMuted);
  AddStageBar(entry);
  AddGains(entry, controller);
  AddLockCover(entry);
  AddBuyButton(entry, controller);
  AddMaxLevelView(entry, controller);
  AddLevelUpBurst(entry, controller);
  // The skill highlight a requirement scroll plays.
  GameObject* glow = Node(entry, "Highlight", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, kEntryHeight});
  // Made last, so it lies over the whole entry. It is fully clear until the clip plays and takes
  // no touches, or it would cover the buy button.
  engine::ui::Image* shine = AddImage(glow, Color{1.0f, 0.85f, 0.3f, 0.0f}, 24.0f);
  shine->raycastTarget = false;
  Handle<engine::ui::Image> shineHandle(shine);
  // Two flashes in 1.2 s: the opacity peaks at 0.55 at 0.2 s and again at 0.9 s, dips to 0.1
  // between them and ends at 0. This Animation sits on the entry itself, apart from the lock
  // cover's, and AddPanel fetches it from there.
  entry->AddComponent<engine::Animation>()->AddClip(
      AnimationClip("ShowRequirement", 1.2f).Track([shineHandle](float a) {
        if (shineHandle) shineHandle->color.a = a;
      }, {{0.0f, 0.0f}, {0.2f, 0.55f}, {0.6f, 0.1f}, {0.9f, 0.55f}, {1.2f, 0.0f}}));
  return controller;
}

LocalizationTextID PanelTitle(PopupTypes type) {
  // Any type other than the camera and clothes popups gets the home title. PanelEnglish has to
  // follow the same cases, or a panel's English would not match its id.
  switch (type) {
    case PopupTypes::CameraPopup: return LocalizationTextID::equipment_Upgrade2_name;
    case PopupTypes::ClothesPopup: return LocalizationTextID::equipment_Upgrade3_name;
    default: return LocalizationTextID::equipment_Upgrade1_name;
  }
}

const char* PanelEnglish(PopupTypes type) {
  switch (type) {
    case PopupTypes::CameraPopup: return "Studio";
    case PopupTypes::ClothesPopup: return "Style";
    default: return "Room";
  }
}

// The x1 / Max switch of a panel; its two looks are children.
void AddBuyAmountSwitch(GameObject* sheet, GameObject* content) {
  GameObject* object = Node(sheet, "BuyAmount", {0.0f, 1.0f}, {120.0f, -62.0f}, {190.0f, 90.0f});
  AddImage(object, Color::White(), 28.0f)->sprite = "ui/button_blue";
  object->AddComponent<engine::ui::Button>();
  GameObject* off = Fill(object, "Off");
  AddLabel(off, "x1", 40.0f, palette::kText)->raycastTarget = false;
  GameObject* on = Fill(object, "On");
  AddLabel(on, "Max", 40.0f, palette::kGold)->raycastTarget = false;
  on->AddComponent<kestrune::LocaliztedText>()->ID = LocalizationTextID::equipment_buyMax;
  on->SetActive(false);
  // The field is called viewPort but receives the content, the parent of the entries. The x1 look
  // is active at the start and Max is not, so the two children must be swapped together.
  auto* buyAmount = object->AddComponent<kestrune::upgrade_object::x1Max>();
  buyAmount->viewPort = content;
  buyAmount->on = on;
  buyAmount->off = off;
}

}  // namespace

// Unlike Localized above, this makes the label as well and returns it, so callers can style it
// further. It is used for the titles of the sheets and of the bar's buttons.
engine::ui::Text* LocalizedLabel(GameObject* object, LocalizationTextID id, std::string english, float size,
                                 Color color) {
  engine::ui::Text* label = AddLabel(object, std::move(english), size, color);
  label->raycastTarget = false;
  object->AddComponent<kestrune::LocaliztedText>()->ID = id;
  return label;
}

// Makes one popup and returns it with its controllers in list order, which is also the order from
// top to bottom. The result has to be kept until AddPanelButtons has run.
BuiltPanel AddPanel(LocationContext& context, const kestrune::UpgradeCatalogue& catalogue, PopupTypes type,
                    const std::vector<kestrune::UpgradeEntryData>& entries) {
  BuiltPanel built;
  GameObject* root = AddPopupPanel(context, kestrune::hc_kestrune_core::EnumName(type).c_str());
  built.popup = root->AddComponent<kestrune::UpgradePopup>();

  // The sheet leaves a strip above the bar for the bar's toggle.
  GameObject* sheet = Node(root, "Sheet", {0.5f, 0.0f}, {0.0f, kBarY + 100.0f + kToggleStrip + 520.0f},
                           {1040.0f, 1040.0f});
  AddImage(sheet, palette::kPanel, 44.0f)->sprite = "ui/popup";
  LocalizedLabel(Node(sheet, "Title", {0.5f, 1.0f}, {0.0f, -62.0f}, {560.0f, 80.0f}), PanelTitle(type),
                 PanelEnglish(type), 56.0f, palette::kText)->outline = true;
  GameObject* balance = Node(sheet, "Coins", {0.5f, 1.0f}, {0.0f, -132.0f}, {400.0f, 50.0f});
  AddLabel(balance, "0", 36.0f, palette::kGold)->raycastTarget = false;
  // Sits on the same object as the label above, whose 0 is only a first value.
  balance->AddComponent<kestrune::PanelCoins>();
  GameObject* close = Node(sheet, "CloseButton", {1.0f, 1.0f}, {-72.0f, -62.0f}, {96.0f, 96.0f});
  AddImage(close, Color::White(), 48.0f)->sprite = "ui/button_red";
  AddSprite(Node(close, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}), "ui/cross")->raycastTarget = false;
  close->AddComponent<engine::ui::Button>();
  close->AddComponent<kestrune::ClosePopupButton>()->popupType = type;

  // The viewport covers 20 to 870 of the sheet's 1040 units, which keeps the entries below the
  // title, the coins, the switch and the close button.
  GameObject* viewport = Node(sheet, "Viewport", {0.5f, 0.0f}, {0.0f, 445.0f}, {1000.0f, 850.0f});
  AddImage(viewport, Color::Clear());
  viewport->AddComponent<engine::ui::RectMask>();
  GameObject* content = viewport->AddChild("Content");
  content->rect().anchorMin = {0.0f, 1.0f};
  content->rect().anchorMax = {1.0f, 1.0f};
  content->rect().pivot = {0.5f, 1.0f};
  // The column hangs from the top edge and starts without height; fitContent lets the layout size
  // it to its entries. Five take 5 * 140 + 4 * 10 = 740 and fit in the 850 of the viewport, six
  // take 890 and have to scroll.
  content->rect().sizeDelta = {0.0f, 0.0f};
  auto* column = content->AddComponent<engine::ui::LayoutGroup>();
  column->spacing = kEntryGap;
  column->fitContent = true;
  auto* scroll = viewport->AddComponent<engine::ui::ScrollRect>();
  scroll->content = content;

  for (const kestrune::UpgradeEntryData& data : entries) built.entries.push_back(AddEntry(content, catalogue, data));
  // Comes after the entries, so the content it receives is already filled.
  AddBuyAmountSwitch(sheet, content);

  // The three skills are looked for in this panel alone. Requirement markers reach it through
  // OnRequirementShow, so they need no pointer to the list. A skill that is not among the entries
  // leaves its animation unset.
  if (type == PopupTypes::ClothesPopup) {
    auto* scroller = viewport->AddComponent<ScrollToObject>();
    scroller->content = content;
    scroller->requirementShow = &kestrune::upgrade_object::Requirement::OnRequirementShow;
    for (UpgradeController* entry : built.entries) {
      auto* player = entry->gameObject().GetComponent<engine::Animation>();
      if (entry->type == UpgradeObjectType::Charisma) scroller->charismaAnimation = player;
      if (entry->type == UpgradeObjectType::Humor) scroller->humorAnimation = player;
      if (entry->type == UpgradeObjectType::Intelligence) scroller->intelligenceAnimation = player;
    }
  }
  return built;
}

void RegisterRequirementMarker(LocationContext& context, const kestrune::UpgradeCatalogue& catalogue) {
  // A copy of the shared pointer is captured, not the catalogue: the template can be used long
  // after the reference passed in here has ended, and the copy keeps the icons alive.
  std::shared_ptr<const kestrune::ObjectIconsSO> icons = catalogue.icons;
  context.scene->world().resources().RegisterTemplate("Requirement", [icons](GameObject* parent) -> GameObject* {
    // With no parent to hang it on, no marker is made and the caller gets null.
    if (!parent) return nullptr;
    GameObject* marker = parent->AddChild("Requirement");
    marker->rect().sizeDelta = {200.0f, 56.0f};
    AddImage(marker, Color{0.55f, 0.18f, 0.25f, 1.0f}, 28.0f);
    marker->AddComponent<engine::ui::Button>();
    // The component gets the picture and the level text to fill in; what this template gives them
    // is only an empty start.
    auto* requirement = marker->AddComponent<kestrune::upgrade_object::Requirement>();
    requirement->icons = icons;
    requirement->icon = AddSprite(Node(marker, "Icon", {0.0f, 0.5f}, {32.0f, 0.0f}, {46.0f, 46.0f}), "");
    requirement->icon->raycastTarget = false;
    requirement->levelText = AddLabel(Node(marker, "Level", {0.5f, 0.5f}, {24.0f, 0.0f}, {140.0f, 50.0f}), "", 28.0f,
                                      palette::kText);
    requirement->levelText->raycastTarget = false;
    return marker;
  });
}

// All three panels must be built first. Their popups are reordered at the end, and their entries
// are copied into the badges here, so an entry added afterwards would not count.
void AddPanelButtons(LocationContext& context, const BuiltPanel& home, const BuiltPanel& camera,
                     const BuiltPanel& clothes) {
  GameObject* bar = Node(context.popups, "UpgradeButtons", {0.5f, 0.0f}, {0.0f, kBarY}, {1080.0f, 200.0f});
  AddImage(bar, Color{0.10f, 0.07f, 0.22f, 0.92f}, 0.0f)->sprite = "ui/panel_dark";
  auto* buttons = bar->AddComponent<kestrune::upgrade_object::UpgradeButtons>();

  // One row for each button. The last member points at the handle in UpgradeButtons that the row
  // fills, so the loop can set three different fields with the same code. The tutorial finds
  // CameraButton by its name.
  struct Tab {
    const char* name;
    const char* icon;
    PopupTypes type;
    const BuiltPanel* panel;
    engine::Handle<engine::ui::Button>* field;
  } tabs[] = {
      {"HomeButton", "icon/home", PopupTypes::HomePopup, &home, &buttons->homeButton},
      {"CameraButton", "icon/camera", PopupTypes::CameraPopup, &camera, &buttons->cameraButton},
      {"ClothesButton", "icon/clotheshouse", PopupTypes::ClothesPopup, &clothes, &buttons->clothesButton},
  };
  // The buttons stand at -340, 0 and 340. Each is 310 wide, so there are gaps of 30, and the row
  // takes 990 of the bar's 1080 units.
  float x = -340.0f;
  for (const Tab& tab : tabs) {
    GameObject* object = Node(bar, tab.name, {0.5f, 0.5f}, {x, 0.0f}, {310.0f, 160.0f});
    x += 340.0f;
    AddImage(object, Color::White(), 36.0f)->sprite = "ui/button_purple";
    *tab.field = object->AddComponent<engine::ui::Button>();
    AddSprite(Node(object, "Icon", {0.5f, 0.5f}, {0.0f, 22.0f}, {86.0f, 86.0f}), tab.icon)->raycastTarget = false;
    LocalizedLabel(Node(object, "Text", {0.5f, 0.0f}, {0.0f, 30.0f}, {290.0f, 44.0f}), PanelTitle(tab.type),
                   PanelEnglish(tab.type), 32.0f, palette::kText)->outline = true;

    GameObject* badge = Node(object, "Badge", {1.0f, 1.0f}, {-26.0f, -22.0f}, {64.0f, 64.0f});
    AddImage(badge, palette::kAccent, 32.0f)->raycastTarget = false;
    AddLabel(Fill(badge, "Count"), "0", 32.0f, palette::kText)->raycastTarget = false;
    auto* group = badge->AddComponent<engine::ui::CanvasGroup>();
    // The badge starts unseen and never takes touches: it lies over a corner of the button and
    // would otherwise block part of it. Its clips change opacity and scale only.
    group->alpha = 0.0f;
    group->blocksRaycasts = group->interactable = false;
    auto* animation = badge->AddComponent<engine::Animation>();
    Handle<GameObject> badgeHandle(badge);
    Handle<engine::ui::CanvasGroup> groupHandle(group);
    auto alpha = [groupHandle](float a) {
      if (groupHandle) groupHandle->alpha = a;
    };
    auto scale = [badgeHandle](float s) {
      if (badgeHandle) badgeHandle->rect().localScale = {s, s};
    };
    // Appear overshoots to 1.2 at 0.2 s before it settles at 1. Dissappear fades without touching
    // the scale, and the next Appear begins by setting 0.4 anyway.
    animation->AddClip(AnimationClip("Appear", 0.3f).Tween(alpha, 0.0f, 1.0f).Track(scale, {{0, 0.4f}, {0.2f, 1.2f}, {0.3f, 1}}));
    animation->AddClip(AnimationClip("Dissappear", 0.2f).Tween(alpha, 1.0f, 0.0f));
    auto* available = badge->AddComponent<kestrune::UpgradeAvailable>();
    // The badge watches every controller of the panel its button stands for.
    for (UpgradeController* entry : tab.panel->entries) available->upgrades.emplace_back(entry);
  }

  // The toggle stays above the bar, so it can bring a hidden bar back; panels leave its strip free.
  // Its arrow points the way the bar will move: down while the bar shows, up once it is hidden.
  GameObject* toggle = Node(bar, "ShowButton", {1.0f, 1.0f}, {-70.0f, 42.0f}, {110.0f, 76.0f});
  AddImage(toggle, Color::White(), 30.0f)->sprite = "ui/button_gray";
  GameObject* arrow = Node(toggle, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {50.0f, 50.0f});
  AddSprite(arrow, "ui/arrow")->raycastTarget = false;
  // Matches the bar as built, which is shown, and is the angle at which the Open clip ends.
  arrow->rect().localRotation = kArrowDown;
  buttons->closeAndOpenButton = toggle->AddComponent<engine::ui::Button>();
  Handle<GameObject> barHandle(bar);
  // Writes y alone, so the bar keeps its x. The toggle is a child of the bar and slides along with
  // it.
  auto slide = [barHandle](float y) {
    if (barHandle) barHandle->rect().anchoredPosition.y = y;
  };
  Handle<GameObject> arrowHandle(arrow);
  auto turn = [arrowHandle](float degrees) {
    if (arrowHandle) arrowHandle->rect().localRotation = degrees;
  };
  auto* animation = bar->AddComponent<engine::Animation>();
  // Close takes the bar from 260 to 90 and turns the arrow from -90 to 90; Open is its exact
  // reverse. Each starts where the other ends, so they have to be played in turn or the bar would
  // jump.
  animation->AddClip(AnimationClip("Close", 0.25f).Tween(slide, kBarY, kBarHiddenY).Tween(turn, kArrowDown, kArrowUp));
  animation->AddClip(AnimationClip("Open", 0.25f).Tween(slide, kBarHiddenY, kBarY).Tween(turn, kArrowUp, kArrowDown));

  // The bar belongs with its panels: above them, and below every other popup, which blocks it (and
  // all else under it) while open.
  home.popup->gameObject().SetSiblingIndex(0);
  // The indexes are set from low to high, so each move leaves the ones already placed where they
  // are.
  camera.popup->gameObject().SetSiblingIndex(1);
  clothes.popup->gameObject().SetSiblingIndex(2);
  bar->SetSiblingIndex(3);
}

}  // namespace scenes::upgrades_view
