#include "scenes/boot/BootScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/text/LocaliztedText.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LoadingScreen.h"
#include "game/locations/AvailableLocations.h"
#include "scenes/SceneIndex.h"
#include "scenes/audio/AudioObjects.h"
#include "scenes/boot/PrivacyPolicyPopup.h"
#include "scenes/location/Layers.h"
#include "scenes/location/SceneKit.h"

namespace scenes {
namespace {

using engine::AnimationClip;
using engine::Handle;
using engine::ui::CanvasGroup;

// The loading screen sits above every scene's interface.
constexpr int kLoadingScreenOrder = 100;

// The cover's states. "start" hands over to the loading routine on its first frame; the fades are
// shorter than the one-second wait of a scene change, so the cover is opaque when the scene swaps.
void AddLoadingStates(engine::Animator& animator, Handle<CanvasGroup> cover, Handle<kestrune::LoadingScreen> screen,
                      Handle<engine::GameObject> title) {
  auto coverAlpha = [cover](float a) {
    if (cover) cover->alpha = a;
  };
  auto blocks = [cover](bool on) {
    return [cover, on] {
      if (cover) cover->blocksRaycasts = on;
    };
  };
  auto titleScale = [title](float s) {
    if (title) title->rect().localScale = {s, s};
  };
  animator.AddState("Idle", AnimationClip("Idle", 0.0f).Tween(coverAlpha, 1.0f, 1.0f));
  animator.AddState("start", AnimationClip("start", 0.6f)
                                 .Track(titleScale, {{0.0f, 1.0f}, {0.3f, 1.08f}, {0.6f, 1.0f}},
                                        engine::Interpolation::Smooth)
                                 .Event(0.0f, [screen] {
                                   if (screen) screen->StartLoading();
                                 }));
  animator.AddState("FadeIn", AnimationClip("FadeIn", 0.6f).Event(0.0f, blocks(true)).Tween(coverAlpha, 0.0f, 1.0f));
  animator.AddState("FadeOut",
                    AnimationClip("FadeOut", 0.5f).Tween(coverAlpha, 1.0f, 0.0f).AtEnd(blocks(false)));
}

void AddSparkles(engine::GameObject* parent) {
  engine::GameObject* sparkles = Node(parent, "Particles", {0.5f, 0.5f}, {0.0f, -260.0f}, {700.0f, 40.0f});
  auto* particles = sparkles->AddComponent<engine::ParticleSystem>();
  particles->duration = 1.0f;
  particles->loop = true;
  particles->emissionRate = 18.0f;
  particles->startLifetime = {0.6f, 1.2f};
  particles->startSpeed = {60.0f, 160.0f};
  particles->startSize = {16.0f, 34.0f};
  particles->sprite = "fx/spark";
  particles->startColor = palette::kGold;
  particles->endColor = engine::Color::White().WithAlpha(0.0f);
  particles->direction = 90.0f;
  particles->spread = 70.0f;
  particles->shapeRadius = 320.0f;
}

void BuildLoadingScreen(engine::Scene& scene) {
  engine::GameObject* root = MakeCanvas(scene, "LoadingScreen", kLoadingScreenOrder);
  auto* animator = root->AddComponent<engine::Animator>();
  auto* screen = root->AddComponent<kestrune::LoadingScreen>();
  screen->firstLocationIndex = kHouse;

  engine::GameObject* cover = Fill(root, "Cover");
  AddSprite(cover, "bg/Boot");
  auto* coverGroup = cover->AddComponent<CanvasGroup>();

  engine::GameObject* title = Node(cover, "Title", {0.5f, 0.5f}, {0.0f, 260.0f}, {900.0f, 220.0f});
  AddLabel(title, "Torbek", 132.0f, palette::kText)->outline = true;
  engine::GameObject* tagline = Node(cover, "Tagline", {0.5f, 0.5f}, {0.0f, 110.0f}, {900.0f, 80.0f});
  AddLabel(tagline, "the channel never sleeps", 44.0f, palette::kMuted);
  tagline->AddComponent<kestrune::LocaliztedText>()->ID = kestrune::LocalizationTextID::loading_tagline;

  engine::GameObject* loading = Node(cover, "Loading", {0.5f, 0.5f}, {0.0f, -200.0f}, {760.0f, 160.0f});
  auto* loadingGroup = loading->AddComponent<CanvasGroup>();
  loadingGroup->alpha = 0.0f;
  engine::GameObject* back = Node(loading, "BarBack", {0.5f, 0.5f}, {0.0f, 0.0f}, {720.0f, 56.0f});
  AddSprite(back, "ui/bar_back");
  engine::GameObject* barObject = Node(back, "LoadingBar", {0.5f, 0.5f}, {0.0f, 0.0f}, {700.0f, 40.0f});
  auto* bar = AddSprite(barObject, "ui/bar_fill", palette::kAccent);
  bar->type = engine::ui::ImageType::Filled;
  bar->fillMethod = engine::ui::FillMethod::Horizontal;
  bar->fillAmount = 0.0f;
  engine::GameObject* loadingText = Node(loading, "LoadingText", {0.5f, 0.5f}, {0.0f, 80.0f}, {720.0f, 60.0f});
  AddLabel(loadingText, "Loading…", 40.0f, palette::kMuted);
  loadingText->AddComponent<kestrune::LocaliztedText>()->ID = kestrune::LocalizationTextID::loading_text;
  AddSparkles(cover);

  screen->loadingBar = bar;
  screen->_canvasGroup = loadingGroup;
  AddLoadingStates(*animator, coverGroup, screen, title);
}

}  // namespace

void BuildBootScene(engine::Scene& scene) {
  // From the start, so the first fade already has its logo sound.
  AddAudioManager(scene);
  // The loading screen's texts are in the saved language; every later scene's localization takes them
  // over, so they follow a language switch.
  AddSceneLocalization(scene);
  BuildLoadingScreen(scene);
  auto* levels = scene.CreateObject("LevelManager")->AddComponent<kestrune::managers::LevelManager>();
  // Level n plays the n-th location: its build index is the entry plus one.
  levels->playableLevel = {kHouse - 1, kForest - 1, kGym - 1, kMinecraft - 1};
  // Lives across scenes: every location's goal reaches it.
  scene.CreateObject("AvailableLocations")->AddComponent<kestrune::choose_location::AvailableLocations>();
  AddGameManager(scene);
  // The SDK shows the consent popup when it starts, if the player has not accepted yet.
  RegisterPrivacyPolicyPopup(scene.world());
  AddClickFeedbackToEveryButton(scene);
}

}  // namespace scenes
