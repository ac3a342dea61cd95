/*
 * Builds the economy side of a location scene: tap area, currency counters, energy bar,
 * offline-income popup, passive-income display and flying reward labels. Designer values are
 * loaded first and passed down, and the tap and passive incomes are given the same income table.
 * Each builder creates its objects, adds the game component and fills that component's fields, so
 * the wiring between visuals and logic lives here. The offline popup is built before the passive
 * income, which needs a pointer to it.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsListener.h"
#include "game/core/format/FloatToText.h"
#include "game/economy/AFKIncomePopup.h"
#include "game/economy/Counters.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/EconomyData.h"
#include "game/economy/EnergyBar.h"
#include "game/economy/FlyingValue.h"
#include "game/economy/PassiveIncome.h"
#include "game/economy/TapIncome.h"
#include "game/locations/LocationNumber.h"
#include "game/text/LocaliztedText.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using kestrune::LocalizationTextID;

// Designer data from assets/data; a broken file is reported and the built-in values are used.
struct LayerData {
  kestrune::EconomyDesign design;
  std::shared_ptr<kestrune::IncomeValuesSO> values = std::make_shared<kestrune::IncomeValuesSO>();
};

// The two files are loaded independently, so a failure in one logs its error and leaves just that
// half at its defaults. The result can be used in every case: design is a plain value and values
// is never null.
LayerData LoadLayerData() {
  LayerData data;
  if (auto design = kestrune::LoadEconomyDesign(kestrune::DataFolder() / "EconomyDesign.json")) {
    data.design = *design.value;
  } else {
    engine::log::Error(design.error);
  }
  if (auto values = kestrune::LoadIncomeValues(kestrune::DataFolder() / "IncomeValuesSO.json")) {
    *data.values = *values.value;
  } else {
    engine::log::Error(values.error);
  }
  return data;
}

// The switch has no default, which lets compiler warnings point out a LocationId added without a
// mapping. The return after it covers a value outside the enum and falls back to the house.
kestrune::level_map::Locations ToLocation(LocationId id) {
  switch (id) {
    case LocationId::House: return kestrune::level_map::Locations::House;
    case LocationId::Forest: return kestrune::level_map::Locations::Forest;
    case LocationId::Gym: return kestrune::level_map::Locations::Gym;
    case LocationId::Minecraft: return kestrune::level_map::Locations::Minecraft;
  }
  return kestrune::level_map::Locations::House;
}

// A text that follows the language; the English text shows until the localization refreshes it.
engine::ui::Text* LocalizedLabel(GameObject* object, LocalizationTextID id, std::string english, float size) {
  engine::ui::Text* label = AddLabel(object, std::move(english), size, palette::kText);
  object->AddComponent<kestrune::LocaliztedText>()->ID = id;
  return label;
}

// Icons made here don't catch touches, so a tap on one reaches the button or area it decorates.
// The aspect ratio is kept, so a non-square picture fits inside its box instead of stretching.
engine::ui::Image* Sprite(GameObject* object, const char* sprite, Color color = Color::White()) {
  engine::ui::Image* image = AddImage(object, color);
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// A currency counter: a dark pill with its icon on the left and the balance beside it.
engine::ui::Text* CounterPill(GameObject* hud, const char* name, const hud::Slot& slot, const char* icon) {
  GameObject* pill = Node(hud, name, slot);
  // Half the slot's height as the corner radius rounds the short ends completely, whatever size
  // the slot has.
  AddImage(pill, Color{0.10f, 0.07f, 0.22f, 0.85f}, slot.size.y * 0.5f);
  Sprite(Node(pill, "Icon", {0.0f, 0.5f}, {52.0f, 0.0f}, {80.0f, 80.0f}), icon);
  GameObject* text = Node(pill, "Text", {0.5f, 0.5f}, {36.0f, 0.0f}, {230.0f, 80.0f});
  engine::ui::Text* label = AddLabel(text, "0", 52.0f, palette::kText);
  label->outline = true;
  // The label is returned rather than the pill; since it is a direct child of the pill, callers
  // reach the pill through its parent.
  return label;
}

void AddCounters(LocationContext& context) {
  auto* coins = context.hud->AddChild("Counters");
  coins->rect().Stretch();
  engine::ui::Text* soft = CounterPill(coins, "Coins", hud::kCoins, "currency/coin");
  // The counter component goes on the pill, the label's parent. Inserting another object between
  // pill and label would put the component on the wrong object.
  soft->gameObject().parent()->AddComponent<kestrune::Counter>()->text = soft;
  engine::ui::Text* hard = CounterPill(coins, "HardValue", hud::kHardValue, "currency/gem");
  hard->gameObject().parent()->AddComponent<kestrune::HardValueCounter>()->text = hard;
}

void AddEnergyBar(LocationContext& context, const kestrune::EconomyDesign::EnergyBarValues& design) {
  GameObject* bar = Node(context.hud, "EnergyBar", hud::kEnergyBar);
  AddImage(bar, Color{0.10f, 0.07f, 0.22f, 0.9f}, 29.0f)->sprite = "ui/bar_back";
  // Shared setup for the glow and the fill, so both cover the same area and can be cut
  // horizontally by their fill amount. The inset of 6 on each side turns the bar's corner radius
  // of 29 into 29 - 6 = 23, which keeps the border evenly thick around the corners.
  auto filled = [](GameObject* o, const char* sprite, Color color) {
    o->rect().Stretch(6.0f, 6.0f, 6.0f, 6.0f);
    engine::ui::Image* image = AddImage(o, color, 23.0f);
    image->sprite = sprite;
    image->type = engine::ui::ImageType::Filled;
    image->fillMethod = engine::ui::FillMethod::Horizontal;
    image->raycastTarget = false;
    return image;
  };
  engine::ui::Image* glow = filled(bar->AddChild("Glow"), "ui/glow", Color{1.0f, 0.35f, 0.25f, 0.55f});
  // Inactive from the start; EnergyBar receives the image below and can reach the object through
  // it.
  glow->gameObject().SetActive(false);
  engine::ui::Image* fill = filled(bar->AddChild("Fill"), "ui/bar_fill", design.greenColor);
  Sprite(Node(bar, "Icon", {0.0f, 0.5f}, {hud::kBarIconOffset, 0.0f}, {hud::kBarIconSize, hud::kBarIconSize}),
         "currency/energy");

  // The clip's callback checks a handle instead of keeping a raw pointer, so a frame that runs
  // after the bar is destroyed does nothing.
  engine::Handle<GameObject> barHandle(bar);
  auto* animation = bar->AddComponent<engine::Animation>();
  // A short bump: full size, 1.06 at 0.08 s, and back to 1.0 at 0.18 s. It ends at the scale it
  // began with, so repeated plays don't add up.
  animation->AddClip(engine::AnimationClip("Tap", 0.18f).Track(
      [barHandle](float s) {
        if (barHandle) barHandle->rect().localScale = {s, s};
      },
      {{0.0f, 1.0f}, {0.08f, 1.06f}, {0.18f, 1.0f}}));

  auto* energy = bar->AddComponent<kestrune::EnergyBar>();
  // Rates and colours come from the loaded design, so balancing needs no change here. The fill was
  // also created with greenColor, which makes its first look match the component's own colour.
  energy->removeEnergyAmountPerTap = design.removeEnergyAmountPerTap;
  energy->restoreEnergyAmountInSec = design.restoreEnergyAmountInSec;
  energy->redColor = design.redColor;
  energy->orangeColor = design.orangeColor;
  energy->greenColor = design.greenColor;
  energy->fillImage = fill;
  energy->fillGlow = glow;
  GameObject* empty = bar->AddChild("EmptyLabel");
  empty->rect().Stretch(0.0f, 0.0f, 0.0f, 0.0f);
  LocalizedLabel(empty, LocalizationTextID::energy_empty, "Out of energy", 36.0f)->raycastTarget = false;
  empty->SetActive(false);
  energy->emptyLabel = empty;
}

void AddPlayArea(LocationContext& context, const LayerData& data) {
  // The hero layer finds this object by the name "HeroPlace" and parents the hero to it. Add the
  // economy layer first, or the hero ends up directly under the world node.
  context.world->AddChild("HeroPlace");
  // A fully clear image gives the play area something touches can hit without drawing over the
  // scene.
  engine::ui::Image* area = AddImage(context.playArea, Color::Clear());
  area->raycastTarget = true;

  GameObject* emitter = Node(context.playArea, "CoinParticles", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto* particles = emitter->AddComponent<engine::ParticleSystem>();
  // The emitter loops but does not start by itself; TapIncome holds it and decides when coins fly.
  particles->playOnAwake = false;
  particles->loop = true;
  particles->duration = 0.5f;
  particles->emissionRate = 14.0f;
  particles->startLifetime = {0.6f, 0.9f};
  particles->startSpeed = {380.0f, 620.0f};
  particles->startSize = {46.0f, 64.0f};
  particles->startSpin = {-180.0f, 180.0f};
  particles->gravity = 1400.0f;
  particles->direction = 90.0f;
  particles->spread = 110.0f;
  particles->endSizeMultiplier = 0.7f;
  particles->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
  particles->sprite = "fx/coin";

  auto* tap = context.playArea->AddComponent<kestrune::TapIncome>();
  // The same table pointer goes to PassiveIncome in AddPassiveIncome, so both incomes start from
  // one set of values.
  tap->values = data.values;
  tap->timerMax = data.design.tapIncome.timerMax;
  tap->_particles = particles;
}

engine::ui::Button* PopupButton(GameObject* parent, const char* name, Vec2 offset, Color color) {
  GameObject* object = Node(parent, name, {0.5f, 0.5f}, offset, {340.0f, 150.0f});
  AddImage(object, color, 40.0f);
  return object->AddComponent<engine::ui::Button>();
}

// Returns the popup component so that the passive income can be linked to it. The root carries the
// component and the touch field, while the visible card is a separate child that starts inactive.
kestrune::AFKIncomePopup* AddOfflinePopup(LocationContext& context) {
  GameObject* root = AddPopupPanel(context, "AFKIncomePopup");
  auto* popup = root->AddComponent<kestrune::AFKIncomePopup>();

  // Touching outside the card collects the plain amount.
  GameObject* outside = Fill(root, "CloseField");
  AddImage(outside, Color::Clear());
  popup->closeField = outside->AddComponent<engine::ui::Button>();
  // This button is clear and covers the whole root, so a disabled tint has no place on it.
  popup->closeField->dimWhenDisabled = false;

  GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 1000.0f});
  AddImage(panel, palette::kPanel, 48.0f)->sprite = "ui/popup";
  popup->panel = panel;
  panel->SetActive(false);
  // LocalizedLabel returns the text, but the popup wants the localization component beside it,
  // hence the step back through the game object. That component was added by the same call, so the
  // lookup finds it.
  popup->title = LocalizedLabel(Node(panel, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {800.0f, 110.0f}),
                                LocalizationTextID::offlineReward_title, "Congratulations!", 72.0f)
                     ->gameObject()
                     .GetComponent<kestrune::LocaliztedText>();
  engine::ui::Text* description =
      LocalizedLabel(Node(panel, "Description", {0.5f, 1.0f}, {0.0f, -250.0f}, {780.0f, 160.0f}),
                     LocalizationTextID::popupAfk_description, "Your channel earned while you were away", 44.0f);
  description->color = palette::kMuted;
  Sprite(Node(panel, "Coins", {0.5f, 0.5f}, {0.0f, 60.0f}, {220.0f, 220.0f}), "currency/coin");
  GameObject* amount = Node(panel, "Amount", {0.5f, 0.5f}, {0.0f, -110.0f}, {700.0f, 110.0f});
  popup->amountText = AddLabel(amount, "0", 90.0f, palette::kGold);
  popup->amountText->outline = true;

  // The two buttons are 340 wide and centred at -190 and 190, so they sit 380 apart with a gap of
  // 40 between them.
  engine::ui::Button* collect = PopupButton(panel, "CollectButton", {-190.0f, -340.0f}, palette::kGreen);
  LocalizedLabel(Fill(&collect->gameObject(), "Text"), LocalizationTextID::offlineReward_button, "Claim", 50.0f);
  popup->collectButton = collect;
  engine::ui::Button* doubled = PopupButton(panel, "CollectX2Button", {190.0f, -340.0f}, palette::kAccent);
  // The amount is moved right by 30 to leave room for the ad icon at the left edge. It is a plain
  // label, because a number needs no localization ID.
  popup->amountText2x = AddLabel(Node(&doubled->gameObject(), "Text", {0.5f, 0.5f}, {30.0f, 0.0f}, {260.0f, 120.0f}),
                                 "0", 50.0f, palette::kText);
  Sprite(Node(&doubled->gameObject(), "AdIcon", {0.0f, 0.5f}, {50.0f, 0.0f}, {64.0f, 64.0f}), "icon/ad");
  popup->collectX2Button = doubled;

  auto* listener = root->AddChild("AdsListener")->AddComponent<kestrune::ads::AdsListener>();
  listener->placementType = ::ads::PlacementType::Coins;
  return popup;
}

// The label starts in the same standard colour that the component receives, so its first frame
// already matches. The popup pointer comes from AddOfflinePopup and must exist before this call.
void AddPassiveIncome(LocationContext& context, const LayerData& data, kestrune::AFKIncomePopup* popup) {
  GameObject* counter = Node(context.hud, "PassiveIncome", hud::kPassiveIncome);
  AddImage(counter, Color{0.10f, 0.07f, 0.22f, 0.7f}, 38.0f);
  engine::ui::Text* label = AddLabel(Fill(counter, "Text"), "", 46.0f, data.design.passiveIncome.standartColor);
  label->outline = true;
  auto* passive = counter->AddComponent<kestrune::PassiveIncome>();
  passive->values = data.values;
  passive->standartColor = data.design.passiveIncome.standartColor;
  passive->highlightedColor = data.design.passiveIncome.highlightedColor;
  passive->afkIncomePopup = popup;
}

// The flying-value template: the label stays where it was placed while its content rises, grows in and
// fades over the label's two seconds.
GameObject* BuildFlyingValue(GameObject* parent) {
  // Without a parent no label is built and the template yields null, so whoever instantiates it
  // has to allow for that.
  GameObject* label = parent ? parent->AddChild("FlyingValue") : nullptr;
  if (!label) return label;
  label->rect().sizeDelta = {300.0f, 110.0f};
  auto* value = label->AddComponent<kestrune::FlyingValue>();
  GameObject* content = Fill(label, "Content");
  // The three icons share one position and start inactive, so the one that fits the value can be
  // switched on without moving anything.
  auto icon = [content](const char* name, const char* sprite) {
    GameObject* o = Node(content, name, {0.0f, 0.5f}, {36.0f, 0.0f}, {72.0f, 72.0f});
    Sprite(o, sprite);
    o->SetActive(false);
    return o;
  };
  value->softValueIcon = icon("SoftIcon", "currency/coin");
  value->hardValueIcon = icon("HardIcon", "currency/gem");
  value->subscribersIcon = icon("SubscribersIcon", "icon/subscribers");
  value->amountText =
      AddLabel(Node(content, "Amount", {0.5f, 0.5f}, {36.0f, 0.0f}, {228.0f, 100.0f}), "", 60.0f, palette::kGold);
  value->amountText->outline = true;
  GameObject* message = Node(content, "Message", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 100.0f});
  AddLabel(message, "", 48.0f, palette::kText)->outline = true;
  value->text = message->AddComponent<kestrune::LocaliztedText>();

  engine::Handle<GameObject> rising(content);
  auto* animation = label->AddComponent<engine::Animation>();
  animation->playAutomatically = true;
  // Over the clip the content rises from 0 to 220. It grows from 0.6 to full size in the first
  // 0.25 s and fades linearly between 1.3 s and 2.0 s, so alpha is 0.5 at 1.65 s. The length comes
  // from kLifetime but the fade window is fixed, so a changed lifetime means adjusting those two
  // times as well.
  animation->AddClip(
      engine::AnimationClip("Fly", kestrune::FlyingValue::kLifetime)
          .Tween([rising](float y) { if (rising) rising->rect().anchoredPosition.y = y; }, 0.0f, 220.0f,
                 engine::Interpolation::Smooth)
          .Tween([rising](float s) { if (rising) rising->rect().localScale = {s, s}; }, 0.6f, 1.0f,
                 engine::Interpolation::Smooth, 0.0f, 0.25f)
          .Tween([rising, graphics = std::vector<engine::Handle<engine::ui::Graphic>>(), found = false](float a) mutable {
                   if (!rising) return;
                   // The value's pictures and texts are all built with it, so they are looked up once.
                   if (!found) {
                     for (auto* graphic : rising->GetComponentsInChildren<engine::ui::Graphic>(true)) graphics.emplace_back(graphic);
                     found = true;
                   }
                   // Only alpha is written, so colours set on the texts and icons stay as they are
                   // during the fade.
                   for (const auto& graphic : graphics) {
                     if (graphic) graphic->color.a = a;
                   }
                 },
                 1.0f, 0.0f, engine::Interpolation::Linear, 1.3f, 2.0f));
  return label;
}

void AddFlyingValues(LocationContext& context) {
  // The template name must match the one used to instantiate it. Registration builds nothing yet;
  // BuildFlyingValue runs for each label that is requested.
  context.scene->world().resources().RegisterTemplate("FlyingValue", BuildFlyingValue);
  auto* spawner = context.managers->AddChild("ValueParticleSpawner")->AddComponent<kestrune::ValueParticleSpawner>();
  spawner->canvas = context.canvas->GetComponent<engine::ui::Canvas>();
}

}  // namespace

// Data is loaded before any builder runs, because three of them take values from it. The
// LocationNumber, CurrencyManager and FloatToText objects are created ahead of the displays that
// show money.
void AddEconomyLayer(LocationContext& context) {
  LayerData data = LoadLayerData();
  context.managers->AddChild("LocationNumber")->AddComponent<kestrune::LocationNumber>()->location =
      ToLocation(context.location);
  context.scene->CreateObject("CurrencyManager")->AddComponent<kestrune::managers::CurrencyManager>();
  // Every coin text of the scene goes through it, in the player's chosen notation.
  context.managers->AddChild("FloatToText")->AddComponent<kestrune::FloatToText>();
  AddPlayArea(context, data);
  AddCounters(context);
  AddEnergyBar(context, data.design.energyBar);
  kestrune::AFKIncomePopup* popup = AddOfflinePopup(context);
  AddPassiveIncome(context, data, popup);
  AddFlyingValues(context);
}

}  // namespace scenes
