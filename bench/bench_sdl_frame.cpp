#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/TextMetrics.h"
#include "backends/sdl/hero/DollStandIn.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "game/sdk/SdkStartup.h"
#include "scenes/SceneList.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

GameObject* Node(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
  GameObject* o = parent->AddChild(name);
  o->rect().anchorMin = o->rect().anchorMax = {0, 0};
  o->rect().anchoredPosition = centre;
  o->rect().sizeDelta = size;
  return o;
}

engine::ui::Image* Picture(GameObject* parent, const std::string& sprite, Vec2 centre, Vec2 size, Color c = Color::White()) {
  auto* image = Node(parent, sprite, centre, size)->AddComponent<engine::ui::Image>();
  image->sprite = sprite;
  image->color = c;
  return image;
}

engine::ui::Text* Label(GameObject* parent, const std::string& text, Vec2 centre, Vec2 size, float fontSize) {
  auto* t = Node(parent, "Text", centre, size)->AddComponent<engine::ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->font = "Outline";
  t->alignment = engine::ui::TextAlignment::MiddleCenter;
  return t;
}

// What a location shows at once: the backdrop, the hero and props, the counters and bars, an upgrade
// list of eight entries in a scroll view, three buttons and a particle effect.
struct LocationLike {
  engine::ui::Text* coins = nullptr;
  engine::ui::Image* bar = nullptr;
  GameObject* pulsing = nullptr;

  void Build(engine::Scene& scene) {
    GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    GameObject* bg = canvas->AddChild("Background");
    bg->rect().Stretch();
    bg->AddComponent<engine::ui::Image>()->sprite = "bg/House";
    Picture(canvas, "hero/1", {540, 1150}, {380, 610})->preserveAspect = true;
    const char* props[] = {"prop/camera/2", "prop/light", "prop/tv/3", "prop/chair", "prop/computer", "prop/Stand"};
    for (int i = 0; i < 6; ++i) Picture(canvas, props[i], {160.0f + (i % 2) * 760, 1400.0f - (i / 2) * 260}, {200, 200});
    Picture(canvas, "ui/panel_dark", {540, 1840}, {1040, 130});
    Picture(canvas, "currency/coin", {90, 1840}, {100, 100});
    coins = Label(canvas, "12.5K", {260, 1840}, {250, 100}, 64);
    Picture(canvas, "currency/gem", {560, 1840}, {90, 90});
    Label(canvas, "35", {680, 1840}, {150, 100}, 64);
    Picture(canvas, "ui/bar_back", {540, 1700}, {900, 70});
    bar = Picture(canvas, "ui/bar_fill", {540, 1700}, {890, 60}, Color{0.3f, 0.85f, 0.35f, 1});
    bar->type = engine::ui::ImageType::Filled;
    bar->fillAmount = 0.4f;
    Label(canvas, "Subscribers 400 / 1000", {540, 1700}, {900, 70}, 40);
    GameObject* list = Node(canvas, "Upgrades", {540, 420}, {1040, 640});
    list->AddComponent<engine::ui::RectMask>();
    list->AddComponent<engine::ui::Image>()->color = Color{0, 0, 0, 0.35f};
    for (int i = 0; i < 8; ++i) {
      auto* card = Picture(list, "ui/card", {520, 570.0f - i * 150}, {1000, 140});
      Picture(&card->gameObject(), "icon/camera", {80, 70}, {110, 110});
      Label(&card->gameObject(), "Camera  Lvl. " + std::to_string(i + 3), {400, 90}, {480, 60}, 40);
      Label(&card->gameObject(), "+1.2K / s", {400, 40}, {480, 50}, 32);
      auto* buy = Picture(&card->gameObject(), "ui/button_green", {860, 70}, {230, 110});
      buy->gameObject().AddComponent<engine::ui::Button>()->interactable = i % 3 != 0;
      Label(&buy->gameObject(), "4.5K", {115, 60}, {200, 90}, 44);
    }
    const char* buttons[] = {"ui/button_orange", "ui/button_blue", "ui/button_purple"};
    for (int i = 0; i < 3; ++i) {
      auto* b = Picture(canvas, buttons[i], {200.0f + i * 340, 90}, {300, 130});
      b->gameObject().AddComponent<engine::ui::Button>();
      Label(&b->gameObject(), i == 0 ? "Shop 🛒" : i == 1 ? "Quests" : "Boost 🚀", {150, 70}, {280, 110}, 44);
      pulsing = &b->gameObject();
    }
    auto* sparks = Node(canvas, "Sparks", {540, 1200}, {10, 10})->AddComponent<engine::ParticleSystem>();
    sparks->emissionRate = 30;
    sparks->startColor = Color{1, 0.9f, 0.3f, 1};
  }
};

class Target {
 public:
  Target(int w, int h) {
    engine::log::SetConsoleLevel(engine::LogLevel::Error);
    backends::sdl::InstallFontMetrics();
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    art_ = std::make_unique<backends::sdl::ArtBook>(backends::sdl::FontLibrary::Shared());
    frame_ = std::make_unique<backends::sdl::FrameRenderer>(renderer_, *art_, backends::sdl::FontLibrary::Shared());
  }
  ~Target() {
    frame_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  backends::sdl::FrameRenderer& frame() { return *frame_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<backends::sdl::ArtBook> art_;
  std::unique_ptr<backends::sdl::FrameRenderer> frame_;
};

// A location frame at 540 x 960 in software once its art is baked: arg 0 nothing changes between
// frames; arg 1 the coin counter, the bar and the particles change every frame and a button pulses.
void BM_DrawLocationFrame(benchmark::State& state) {
  engine::World world;
  LocationLike scene;
  world.RegisterScene(0, "Location", [&](engine::Scene& s) { scene.Build(s); });
  world.Boot(0);
  world.Step(1.0f / 60);
  Target target(540, 960);
  target.frame().Draw(world);
  bool busy = state.range(0) == 1;
  long n = 0;
  for (auto _ : state) {
    if (busy) {
      ++n;
      scene.coins->text = std::to_string(12000 + n % 200);
      scene.bar->fillAmount = 0.4f + 0.001f * static_cast<float>(n % 100);
      float s = 1.0f + 0.05f * static_cast<float>(n % 20) / 20.0f;
      scene.pulsing->rect().localScale = {s, s};
      world.Step(1.0f / 60);
    }
    target.frame().Draw(world);
  }
  state.counters["items"] = target.frame().stats().items;
}
BENCHMARK(BM_DrawLocationFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Whether anything changed: what the window pays every frame to skip drawing an idle screen.
void BM_FrameSignature(benchmark::State& state) {
  engine::World world;
  LocationLike scene;
  world.RegisterScene(0, "Location", [&](engine::Scene& s) { scene.Build(s); });
  world.Boot(0);
  world.Step(1.0f / 60);
  Target target(540, 960);
  for (auto _ : state) benchmark::DoNotOptimize(target.frame().Signature(world));
}
BENCHMARK(BM_FrameSignature)->Unit(benchmark::kMicrosecond);

// The game's own first location, reached the way a player gets there: accept privacy, wait for loading.
// The hero is his paper doll, as in the game. Arg 0: the picture stands still; arg 1: the game runs a
// frame before each drawing, so the hero moves and everything animated is drawn anew; arg 2: the same
// drawn as the window draws it, only where something changed.
void BM_DrawGameLocationScene(benchmark::State& state) {
  engine::log::SetConsoleLevel(engine::LogLevel::Error);
  backends::sdl::hero::InstallPaperDoll();
  engine::World world;
  scenes::RegisterGameScenes(world);
  // The SDK asks for the privacy terms, which lets the loading screen go on to the location.
  plumix_sdk::StartSdk(world);
  world.Boot(0);
  // The privacy popup shows once the boot scene has been up a moment.
  for (int i = 0; i < 60 * 3; ++i) world.Step(1.0f / 60);
  if (GameObject* accept = world.FindAnywhere("AcceptButton")) {
    if (auto* button = accept->GetComponentInChildren<engine::ui::Button>()) engine::ui::Press(*button);
  }
  for (int i = 0; i < 60 * 8; ++i) world.Step(1.0f / 60);
  state.SetLabel("scene " + std::to_string(world.activeScene().buildIndex()));
  Target target(540, 960);
  target.frame().Draw(world);
  bool running = state.range(0) >= 1;
  bool changes = state.range(0) == 2;
  long partial = 0;
  for (auto _ : state) {
    if (running) world.Step(1.0f / 60);
    if (changes) {
      target.frame().DrawChanges(world);
      partial += target.frame().stats().partial;
    } else {
      target.frame().Draw(world);
    }
  }
  if (changes) state.counters["partial"] = static_cast<double>(partial) / static_cast<double>(state.iterations());
  state.counters["items"] = target.frame().stats().items;
}
BENCHMARK(BM_DrawGameLocationScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A location with every object at its last stage, reached from the boot scene; arg: its scene index.
void OpenFullLocation(engine::World& world, int scene) {
  static const char* const kKinds[] = {"Camera", "Light", "Stand", "Home", "TV", "Computer", "Chair", "Fireplace",
                                       "Hut", "Anabolics", "Equipment", "GymBG", "MinecraftPig", "MinecraftEnvir",
                                       "MinecraftHouse"};
  engine::log::SetConsoleLevel(engine::LogLevel::Error);
  backends::sdl::hero::InstallPaperDoll();
  scenes::RegisterGameScenes(world);
  plumix_sdk::StartSdk(world);
  world.Boot(0);
  for (const char* kind : kKinds) engine::services().prefs().Set(std::string(kind) + "_saveObjectLevel", std::string("8"));
  // The privacy popup shows once the boot scene has been up a moment.
  for (int i = 0; i < 60 * 3; ++i) world.Step(1.0f / 60);
  if (GameObject* accept = world.FindAnywhere("AcceptButton")) {
    if (auto* button = accept->GetComponentInChildren<engine::ui::Button>()) engine::ui::Press(*button);
  }
  for (int i = 0; i < 60 * 8; ++i) world.Step(1.0f / 60);
  world.LoadScene(scene);
  // Past the loading screen's fade in, its bar and its fade out.
  for (int i = 0; i < 60 * 6; ++i) world.Step(1.0f / 60);
}

// Rasterizing everything a location can show, hidden stages included, as the window does under the
// loading screen; a fresh art book each time, so every picture is drawn from its file.
void BM_PrepareLocationArt(benchmark::State& state) {
  engine::World world;
  OpenFullLocation(world, static_cast<int>(state.range(0)));
  int pictures = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<Target>(540, 960);
    state.ResumeTiming();
    pictures = target->frame().PrepareArt(world);
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
  state.counters["pictures"] = pictures;
}
BENCHMARK(BM_PrepareLocationArt)->DenseRange(2, 5)->Unit(benchmark::kMillisecond)->Iterations(5);

// A frame of a location at its last stages in software at 540 x 960, its art prepared, the game running.
void BM_DrawFullLocation(benchmark::State& state) {
  engine::World world;
  OpenFullLocation(world, static_cast<int>(state.range(0)));
  Target target(540, 960);
  target.frame().PrepareArt(world);
  target.frame().Draw(world);
  for (auto _ : state) {
    world.Step(1.0f / 60);
    target.frame().Draw(world);
  }
  state.counters["items"] = target.frame().stats().items;
}
BENCHMARK(BM_DrawFullLocation)->DenseRange(2, 5)->Unit(benchmark::kMillisecond);

// The first drawing of a location once its art is prepared: what is baked only then (texts and the
// hero's parts, each at the size it shows) on top of a plain frame.
void BM_FirstDrawAfterPrepare(benchmark::State& state) {
  engine::World world;
  OpenFullLocation(world, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    auto target = std::make_unique<Target>(540, 960);
    target->frame().PrepareArt(world);
    state.ResumeTiming();
    target->frame().Draw(world);
    state.PauseTiming();
    target.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstDrawAfterPrepare)->DenseRange(2, 5)->Unit(benchmark::kMillisecond)->Iterations(5);

// Baking a full-screen backdrop: paid once per window size.
void BM_BakeBackground(benchmark::State& state) {
  backends::sdl::ArtBook art(backends::sdl::FontLibrary::Shared());
  for (auto _ : state) benchmark::DoNotOptimize(art.Bake("bg/Forest", {540, 960, 0, 0}));
}
BENCHMARK(BM_BakeBackground)->Unit(benchmark::kMillisecond);

}  // namespace
