/*
 * Builds the upgrades part of a location scene as nodes under the scene's managers, hud, popups
 * and world. AddUpgradesLayer drives it: it loads the catalogue, looks up the current location,
 * adds the managers and shared pieces, then the panels, buttons, banner and stage pictures. The
 * smaller functions create nodes, attach components and hand pointers to the component that needs
 * them. Order matters, because later steps use the templates and pointers that earlier ones make.
 */
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyData.h"
#include "game/text/LocaliztedText.h"
#include "game/upgrades/ObjectsSaves.h"
#include "game/upgrades/PropMotion.h"
#include "game/upgrades/StagePictures.h"
#include "game/upgrades/UpgradeMessage.h"
#include "game/upgrades/UpgradePanels.h"
#include "game/upgrades/UpgradeQueue.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "game/upgrades/subscribers/SubscribersPopup.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"
#include "scenes/upgrades/UpgradeViews.h"
#include "services/skeleton/Material.h"

namespace scenes {
namespace upgrades_view {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using kestrune::LocalizationTextID;

// The switch has no default, so a compiler that checks enum switches can report an unhandled
// LocationId. A value not listed falls through to House.
kestrune::level_map::Locations ToLocation(LocationId id) {
  switch (id) {
    case LocationId::House: return kestrune::level_map::Locations::House;
    case LocationId::Forest: return kestrune::level_map::Locations::Forest;
    case LocationId::Gym: return kestrune::level_map::Locations::Gym;
    case LocationId::Minecraft: return kestrune::level_map::Locations::Minecraft;
  }
  return kestrune::level_map::Locations::House;
}

// One emitter in two forms: looping gives a steady rate of 12 with spark sprites, otherwise a
// single burst of 12 stars at time zero. Neither plays on awake, so the holder of the returned
// pointer has to start it.
engine::ParticleSystem* AddSparkles(GameObject* parent, const char* name, bool loop) {
  GameObject* emitter = Node(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
  auto* particles = emitter->AddComponent<engine::ParticleSystem>();
  particles->playOnAwake = false;
  particles->loop = loop;
  particles->duration = loop ? 1.0f : 0.3f;
  if (loop) {
    particles->emissionRate = 12.0f;
  } else {
    particles->bursts = {{0.0f, 12}};
  }
  // Lifetimes are drawn per particle and may exceed the emitter's duration: a burst lasts 0.3, yet
  // its stars live 0.5 to 0.9.
  particles->startLifetime = {0.5f, 0.9f};
  particles->startSpeed = {120.0f, 320.0f};
  particles->startSize = {22.0f, 38.0f};
  particles->spread = 360.0f;
  // White with zero alpha, so particles fade out instead of vanishing at full strength.
  particles->endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
  particles->sprite = loop ? "fx/spark" : "fx/star";
  return particles;
}

void AddRewardPopup(LocationContext& context) {
  GameObject* root = AddPopupPanel(context, "SubscribersPopup");
  auto* popup = root->AddComponent<kestrune::SubscribersPopup>();
  GameObject* card = Node(root, "Panel", {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 940.0f});
  AddImage(card, palette::kPanel, 48.0f)->sprite = "ui/popup";
  LocalizedLabel(Node(card, "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {800.0f, 110.0f}), LocalizationTextID::offlineReward_title,
                 "Congratulations!", 72.0f, palette::kText)->outline = true;
  // The English text is empty here, so nothing shows in this place until the description is filled
  // in.
  engine::ui::Text* description = LocalizedLabel(Node(card, "Description", {0.5f, 1.0f}, {0.0f, -250.0f}, {780.0f, 150.0f}),
                                                 LocalizationTextID::offlineReward_description, "", 44.0f, palette::kMuted);
  // Relies on LocalizedLabel putting its LocaliztedText on the same object as the Text it returns.
  // The popup needs that component, not the plain text.
  popup->subscribersText = description->gameObject().GetComponent<kestrune::LocaliztedText>();
  AddSprite(Node(card, "CoinIcon", {0.5f, 0.5f}, {-250.0f, 20.0f}, {120.0f, 120.0f}), "currency/coin");
  popup->softValueText = AddLabel(Node(card, "Soft", {0.5f, 0.5f}, {-250.0f, -90.0f}, {360.0f, 90.0f}), "", 64.0f, palette::kGold);
  popup->softValueText->outline = true;
  AddSprite(Node(card, "GemIcon", {0.5f, 0.5f}, {250.0f, 20.0f}, {120.0f, 120.0f}), "currency/gem");
  popup->hardValueText = AddLabel(Node(card, "Hard", {0.5f, 0.5f}, {250.0f, -90.0f}, {360.0f, 90.0f}), "", 64.0f, palette::kText);
  popup->hardValueText->outline = true;
  GameObject* get = Node(card, "GetButton", {0.5f, 0.0f}, {0.0f, 130.0f}, {420.0f, 150.0f});
  AddImage(get, Color::White(), 40.0f)->sprite = "ui/button_green";
  popup->getButton = get->AddComponent<engine::ui::Button>();
  LocalizedLabel(Fill(get, "Text"), LocalizationTextID::offlineReward_button, "Claim", 54.0f, palette::kText)->outline = true;
}

void AddMessage(LocationContext& context) {
  // Under the HUD's rows and between its button columns, so it covers none of them.
  GameObject* banner = Node(context.popups, "UpgradeMessage", hud::kStageBanner);
  AddImage(banner, Color{0.10f, 0.07f, 0.22f, 0.9f}, 60.0f)->raycastTarget = false;
  engine::ui::Text* text = AddLabel(Fill(banner, "Text"), "", 48.0f, palette::kGold);
  text->outline = true;
  text->raycastTarget = false;
  text->gameObject().AddComponent<kestrune::LocaliztedText>()->ID = LocalizationTextID::equipment_upgradedText;
  auto* group = banner->AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0.0f;
  // An alpha of zero hides the banner but does not by itself let taps through; these flags keep it
  // from catching input, visible or not.
  group->blocksRaycasts = group->interactable = false;
  // The clip's callbacks outlive this function, so they hold handles and test them before writing,
  // in case the banner is destroyed first.
  Handle<engine::ui::CanvasGroup> groupHandle(group);
  Handle<GameObject> bannerHandle(banner);
  auto* animation = banner->AddComponent<engine::Animation>();
  // Alpha rises to 1 by 0.25, holds until 1.8 and is back at 0 at 2.2, the clip's full length, so
  // the banner ends hidden as it began. Scale overshoots to 1.08 with the fade-in and settles at 1
  // by 0.4.
  animation->AddClip(AnimationClip("ShowUpgrade", 2.2f)
                         .Track([groupHandle](float a) {
                           if (groupHandle) groupHandle->alpha = a;
                         }, {{0.0f, 0.0f}, {0.25f, 1.0f}, {1.8f, 1.0f}, {2.2f, 0.0f}})
                         .Track([bannerHandle](float s) {
                           if (bannerHandle) bannerHandle->rect().localScale = {s, s};
                         }, {{0.0f, 0.6f}, {0.25f, 1.08f}, {0.4f, 1.0f}}));
  banner->AddComponent<kestrune::UpgradeMessage>();
}

}  // namespace

void AddSubscribers(LocationContext& context) {
  GameObject* bar = Node(context.hud, "SubscribersBar", hud::kSubscribersBar);
  AddImage(bar, Color{0.10f, 0.07f, 0.22f, 0.9f}, 35.0f)->sprite = "ui/bar_back";
  GameObject* fill = bar->AddChild("Fill");
  fill->rect().Stretch(6.0f, 6.0f, 6.0f, 6.0f);
  engine::ui::Image* fillImage = AddImage(fill, palette::kAccent, 29.0f);
  fillImage->sprite = "ui/bar_fill";
  // Filled mode reveals a share of the picture from fillAmount, so progress does not squash the
  // sprite. It starts empty.
  fillImage->type = engine::ui::ImageType::Filled;
  fillImage->fillMethod = engine::ui::FillMethod::Horizontal;
  fillImage->fillAmount = 0.0f;
  fillImage->raycastTarget = false;
  // Just before the bar, so the bar's start stays visible.
  AddSprite(Node(bar, "Icon", {0.0f, 0.5f}, {hud::kBarIconOffset, 0.0f}, {hud::kBarIconSize, hud::kBarIconSize}),
            "icon/subscribers")->raycastTarget = false;
  engine::ui::Text* text = AddLabel(Fill(bar, "Text"), "0/10000", 40.0f, palette::kText);
  text->outline = true;
  text->raycastTarget = false;
  // A clear image covers the whole bar to give the button an area to tap. The button starts
  // disabled, and dimming is off so that the bar does not look greyed out meanwhile.
  GameObject* tap = Fill(bar, "Button");
  AddImage(tap, Color::Clear());
  auto* button = tap->AddComponent<engine::ui::Button>();
  button->interactable = false;
  button->dimWhenDisabled = false;

  auto* subscribers = bar->AddComponent<kestrune::SubscribersBar>();
  subscribers->textSubscribersAmount = text;
  subscribers->fillImage = fillImage;
  subscribers->oneSpreadParticles = AddSparkles(bar, "GainParticles", false);
  subscribers->particles = AddSparkles(bar, "FullParticles", true);
  AddRewardPopup(context);
}

void AddStagePictures(LocationContext& context, const std::vector<kestrune::StagePicturesData>& pictures) {
  // Both materials are made once and shared by all the objects below.
  auto simple = std::make_shared<const skeleton::Material>("Sprite");
  auto hologram = std::make_shared<const skeleton::Material>("Hologram");
  GameObject* props = context.world->AddChild("Props");
  for (const kestrune::StagePicturesData& data : pictures) {
    // Added before the phase is worked out, so the child count already includes this object: the
    // first gets 0.9, the second 1.8.
    GameObject* object = props->AddChild(kestrune::hc_kestrune_core::EnumName(data.type));
    object->rect().anchoredPosition = data.position;
    auto* upgrading = object->AddComponent<kestrune::upgrade_object::UpgradingObject>();
    upgrading->type = data.type;
    upgrading->simple = simple;
    upgrading->hologram = hologram;
    // Each object breathes at its own phase.
    object->AddComponent<kestrune::upgrade_object::PropMotion>()->phase = 0.9f * static_cast<float>(props->children().size());
    // One child per stage, named by index from Stage0. The sorting order comes from the object's
    // position, so its stages share it: y of -2 gives 15, while exactly -1.5 gives 5.
    for (std::size_t i = 0; i < data.stages.size(); ++i) {
      GameObject* stage = object->AddChild("Stage" + std::to_string(i));
      auto* sprite = stage->AddComponent<engine::ui::SpriteRenderer>();
      sprite->sprite = data.stages[i];
      sprite->size = {data.size, data.size};
      // Pictures below the hero's middle stand in front of him.
      sprite->sortingOrder = data.position.y < -1.5f ? 15 : 5;
      stage->AddComponent<kestrune::UpgradeEffect>();
      // Every stage starts hidden, so the object shows no picture until one is activated.
      stage->SetActive(false);
    }
  }
}

}  // namespace upgrades_view

void AddUpgradesLayer(LocationContext& context) {
  using namespace upgrades_view;
  // If loading fails, the error is logged and the scene goes on with no upgrades layer at all,
  // managers included.
  auto loaded = kestrune::LoadUpgradeCatalogue(kestrune::DataFolder(), kestrune::TablesFolder());
  if (!loaded) {
    engine::log::Error(loaded.error);
    return;
  }
  // This reference and the data pointer below look into the loaded result, which lives only until
  // this function returns. Anything needed later must be copied out of it.
  const kestrune::UpgradeCatalogue& catalogue = *loaded.value;
  const kestrune::LocationUpgradesData* data = nullptr;
  if (auto it = catalogue.layout.locations.find(ToLocation(context.location)); it != catalogue.layout.locations.end()) {
    data = &it->second;
  }

  // The object levels come first: a claimed level must be counted before any requirement reads it.
  context.managers->AddChild("ObjectsSaves")->AddComponent<kestrune::upgrade_object::ObjectsSaves>();
  context.managers->AddChild("UpgradeManager")->AddComponent<kestrune::upgrade_object::UpgradeManager>();
  context.managers->AddChild("UpgradeQueueController")->AddComponent<kestrune::upgrade_object::UpgradeQueueController>()->delay =
      catalogue.layout.delay;
  // Registered before the panels are built, because their entries copy this template.
  RegisterRequirementMarker(context, catalogue);
  AddSubscribers(context);
  // A location without a layout entry still gets the managers, the marker template and the
  // subscribers bar, but no panels, banner or pictures.
  if (!data) return;

  // The three panels must exist before UpgradePopups and the button bar, which both take what
  // AddPanel returns.
  BuiltPanel home = AddPanel(context, catalogue, kestrune::PopupTypes::HomePopup, data->home);
  BuiltPanel camera = AddPanel(context, catalogue, kestrune::PopupTypes::CameraPopup, data->camera);
  BuiltPanel clothes = AddPanel(context, catalogue, kestrune::PopupTypes::ClothesPopup, data->clothes);
  auto* popups = context.managers->AddChild("UpgradePopups")->AddComponent<kestrune::upgrade_object::UpgradePopups>();
  popups->homeUpgradePopup = home.popup;
  popups->cameraUpgradePopup = camera.popup;
  popups->clothesUpgradePopup = clothes.popup;
  AddPanelButtons(context, home, camera, clothes);
  AddMessage(context);
  AddStagePictures(context, data->pictures);
}

}  // namespace scenes
