/*
 * Builds two HUD buttons, one for free currency and one for the channel, together with the
 * channel's popup. AddTimedButtons is the way in and makes the three in turn. Timing and
 * visibility are left to the components: this code gives them captions, clips and a starting
 * state. The channel button and its popup get no pointer to each other here.
 */
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/FreeCurrencyButton.h"
#include "game/shop/YoutubeButton.h"
#include "game/shop/YoutubePopup.h"
#include "game/text/LocaliztedText.h"
#include "scenes/location/SceneKit.h"
#include "scenes/shop/ShopViews.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using kestrune::LocalizationTextID;

constexpr Color kHudDark{0.10f, 0.07f, 0.22f, 0.85f};

// A round HUD button with an icon and a small caption under it.
engine::ui::Text* CaptionUnder(GameObject* button, std::string text) {
  // The caption hangs from the middle of the button's bottom edge, and as its child it moves and
  // scales with it.
  GameObject* caption = Node(button, "Timer", {0.5f, 0.0f}, hud::kCaptionOffset, hud::kCaptionSize);
  engine::ui::Text* label = AddLabel(caption, std::move(text), 34.0f, palette::kText);
  label->outline = true;
  return label;
}

void AddFreeCurrencyButton(LocationContext& context) {
  GameObject* object = Node(context.hud, "FreeCurrencyButton", hud::kFreeCurrencyButton);
  AddImage(object, kHudDark, 55.0f);
  ShopPicture(Node(object, "Icon", {0.5f, 0.5f}, {0.0f, 6.0f}, {72.0f, 72.0f}), "icon/gift");
  object->AddComponent<engine::ui::Button>();
  auto* button = object->AddComponent<kestrune::FreeCurrencyButton>();
  // The timer and the claim text get the same offset and size, so they lie on the same spot. The
  // timer starts empty while Claim has its text; FreeCurrencyButton holds both and can swap them.
  button->timerText = CaptionUnder(object, "");
  // No wider than the caption, so a larger text stays on the screen at the right edge.
  GameObject* claim = Node(object, "ClaimText", {0.5f, 0.0f}, hud::kCaptionOffset, hud::kCaptionSize);
  engine::ui::Text* claimLabel = AddLabel(claim, "Claim", 29.0f, palette::kGold);
  claimLabel->outline = true;
  auto* claimText = claim->AddComponent<kestrune::LocaliztedText>();
  claimText->ID = LocalizationTextID::goals_claimButton;
  button->claimText = claimText;
}

// Shown for a while every few minutes: it grows in and fades, and shrinks away.
void AddYoutubeButton(LocationContext& context) {
  GameObject* object = Node(context.hud, "YoutubeButton", hud::kYoutubeButton);
  auto* group = object->AddComponent<engine::ui::CanvasGroup>();
  // Starts invisible and deaf to touches. The On and Off clips below change opacity and scale but
  // neither of these two flags, so playing On is not enough to make the button tappable.
  group->alpha = 0.0f;
  group->interactable = false;
  group->blocksRaycasts = false;
  AddImage(object, Color{0.93f, 0.20f, 0.22f, 1.0f}, 40.0f);
  ShopPicture(Node(object, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f}), "icon/play");
  object->AddComponent<engine::ui::Button>();

  engine::Handle<GameObject> target(object);
  engine::Handle<engine::ui::CanvasGroup> fade(group);
  auto scale = [target](float s) {
    if (target) target->rect().localScale = {s, s};
  };
  auto alpha = [fade](float a) {
    if (fade) fade->alpha = a;
  };
  auto* animation = object->AddComponent<engine::Animation>();
  // On grows from 0.4 past full size to 1.12 at 0.25 s and settles at 1, while the opacity rises
  // over the whole 0.35 s. Off ends at scale 0.6, which does no harm because On starts by setting
  // 0.4.
  animation->AddClip(engine::AnimationClip("On", 0.35f).Tween(alpha, 0.0f, 1.0f).Track(scale, {{0.0f, 0.4f}, {0.25f, 1.12f}, {0.35f, 1.0f}}));
  animation->AddClip(engine::AnimationClip("Off", 0.25f).Tween(alpha, 1.0f, 0.0f).Tween(scale, 1.0f, 0.6f));
  object->AddComponent<kestrune::YoutubeButton>();
}

void AddYoutubePopup(LocationContext& context) {
  GameObject* root = AddPopupPanel(context, "YoutubePopup");
  auto* popup = root->AddComponent<kestrune::YoutubePopup>();
  // The address is read from the settings file at this point, while the popup is being built.
  popup->_URL = kestrune::LoadChannelUrl(kestrune::DefaultChannelSettingsFile());

  GameObject* panel = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 900.0f});
  AddImage(panel, palette::kPanel, 48.0f)->sprite = "ui/popup";
  GameObject* title = Node(panel, "Title", {0.5f, 1.0f}, {0.0f, -150.0f}, {660.0f, 200.0f});
  engine::ui::Text* titleText = AddLabel(title, "Subscribe to Torbek's channel!", 64.0f, palette::kText);
  titleText->outline = true;
  title->AddComponent<kestrune::LocaliztedText>()->ID = LocalizationTextID::youtube_title;
  ShopPicture(Node(panel, "Icon", {0.5f, 0.5f}, {0.0f, 20.0f}, {240.0f, 240.0f}), "icon/video");

  GameObject* watch = Node(panel, "WatchButton", {0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 150.0f});
  popup->watchURLButton = AddButton(watch, "Open the channel", "ui/button_red", 50.0f);
  // The label is the child named Text that AddButton makes, so the component goes on that child
  // and not on the button.
  watch->Find("Text")->AddComponent<kestrune::LocaliztedText>()->ID = LocalizationTextID::youtube_button;

  GameObject* close = Node(panel, "CloseButton", {1.0f, 1.0f}, {-70.0f, -70.0f}, {100.0f, 100.0f});
  AddImage(close, palette::kAccent, 50.0f);
  ShopPicture(Node(close, "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}), "ui/cross");
  popup->closeButton = close->AddComponent<engine::ui::Button>();
}

}  // namespace

void AddTimedButtons(LocationContext& context) {
  AddFreeCurrencyButton(context);
  AddYoutubeButton(context);
  AddYoutubePopup(context);
}

}  // namespace scenes
