/*
 * Sets up the bonus rewards: bubbles on the HUD, the popup that offers a reward for watching an ad
 * and the popup that shows what was received. AddController creates one Reward per row of kSources
 * and registers the bubble as a template, so no bubble exists yet when the scene is built. Both
 * popups share CardPanel for their frame. The three parts don't call each other; they only hang
 * their objects on the same context.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsListener.h"
#include "game/shop/RVPopupReward.h"
#include "game/shop/Reward.h"
#include "game/shop/RewardController.h"
#include "game/shop/RewardFlyingPopup.h"
#include "game/shop/RewardPopup.h"
#include "game/text/LocaliztedText.h"
#include "scenes/location/SceneKit.h"
#include "scenes/shop/ShopViews.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using kestrune::LocalizationTextID;
using kestrune::RewardType;

// Designer values: how often bubbles come, how long each kind rests after use, and what they pay.
constexpr float kSecondsBetweenBubbles = 45.0f;
// One kind of reward and its rest after use, in seconds.
struct Source {
  RewardType type;
  float cooldown;
};
// Each row becomes a Reward object in AddController, so a new kind of bubble starts with a row
// here. The shortest rest is 90 s, twice the time between bubbles.
constexpr Source kSources[] = {{RewardType::SoftValueGift, 90.0f},  {RewardType::SoftValue, 150.0f},
                               {RewardType::HardValue, 240.0f},     {RewardType::PassiveIncome2x, 180.0f},
                               {RewardType::TapIncome2x, 180.0f},   {RewardType::TapIncomeAndPassiveIncome10x, 300.0f}};

// These names are shared by the bubble and the two popups, so a reward keeps the same picture from
// offer to payout. The gift is used on the bubble only.
constexpr const char* kGem = "currency/gem";
constexpr const char* kCoin = "currency/coin";
constexpr const char* kGift = "icon/gift";
constexpr const char* kPassive = "icon/passive";
constexpr const char* kTap = "icon/tap";
constexpr const char* kDisco = "icon/disco";

GameObject* BuildBubble(GameObject* parent) {
  // As a template builder it has to cope with a missing parent, and then returns null.
  GameObject* bubble = parent ? parent->AddChild("RewardFlyingPopup") : nullptr;
  if (!bubble) return bubble;
  bubble->rect().sizeDelta = {190.0f, 190.0f};
  AddImage(bubble, Color{0.10f, 0.07f, 0.22f, 0.9f}, 95.0f);
  bubble->AddComponent<engine::ui::Button>();
  GameObject* ring = Fill(bubble, "Timer");
  engine::ui::Image* fill = AddSprite(ring, "ui/ring", Color{0.30f, 0.82f, 0.42f, 1.0f});
  // A radial fill draws only part of the ring. The popup component gets this image as its
  // backgroundImage and can run it as a timer.
  fill->type = engine::ui::ImageType::Filled;
  fill->fillMethod = engine::ui::FillMethod::Radial360;
  fill->raycastTarget = false;
  auto* popup = bubble->AddComponent<kestrune::RewardFlyingPopup>();
  popup->backgroundImage = fill;
  // The gift is only the first picture; the names below let the component choose one to suit the
  // reward.
  popup->icon = ShopPicture(Node(bubble, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 120.0f}), kGift);
  popup->hardValue = kGem;
  popup->softValue = kCoin;
  popup->softValueGift = kGift;
  popup->passiveIncome = kPassive;
  popup->tapIncome = kTap;
  popup->boost = kDisco;
  return bubble;
}

void AddController(LocationContext& context) {
  GameObject* area = Fill(context.hud, "Rewards");
  auto* controller = area->AddComponent<kestrune::RewardController>();
  controller->timerMax = kSecondsBetweenBubbles;
  const engine::Vec2 waypoints[] = {{-300.0f, 420.0f}, {300.0f, 360.0f}, {0.0f, 150.0f},
                                    {-330.0f, -120.0f}, {320.0f, -200.0f}, {0.0f, -420.0f}};
  // The count must match the waypoints array. The nodes are bare positions without an image, and
  // their order, from the top of the area to its bottom, is the order in the controller's list.
  for (int i = 0; i < 6; ++i) {
    controller->positions.emplace_back(Node(area, "Waypoint" + std::to_string(i), {0.5f, 0.5f}, waypoints[i], {10.0f, 10.0f}));
  }
  // The sources sit under the managers and not on the HUD, each named after its reward type.
  GameObject* sources = context.managers->AddChild("RewardSources");
  for (const Source& source : kSources) {
    auto* reward = sources->AddChild(kestrune::hc_kestrune_core::EnumName(source.type))->AddComponent<kestrune::Reward>();
    reward->type = source.type;
    reward->cooldownInSeconds = source.cooldown;
    controller->rewards.emplace_back(reward);
  }
  // Only stores the builder under this name; BuildBubble runs when a bubble is made from the
  // template.
  context.scene->world().resources().RegisterTemplate("RewardFlyingPopup", BuildBubble);
}

// Puts the label and its localizing component on the same object, so callers can fetch the
// component from that object afterwards.
engine::ui::Text* LocalizedText(GameObject* object, LocalizationTextID id, std::string english, float size,
                                Color color = palette::kText) {
  engine::ui::Text* label = AddLabel(object, std::move(english), size, color);
  object->AddComponent<kestrune::LocaliztedText>()->ID = id;
  return label;
}

// Builds the common frame: a clear button filling the root, and over it the panel, which starts
// hidden. The panel is the return value, while the button goes straight into the caller's field,
// so the popup component has to exist before this call.
GameObject* CardPanel(GameObject* root, engine::Handle<engine::ui::Button>& closeField) {
  GameObject* field = Fill(root, "CloseField");
  AddImage(field, Color::Clear());
  closeField = field->AddComponent<engine::ui::Button>();
  closeField->dimWhenDisabled = false;
  GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 40.0f}, {880.0f, 980.0f});
  AddImage(panel, palette::kPanel, 48.0f)->sprite = "ui/popup";
  panel->SetActive(false);
  return panel;
}

void AddOfferPopup(LocationContext& context) {
  GameObject* root = AddPopupPanel(context, "RewardPopup");
  auto* popup = root->AddComponent<kestrune::RewardPopup>();
  GameObject* panel = CardPanel(root, popup->closeField);
  popup->panel = panel;
  GameObject* title = Node(panel, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {780.0f, 120.0f});
  // The gem title, text and icon are starting values; the popup keeps references to all three so
  // that it can change them for another reward.
  LocalizedText(title, LocalizationTextID::reward_HC_AD_name, "Free gems", 70.0f)->outline = true;
  popup->titleText = title->GetComponent<kestrune::LocaliztedText>();
  popup->icon = ShopPicture(Node(panel, "Icon", {0.5f, 0.5f}, {0.0f, 110.0f}, {260.0f, 260.0f}), kGem);
  GameObject* description = Node(panel, "Description", {0.5f, 0.5f}, {0.0f, -120.0f}, {760.0f, 180.0f});
  LocalizedText(description, LocalizationTextID::reward_HC_AD_description, "", 46.0f, palette::kMuted);
  popup->descriptionText = description->GetComponent<kestrune::LocaliztedText>();

  GameObject* watch = Node(panel, "WatchButton", {0.5f, 0.0f}, {0.0f, 140.0f}, {520.0f, 150.0f});
  // The caption is empty because the ad icon below takes its place in the middle of the button.
  popup->watchRVButton = AddButton(watch, "", "ui/button_green", 50.0f);
  ShopPicture(Node(watch, "AdIcon", {0.5f, 0.5f}, {0.0f, 0.0f}, {90.0f, 90.0f}), "icon/ad");
  GameObject* close = Node(panel, "CloseButton", {1.0f, 1.0f}, {-70.0f, -70.0f}, {100.0f, 100.0f});
  AddImage(close, palette::kAccent, 50.0f);
  ShopPicture(Node(close, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}), "ui/cross");
  popup->closeButton = close->AddComponent<engine::ui::Button>();

  popup->hardValueSprite = kGem;
  popup->softValueSprite = kCoin;
  popup->passiveIncomeSprite = kPassive;
  popup->tapIncomeSprite = kTap;
  popup->boostSprite = kDisco;
  popup->hardValueAmount = 10;
  popup->hardValueStep = 5;
  popup->softValueMultiply = 300.0;
  // The times are in seconds: five minutes for a passive or a tap booster alone, but only 30
  // seconds for the two together.
  popup->timeInSecPassiveBooster = 300.0f;
  popup->timeInSecTapBooster = 300.0f;
  popup->timeInSecPassiveAndTapBooster = 30.0f;

  // A child of the root and not of the panel, so hiding the panel doesn't switch the listener off.
  auto* listener = root->AddChild("AdsListener")->AddComponent<kestrune::ads::AdsListener>();
  // The leading colons pick the global ads namespace, which is separate from the kestrune::ads
  // used on the line above.
  listener->placementType = ::ads::PlacementType::Coins;
}

void AddNoticePopup(LocationContext& context) {
  GameObject* root = AddPopupPanel(context, "RVPopupReward");
  auto* notice = root->AddComponent<kestrune::RVPopupReward>();
  GameObject* panel = CardPanel(root, notice->closeField);
  notice->panel = panel;
  LocalizedText(Node(panel, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {780.0f, 120.0f}),
                LocalizationTextID::rewardPopup_title, "Reward", 76.0f)
      ->outline = true;
  notice->icon = ShopPicture(Node(panel, "Icon", {0.5f, 0.5f}, {0.0f, 110.0f}, {280.0f, 280.0f}), kGem);
  // Empty at first; the amount depends on the reward, so the notice keeps the label to fill in.
  notice->amountText = AddLabel(Node(panel, "Amount", {0.5f, 0.5f}, {0.0f, -120.0f}, {760.0f, 120.0f}), "", 90.0f,
                                palette::kGold);
  notice->amountText->outline = true;
  GameObject* collect = Node(panel, "CollectButton", {0.5f, 0.0f}, {0.0f, 140.0f}, {520.0f, 150.0f});
  notice->button = AddButton(collect, "Collect", "ui/button_green", 54.0f);
  // Relies on AddButton having given the button a child named "Text".
  collect->Find("Text")->AddComponent<kestrune::LocaliztedText>()->ID = LocalizationTextID::rewardPopup_button;
  notice->hardValueSprite = kGem;
  notice->SoftValueSprite = kCoin;
  notice->passiveSprite = kPassive;
  notice->tapSprite = kTap;
  notice->boostSprite = kDisco;
  // The one picture that the offer popup has no counterpart for.
  notice->energySprite = "currency/energy";
}

}  // namespace

// The context must already have its HUD, managers and scene, since AddController uses all three.
void AddRewards(LocationContext& context) {
  AddController(context);
  AddOfferPopup(context);
  AddNoticePopup(context);
}

}  // namespace scenes
