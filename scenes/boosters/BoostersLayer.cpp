/*
 * Builds what a location needs for its boosters: the disco ball over the room, the popup for
 * buying one, and a column of offers with the controller that holds them. Add reads the settings
 * first, since each offer is built from its type's row. The objects are only put together and
 * wired here; the components on them, Booster, BoosterPopup, BoostObject and
 * BoostersMenuController, get handles to the parts they show, hide or fill. The offers, the
 * popup's inner panel and the badges start inactive.
 */
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsListener.h"
#include "game/boosters/BoostObject.h"
#include "game/boosters/Booster.h"
#include "game/boosters/BoosterPopup.h"
#include "game/boosters/BoostersMenuController.h"
#include "game/economy/EconomyData.h"
#include "game/text/LocaliztedText.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

namespace scenes {
namespace boosters_view {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using kestrune::BoostType;
using kestrune::LocalizationTextID;

// The settings as shipped, for when the data file cannot be read (the fault is logged).
kestrune::BoosterSettingsTable LoadSettings() {
  // The table comes back by value either way, so callers never see a failed load; only the log
  // tells that the rows below were used.
  auto loaded = kestrune::LoadBoosterSettings(kestrune::DataFolder() / "BoosterSettingsSO.json");
  if (loaded) return *loaded.value;
  engine::log::Error(loaded.error);
  // Row order matters: Add picks a row by the numeric value of its BoostType, so each row has to
  // stand at its own type's value.
  return {{{BoostType::EnergyBooster, 10, 120.0f, 300.0f, 1},
           {BoostType::TapIncomeBooster3x, 15, 120.0f, 300.0f, 3},
           {BoostType::PassiveIncomeBooster3x, 15, 180.0f, 300.0f, 3},
           {BoostType::PassiveAndTapIncome30x, 25, 30.0f, 300.0f, 30}}};
}

// Used for the offers and for the popup's pictures, so both show the same icon for a type. Without
// a default case the compiler can warn when a new type is not handled; the last return serves only
// values outside the enum.
const char* Icon(BoostType type) {
  switch (type) {
    case BoostType::EnergyBooster: return "currency/energy";
    case BoostType::TapIncomeBooster3x: return "icon/tap";
    case BoostType::PassiveIncomeBooster3x: return "icon/passive";
    case BoostType::PassiveAndTapIncome30x: return "icon/disco";
  }
  return "icon/disco";
}

// These texts are fixed and do not come from the settings, so a different multiplier in the data
// file needs a change here too.
const char* Badge(BoostType type) {
  switch (type) {
    case BoostType::EnergyBooster: return "∞";
    case BoostType::TapIncomeBooster3x:
    case BoostType::PassiveIncomeBooster3x: return "x3";
    case BoostType::PassiveAndTapIncome30x: return "x30";
  }
  return "";
}

// White leaves the sprite's own colours as they are; a caller can tint the returned image, as the
// popup's glow does. Taps go through to the button behind it.
engine::ui::Image* Picture(GameObject* object, const char* sprite) {
  engine::ui::Image* image = AddImage(object, Color::White());
  image->sprite = sprite;
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image;
}

// Appears with a pop, leaves by shrinking away.
void AddOfferClips(GameObject* offer) {
  // The clips keep this setter for as long as they live, so it reaches the offer through a handle
  // and does nothing once the object is gone.
  Handle<GameObject> self(offer);
  auto scale = [self](float s) {
    if (self) self->rect().localScale = {s, s};
  };
  auto* animation = offer->AddComponent<engine::Animation>();
  // The scale starts at 0.2, overshoots to 1.12 at 0.22 seconds and settles at 1 when the clip
  // ends at 0.35.
  animation->AddClip(AnimationClip(kestrune::Booster::_activateAnim, 0.35f).Track(scale, {{0.0f, 0.2f}, {0.22f, 1.12f}, {0.35f, 1.0f}}));
  // The length is Booster's own constant, so the shrinking and whatever Booster times by it stay
  // equal.
  animation->AddClip(AnimationClip(kestrune::Booster::_deactiveAnim, kestrune::Booster::kLeaveSeconds).Tween(scale, 1.0f, 0.0f));
  animation->clip = kestrune::Booster::_activateAnim;
  animation->playAutomatically = true;
}

// Puts one offer together and returns its Booster, with the offer itself left inactive.
kestrune::Booster* AddOffer(GameObject* column, const kestrune::BoosterSettingsSO& settings) {
  std::string name = kestrune::hc_kestrune_core::EnumName(settings.Type) + "Offer";
  // The zero offset is no final place: the column's layout group lines the offers up.
  GameObject* offer = Node(column, name, {0.5f, 1.0f}, {0.0f, 0.0f}, {170.0f, 170.0f});
  AddImage(offer, Color{0.16f, 0.12f, 0.30f, 0.92f}, 85.0f)->sprite = "ui/circle";
  // A running offer cannot be pressed, yet it stays bright: it is the booster at work.
  offer->AddComponent<engine::ui::Button>()->dimWhenDisabled = false;
  Picture(Node(offer, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 110.0f}), Icon(settings.Type));
  GameObject* badge = Node(offer, "Badge", {0.5f, 1.0f}, {0.0f, 0.0f}, {104.0f, 46.0f});
  AddImage(badge, palette::kAccent, 23.0f);
  AddLabel(badge, Badge(settings.Type), 34.0f, palette::kText)->outline = true;

  // The ad badge and the timer are built hidden and handed to Booster below, which needs both to
  // show them.
  GameObject* rv = Node(offer, "AdBadge", {1.0f, 1.0f}, {-18.0f, -18.0f}, {64.0f, 64.0f});
  Picture(rv, "icon/ad");
  rv->SetActive(false);
  GameObject* timer = Node(offer, "Timer", {0.5f, 0.0f}, {0.0f, 8.0f}, {150.0f, 50.0f});
  AddImage(timer, Color{0.05f, 0.03f, 0.12f, 0.9f}, 25.0f);
  engine::ui::Text* timerText = AddLabel(timer, "00:00", 36.0f, palette::kGold);
  timerText->outline = true;
  timer->SetActive(false);

  auto* listener = offer->AddChild("AdsListener")->AddComponent<kestrune::ads::AdsListener>();
  listener->placementType = ::ads::PlacementType::BuyBooster;
  AddOfferClips(offer);

  auto* booster = offer->AddComponent<kestrune::Booster>();
  booster->type = settings.Type;
  booster->boostInfo = settings;
  booster->timer = timer;
  booster->timerText = timerText;
  booster->rvBadge = rv;
  // The energy offer is the one a player may take for an ad straight away.
  booster->armOnShow = settings.Type == BoostType::EnergyBooster;
  // Comes last, after all parts are wired, and leaves the column empty until an offer is
  // activated.
  offer->SetActive(false);
  return booster;
}

// Returns the text; a caller that needs the LocaliztedText fetches it from the same object, as the
// popup does for its title and description.
engine::ui::Text* Localized(GameObject* object, LocalizationTextID id, std::string english, float size, Color color) {
  engine::ui::Text* label = AddLabel(object, std::move(english), size, color);
  object->AddComponent<kestrune::LocaliztedText>()->ID = id;
  return label;
}

void AddPopup(LocationContext& context) {
  GameObject* root = AddPopupPanel(context, "BoosterPopup");
  auto* popup = root->AddComponent<kestrune::BoosterPopup>();
  popup->energySprite = Icon(BoostType::EnergyBooster);
  popup->tapIncomeSprite = Icon(BoostType::TapIncomeBooster3x);
  popup->passiveIncomeSprite = Icon(BoostType::PassiveIncomeBooster3x);
  popup->passiveAndTapIncomeSprite = Icon(BoostType::PassiveAndTapIncome30x);

  GameObject* outside = Fill(root, "CloseField");
  // Invisible, but the button needs a picture to catch the taps around the panel.
  AddImage(outside, Color::Clear());
  auto* closeField = outside->AddComponent<engine::ui::Button>();
  closeField->dimWhenDisabled = false;

  // Added after CloseField, so it lies over the field and its own picture takes the taps that fall
  // on it.
  GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 1000.0f});
  AddImage(panel, palette::kPanel, 48.0f)->sprite = "ui/popup";
  // Only the inner panel is switched off here; BoosterPopup holds it through its panel field.
  panel->SetActive(false);
  popup->panel = panel;
  // Centred over the panel, and narrow enough to keep clear of the close button in its corner.
  popup->titleText = Localized(Node(panel, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {640.0f, 110.0f}),
                               LocalizationTextID::booster_energyBoost_name, "Booster", 64.0f, palette::kText)
                         ->gameObject()
                         .GetComponent<kestrune::LocaliztedText>();
  // Shares its centre with the picture and has to be added first: at 320 against 220 the rays then
  // show around the booster and not over it.
  GameObject* glow = Node(panel, "Glow", {0.5f, 0.5f}, {0.0f, 120.0f}, {320.0f, 320.0f});
  Picture(glow, "ui/rays")->color = Color{1.0f, 0.85f, 0.3f, 0.5f};
  // The energy booster is only the starting content; the popup has the four sprites and the
  // handles to replace picture and texts.
  popup->boosterImage = Picture(Node(panel, "Picture", {0.5f, 0.5f}, {0.0f, 120.0f}, {220.0f, 220.0f}), Icon(BoostType::EnergyBooster));
  engine::ui::Text* description =
      Localized(Node(panel, "Description", {0.5f, 0.5f}, {0.0f, -100.0f}, {760.0f, 150.0f}),
                LocalizationTextID::booster_energyBoost_description, "", 46.0f, palette::kMuted);
  popup->descriptionText = description->gameObject().GetComponent<kestrune::LocaliztedText>();

  // This button and the ad button mirror each other at -190 and 190; at 340 wide each, 40 stays
  // free between them.
  GameObject* buy = Node(panel, "BoosterBuyButton", {0.5f, 0.0f}, {-190.0f, 140.0f}, {340.0f, 150.0f});
  AddImage(buy, palette::kGreen, 40.0f)->sprite = "ui/button_green";
  popup->buyButton = buy->AddComponent<engine::ui::Button>();
  Picture(Node(buy, "Gem", {0.0f, 0.5f}, {70.0f, 0.0f}, {80.0f, 80.0f}), "currency/gem");
  // Shifted right to clear the gem: from the button's left edge the gem takes 30 to 110 and the
  // text 110 to 310, out of 340.
  popup->buyButtonText = AddLabel(Node(buy, "Text", {0.5f, 0.5f}, {40.0f, 0.0f}, {200.0f, 120.0f}), "0", 60.0f, palette::kText);
  popup->buyButtonText->outline = true;

  GameObject* close = Node(panel, "BoosterCloseButton", {1.0f, 1.0f}, {-20.0f, -20.0f}, {100.0f, 100.0f});
  AddImage(close, palette::kAccent, 50.0f)->sprite = "ui/cross";
  popup->closeButton = close->AddComponent<engine::ui::Button>();
  popup->closeField = closeField;

  GameObject* ad = Node(panel, "BoosterAdButton", {0.5f, 0.0f}, {190.0f, 140.0f}, {340.0f, 150.0f});
  AddImage(ad, palette::kAccent, 40.0f)->sprite = "ui/button_orange";
  popup->rwButton = ad->AddComponent<engine::ui::Button>();
  Picture(Node(ad, "AdIcon", {0.5f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f}), "icon/ad");
  auto* listener = root->AddChild("AdsListener")->AddComponent<kestrune::ads::AdsListener>();
  listener->placementType = ::ads::PlacementType::BuyBooster;
}

// A disco ball over the room that spins and sparkles while the combined booster runs.
void AddBoostObject(LocationContext& context) {
  // The holder carries BoostObject and keeps its size; only the ball inside it is scaled, so the
  // sparkles beside it are not affected.
  GameObject* holder = Node(context.playArea, "BoostObject", {0.5f, 1.0f}, {0.0f, -560.0f}, {220.0f, 220.0f});
  GameObject* ball = Fill(holder, "DiscoBall");
  Picture(ball, "icon/disco");
  Handle<GameObject> ballHandle(ball);
  auto* animator = ball->AddComponent<engine::Animator>();
  // A tween from 0 to 0 holds the ball at no size, which hides it while its object and animator
  // stay active.
  animator->AddState("Idle", AnimationClip("Idle", 0.2f).Tween([ballHandle](float s) {
    if (ballHandle) ballHandle->rect().localScale = {s, s};
  }, 0.0f, 0.0f));
  // Swells to 1.12 and returns to 1, so the loop starts again without a jump.
  animator->AddState("Active", AnimationClip("Active", 1.2f).Looping().Track([ballHandle](float s) {
    if (ballHandle) ballHandle->rect().localScale = {s, s};
  }, {{0.0f, 1.0f}, {0.6f, 1.12f}, {1.2f, 1.0f}}));
  // Neither transition names a state to come from, and the two conditions are opposites, so
  // isActive alone decides which state plays. The parameter's name has to match the one used to
  // set it.
  animator->AddTransition({"", "Active", {engine::AnimatorCondition::If("isActive", true)}});
  animator->AddTransition({"", "Idle", {engine::AnimatorCondition::If("isActive", false)}});

  GameObject* emitter = Node(holder, "Sparkles", {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto* particles = emitter->AddComponent<engine::ParticleSystem>();
  // The sparkles wait to be started; BoostObject gets the system for that at the end.
  particles->playOnAwake = false;
  particles->loop = true;
  particles->duration = 1.0f;
  // With lives of 0.8 to 1.4 seconds, about 1.1 on average, this keeps some 20 sparks in view at a
  // time.
  particles->emissionRate = 18.0f;
  particles->startLifetime = {0.8f, 1.4f};
  particles->startSpeed = {200.0f, 520.0f};
  particles->startSize = {26.0f, 44.0f};
  particles->spread = 360.0f;
  // Fades to transparent white, so that a spark does not vanish at once.
  particles->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
  particles->sprite = "fx/spark";
  holder->AddComponent<kestrune::BoostObject>()->_particleSystem = particles;
}

}  // namespace

void Add(LocationContext& context) {
  kestrune::BoosterSettingsTable settings = LoadSettings();
  AddBoostObject(context);
  AddPopup(context);
  // The shown offers line up in a column on the right, below the shop buttons, newest last.
  GameObject* column = Node(context.hud, "Boosters", hud::kBoosters);
  auto* layout = column->AddComponent<engine::ui::LayoutGroup>();
  layout->spacing = 40.0f;
  layout->paddingStart = 20.0f;
  auto* menu = context.managers->AddChild("BoostersMenuController")->AddComponent<kestrune::BoostersMenuController>();
  // List order: energy, passive, tap, combined, as the controller's index fields say.
  for (BoostType type : {BoostType::EnergyBooster, BoostType::PassiveIncomeBooster3x, BoostType::TapIncomeBooster3x,
                         BoostType::PassiveAndTapIncome30x}) {
    // The row is found by type, not by position in the loop: the list has passive second, while
    // the built-in table has tap there. Changing the order of the loop changes the controller's
    // list but not the settings an offer gets.
    menu->boosters.emplace_back(AddOffer(column, settings[static_cast<std::size_t>(type)]));
  }
}

}  // namespace boosters_view

void AddBoostersLayer(LocationContext& context) { boosters_view::Add(context); }

}  // namespace scenes
