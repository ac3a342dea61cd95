/*
 * Puts the ad network on screen and feeds it time. A hook run before each frame's updates calls
 * Advance, and the network presents its ads through the AdPresenter methods. The full-screen card
 * is built once and reused for each ad, while a banner strip is built when its ad unit is first
 * shown. Taps go the other way, from the card's buttons into ClickAd and CloseAd. Objects are held
 * by handles, so calls for a destroyed card do nothing.
 */
#include "services/ads/MediationDispatcher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace ads_mediation {
namespace {

// Adds centred text as wide as the parent less 80 units, so 1000 wide in a parent of 1080. `y`
// counts upwards from the parent's vertical middle.
engine::ui::Text* AddText(engine::GameObject* parent, const std::string& name, float fontSize, float y,
                          float height) {
  engine::GameObject* object = parent->AddChild(name);
  object->rect().anchorMin = {0.0f, 0.5f};
  object->rect().anchorMax = {1.0f, 0.5f};
  object->rect().anchoredPosition = {0.0f, y};
  object->rect().sizeDelta = {-80.0f, height};
  auto* text = object->AddComponent<engine::ui::Text>();
  text->fontSize = fontSize;
  text->alignment = engine::ui::TextAlignment::MiddleCenter;
  text->color = engine::Color::White();
  return text;
}

void SetText(engine::GameObject* root, const char* path, std::string text) {
  engine::GameObject* object = root ? root->Find(path) : nullptr;
  if (auto* label = object ? object->GetComponent<engine::ui::Text>() : nullptr) label->text = std::move(text);
}

}  // namespace

void MediationDispatcher::OnCreate() {
  // OnDestroy does not take this hook back, so it holds a handle instead of `this`: once the
  // dispatcher is gone the handle gives null and nothing runs.
  world().AddPreUpdateHook([self = engine::Handle<MediationDispatcher>(this)] {
    if (MediationDispatcher* dispatcher = self.get()) {
      mediation().Advance(dispatcher->time().unscaledDeltaTime);
    }
  });
  BuildCard();
  // The card is built first, so it is there when the network starts presenting.
  mediation().SetPresenter(this);
}

void MediationDispatcher::OnDestroy() { mediation().SetPresenter(nullptr); }

void MediationDispatcher::BuildCard() {
  engine::GameObject* card = gameObject().AddChild("AdCard");
  card->rect().Stretch();
  auto* panel = card->AddComponent<engine::ui::Image>();
  panel->color = {0.08f, 0.09f, 0.13f, 1.0f};
  // The whole card catches touches, so nothing of the game behind it can be pressed.
  card->AddComponent<engine::ui::Button>()->onClick.Connect([] { mediation().ClickAd(); });

  AddText(card, "AdTitle", 64.0f, 420.0f, 120.0f);
  AddText(card, "AdCountdown", 220.0f, 0.0f, 300.0f);
  AddText(card, "AdReward", 48.0f, -360.0f, 160.0f);

  engine::GameObject* close = card->AddChild("AdCloseButton");
  close->rect().anchorMin = close->rect().anchorMax = {1.0f, 1.0f};
  close->rect().pivot = {1.0f, 1.0f};
  close->rect().anchoredPosition = {-40.0f, -60.0f};
  close->rect().sizeDelta = {300.0f, 110.0f};
  auto* closeImage = close->AddComponent<engine::ui::Image>();
  closeImage->color = {0.25f, 0.27f, 0.33f, 1.0f};
  closeImage->cornerRadius = 24.0f;
  close->AddComponent<engine::ui::Button>()->onClick.Connect([] { mediation().CloseAd(); });
  engine::ui::Text* closeText = AddText(close, "AdCloseText", 44.0f, 0.0f, 110.0f);
  // Takes back the 80 units AddText leaves free, which would cut the label to 220 of the button's
  // 300.
  closeText->rect().sizeDelta = {0.0f, 110.0f};

  card->SetActive(false);
  card_ = card;
}

void MediationDispatcher::ShowFullScreen(const AdInfo& ad, float length) {
  engine::GameObject* card = card_.get();
  if (!card) return;
  rewarded_ = ad.format == AdFormat::Rewarded;
  const NetworkSettings& s = mediation().settings();
  SetText(card, "AdTitle", (rewarded_ ? "Rewarded ad" : "Ad") + std::string(" \xC2\xB7 ") + s.networkName);
  // An interstitial writes an empty text, because the reused card may still hold the last rewarded
  // ad's line.
  SetText(card, "AdReward",
          rewarded_ ? "Watch to the end for " + std::to_string(s.rewardAmount) + " " + s.rewardLabel : std::string());
  AdCardTexts texts = mediation().CardTexts();
  SetText(card, "AdCloseButton/AdCloseText", rewarded_ ? texts.skip : texts.close);
  // No countdown from zero up gives -1, so the update below writes its number even if the last ad
  // stopped on the same one.
  shownSeconds_ = -1;
  UpdateFullScreen(length);
  card->SetAsLastSibling();
  card->SetActive(true);
}

void MediationDispatcher::UpdateFullScreen(float secondsLeft) {
  engine::GameObject* card = card_.get();
  if (!card) return;
  // Rounds up: 4.2 shows as 5, and 0 appears only when no time is left. The text changes only with
  // the whole number.
  int seconds = static_cast<int>(std::ceil(secondsLeft));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  SetText(card, "AdCountdown", std::to_string(seconds));
}

void MediationDispatcher::HideFullScreen() {
  if (engine::GameObject* card = card_.get()) card->SetActive(false);
}

engine::GameObject* MediationDispatcher::BannerObject(const std::string& adUnitId) {
  // An id not seen before gets an empty handle here; like the handle of a destroyed strip it gives
  // null, and a strip is built.
  if (engine::GameObject* existing = banners_[adUnitId].get()) return existing;
  engine::GameObject* strip = gameObject().AddChild("AdBanner." + adUnitId);
  strip->AddComponent<engine::ui::Image>()->raycastTarget = true;
  engine::GameObject* creative = strip->AddChild("AdBannerCreative");
  creative->rect().Stretch(0.0f, 10.0f, 0.0f, 10.0f);
  // Replaces the stretched anchors: a fixed 960 wide in the centre, and 140 high in a strip of
  // 160.
  creative->rect().anchorMin = {0.5f, 0.0f};
  creative->rect().anchorMax = {0.5f, 1.0f};
  creative->rect().sizeDelta = {960.0f, -20.0f};
  auto* creativeImage = creative->AddComponent<engine::ui::Image>();
  creativeImage->color = {0.93f, 0.93f, 0.90f, 1.0f};
  creativeImage->cornerRadius = 12.0f;
  engine::ui::Text* label = AddText(creative, "AdBannerText", 40.0f, 0.0f, 120.0f);
  label->color = {0.2f, 0.2f, 0.25f, 1.0f};
  label->text = "Sample banner \xC2\xB7 " + mediation().settings().networkName;
  banners_[adUnitId] = strip;
  // The new strip was added after the card and would cover it, so the card moves back to the end.
  if (engine::GameObject* card = card_.get()) card->SetAsLastSibling();
  return strip;
}

void MediationDispatcher::ShowBanner(const std::string& adUnitId, BannerPosition position, BannerColor background) {
  engine::GameObject* strip = BannerObject(adUnitId);
  // Anchors and pivot take the same edge, so the strip grows inwards from it. They are set on each
  // call, so an existing strip can change sides.
  bool bottom = position == BannerPosition::BottomCenter;
  strip->rect().anchorMin = {0.0f, bottom ? 0.0f : 1.0f};
  strip->rect().anchorMax = {1.0f, bottom ? 0.0f : 1.0f};
  strip->rect().pivot = {0.5f, bottom ? 0.0f : 1.0f};
  strip->rect().anchoredPosition = {0.0f, 0.0f};
  strip->rect().sizeDelta = {0.0f, kBannerHeight};
  strip->GetComponent<engine::ui::Image>()->color = {background.r, background.g, background.b, background.a};
  strip->SetActive(true);
}

void MediationDispatcher::HideBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  if (engine::GameObject* strip = it->second.get()) strip->SetActive(false);
}

void AttachDispatcher() {
  engine::World* world = engine::World::current();
  if (!world) return;
  // An existing dispatcher is past its OnCreate, so it is made the presenter here; a new one does
  // that itself in OnCreate.
  if (auto* existing = world->persistentScene().FindObjectOfType<MediationDispatcher>(true)) {
    mediation().SetPresenter(existing);
    return;
  }
  engine::GameObject* root = world->persistentScene().CreateObject("AdMediation");
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = MediationDispatcher::kSortingOrder;
  root->AddComponent<MediationDispatcher>();
}

}  // namespace ads_mediation
