/*
 * Builds the popup that sells hard value improvements, the HUD button for it and the controller
 * that holds its entries. One upgrade record is loaded first and shared by all nine entries. The
 * popup root, the panel and the list follow in that order, because each is the parent of the next
 * and the entries are created inside the list. Each entry is wired to its own labels, icon and buy
 * button, then handed to one of the controller's three groups. Panel, entries and open button
 * start inactive.
 */
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyData.h"
#include "game/text/LocaliztedText.h"
#include "game/upgrades/HCUpgradeControlller.h"
#include "game/upgrades/HardValueUpgradeInfoSO.h"
#include "game/upgrades/HardValueUpgrades.h"
#include "game/upgrades/ImprovementsPopup.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

namespace scenes {
namespace improvements_view {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::TextAlignment;
using kestrune::HardValueImprovementsType;
using kestrune::LocalizationTextID;

constexpr float kEntryHeight = 190.0f;
constexpr Color kTrack{0.05f, 0.03f, 0.12f, 0.8f};

// Never returns null: when the file can't be loaded the entries get an empty record instead, so
// the result can be passed on without a check. It is const because all entries hold the same
// object.
std::shared_ptr<const kestrune::HardValueUpgradeInfoSO> LoadInfo() {
  auto loaded = kestrune::LoadHardValueUpgradeInfo(kestrune::DataFolder() / "HardValueUpgradeInfoSO.json");
  if (loaded) return std::make_shared<kestrune::HardValueUpgradeInfoSO>(std::move(*loaded.value));
  // Every entry then logs that it has no record and stays disabled.
  engine::log::Error(loaded.error);
  return std::make_shared<kestrune::HardValueUpgradeInfoSO>();
}

// Creates the node and its text in one step. The text starts empty, and it lets touches through so
// that a label lying over a button, such as the cost, does not take the tap meant for it.
engine::ui::Text* Label(GameObject* parent, const char* name, engine::Vec2 anchor, engine::Vec2 offset, engine::Vec2 size,
                        float fontSize, Color color, TextAlignment alignment = TextAlignment::MiddleLeft) {
  engine::ui::Text* text = AddLabel(Node(parent, name, anchor, offset, size), "", fontSize, color, alignment);
  text->raycastTarget = false;
  return text;
}

kestrune::LocaliztedText* Localized(engine::ui::Text* text) {
  return text->gameObject().AddComponent<kestrune::LocaliztedText>();
}

engine::ui::Slider* AddBar(GameObject* entry) {
  GameObject* bar = Node(entry, "Progress", {0.0f, 0.0f}, {370.0f, 36.0f}, {400.0f, 16.0f});
  AddImage(bar, kTrack, 8.0f)->raycastTarget = false;
  GameObject* fill = bar->AddChild("Fill");
  fill->rect().Stretch();  // the slider moves its right edge; top and bottom follow the bar
  AddImage(fill, palette::kGold, 8.0f)->raycastTarget = false;
  auto* slider = bar->AddComponent<engine::ui::Slider>();
  slider->interactable = false;
  slider->fillRect = fill;
  return slider;
}

// Lays out one card, 860 by 190, in three columns: the icon spans 25 to 155 from the left edge,
// the texts and the bar 170 to 570, the level and the buy button 637 to 847. A change to one width
// has to respect the gaps between them.
GameObject* AddEntry(GameObject* list, HardValueImprovementsType type,
                     const std::shared_ptr<const kestrune::HardValueUpgradeInfoSO>& info) {
  GameObject* entry = Node(list, kestrune::hc_kestrune_core::EnumName(type), {0.5f, 1.0f}, {0.0f, 0.0f}, {860.0f, kEntryHeight});
  AddImage(entry, Color{0.22f, 0.17f, 0.40f, 0.95f}, 28.0f)->raycastTarget = false;
  auto* upgrade = entry->AddComponent<kestrune::HardValueUpgrades>();
  upgrade->type = type;
  upgrade->upgradeInfo = info;
  GameObject* iconObject = Node(entry, "Icon", {0.0f, 0.5f}, {90.0f, 0.0f}, {130.0f, 130.0f});
  upgrade->icon = AddImage(iconObject, Color::White());
  upgrade->icon->preserveAspect = true;
  upgrade->icon->raycastTarget = false;
  upgrade->title = Localized(Label(entry, "Title", {0.0f, 1.0f}, {370.0f, -40.0f}, {400.0f, 60.0f}, 40.0f, palette::kText));
  upgrade->title->gameObject().GetComponent<engine::ui::Text>()->outline = true;
  upgrade->description =
      Localized(Label(entry, "Description", {0.0f, 0.5f}, {370.0f, 0.0f}, {400.0f, 60.0f}, 28.0f, palette::kMuted));
  upgrade->levelText = Label(entry, "Level", {1.0f, 1.0f}, {-118.0f, -34.0f}, {210.0f, 44.0f}, 32.0f, palette::kGold,
                             TextAlignment::MiddleCenter);
  AddBar(entry);

  GameObject* buy = Node(entry, "BuyButton", {1.0f, 0.5f}, {-118.0f, -24.0f}, {210.0f, 100.0f});
  AddImage(buy, Color::White(), 30.0f)->sprite = "ui/button_green";
  upgrade->_buyButton = buy->AddComponent<engine::ui::Button>();
  upgrade->textCost = Label(buy, "Cost", {0.5f, 0.5f}, {26.0f, 0.0f}, {140.0f, 70.0f}, 38.0f, palette::kText,
                            TextAlignment::MiddleCenter);
  upgrade->textCost->outline = true;
  // The gem hangs off the cost label, so it moves and hides with it. The label starts 61 units
  // into the button and the gem is centred 34 before that, covering 1 to 53.
  AddSprite(Node(&upgrade->textCost->gameObject(), "Gem", {0.0f, 0.5f}, {-34.0f, 0.0f}, {52.0f, 52.0f}), "currency/gem")
      ->raycastTarget = false;
  GameObject* max = Fill(buy, "MaxLevel");
  engine::ui::Text* maxText = AddLabel(max, "Max level", 30.0f, palette::kGold);
  maxText->raycastTarget = false;
  maxText->outline = true;
  max->AddComponent<kestrune::LocaliztedText>()->ID = LocalizationTextID::equipment_maxLevel;
  max->SetActive(false);
  upgrade->maxLevel = max;
  entry->SetActive(false);
  return entry;
}

}  // namespace

void Add(LocationContext& context) {
  auto info = LoadInfo();
  GameObject* root = AddPopupPanel(context, "ImprovementsPopup");
  auto* popup = root->AddComponent<kestrune::ImprovementsPopup>();
  // Added before the panel, so the panel is drawn over it and takes the touches that land on the
  // window; those around it reach this field. The transparent image gives the button an area to
  // touch.
  GameObject* outside = Fill(root, "CloseField");
  AddImage(outside, Color::Clear());
  popup->closeField = outside->AddComponent<engine::ui::Button>();
  popup->closeField->dimWhenDisabled = false;

  // As tall as the quest panel: it ends above the upgrade bar like the other panels.
  GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 40.0f}, {940.0f, 1060.0f});
  AddImage(panel, palette::kPanel, 48.0f)->sprite = "ui/popup";
  // Only the panel is switched off. The root, which carries the popup component, stays active and
  // is hidden by the canvas group that AddPopupPanel gave it.
  panel->SetActive(false);
  popup->panel = panel;
  AddSprite(Node(panel, "Gem", {0.5f, 1.0f}, {0.0f, -80.0f}, {110.0f, 110.0f}), "currency/gem")->raycastTarget = false;
  GameObject* close = Node(panel, "ImprovementsCloseButton", {1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f});
  AddImage(close, palette::kAccent, 50.0f)->sprite = "ui/cross";
  popup->closeButton = close->AddComponent<engine::ui::Button>();

  // Spans 150 to 1020 below the panel's top edge: clear of the gem, whose lower edge is at 135,
  // and 40 short of the bottom. Three entries need 3 * 190 + 2 * 12 = 594 of its 870 units.
  GameObject* list = Node(panel, "List", {0.5f, 1.0f}, {0.0f, -585.0f}, {880.0f, 870.0f});
  auto* layout = list->AddComponent<engine::ui::LayoutGroup>();
  layout->spacing = 12.0f;

  // A round button on the left of the HUD, shown once the panel has something to sell.
  GameObject* open = Node(context.hud, "ImprovementsButton", hud::kImprovementsButton);
  AddImage(open, Color{0.16f, 0.12f, 0.30f, 0.92f}, 65.0f)->sprite = "ui/circle";
  AddSprite(Node(open, "Icon", {0.5f, 0.5f}, {0.0f, 2.0f}, {86.0f, 86.0f}), "icon/rocket")->raycastTarget = false;
  popup->openButton = open->AddComponent<engine::ui::Button>();
  open->SetActive(false);

  auto* groups = context.managers->AddChild("HCUpgradeControlller")->AddComponent<kestrune::HCUpgradeControlller>();
  groups->panelButton = open;
  using T = HardValueImprovementsType;
  // AddEntry appends to the list as it goes, so the order of these three loops is also the order
  // of the cards.
  for (T type : {T::IncreasePassiveIncome, T::IncreaseTapIncome, T::IncreaseSoftValueGifts}) {
    groups->firstHCUpgrades.emplace_back(AddEntry(list, type, info));
  }
  for (T type : {T::IncreaseBoostModeTime, T::IncreaseSoftValueFromRewards, T::IncreaseEnergyRestore}) {
    groups->secondHCUpgrades.emplace_back(AddEntry(list, type, info));
  }
  for (T type : {T::IncreaseEnergyAmount, T::IncreaseSoftValueFromQuests, T::IncreasePercentForBoostMode}) {
    groups->thirdHCUpgrades.emplace_back(AddEntry(list, type, info));
  }
}

}  // namespace improvements_view

void AddImprovementsLayer(LocationContext& context) { improvements_view::Add(context); }

}  // namespace scenes
