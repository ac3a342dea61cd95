/*
 * Times the per-frame work of the interface and the animation code: drawing walk, hit test, tap,
 * particles, tweens and text measuring. The first three benchmarks share the Interface scene, each
 * building its own copy, while the others make a small world of their own. All setup comes before
 * the timed loop. Each benchmark ends with ResetStatics while its world still exists, in the
 * Interface destructor or as the last statement, so the next one starts from reset statics.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Raycast.h"
#include "engine/ui/Text.h"
#include "engine/ui/Walk.h"

namespace {

// A location's interface at its busiest: a HUD and 10 popups of 30 entries, each entry an image, a
// label and a button (about 1,000 drawn elements). The popups are open, so everything is drawn.
struct Interface {
  engine::World world;
  // Points at an object made in the world's scene; nothing here deletes it.
  engine::GameObject* canvas = nullptr;

  Interface() {
    engine::log::SetConsoleEnabled(false);
    canvas = world.activeScene().CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    for (int p = 0; p < 10; ++p) {
      engine::GameObject* popup = canvas->AddChild("Popup" + std::to_string(p));
      popup->rect().Stretch(40, 200, 40, 200);
      popup->AddComponent<engine::ui::CanvasGroup>();
      popup->AddComponent<engine::ui::Image>();
      for (int e = 0; e < 30; ++e) {
        engine::GameObject* entry = popup->AddChild("Entry" + std::to_string(e));
        entry->rect().anchorMin = {0, 1};
        entry->rect().anchorMax = {1, 1};
        entry->rect().sizeDelta = {-40, 140};
        // Entries go down in steps of 150, 10 more than their 140 in sizeDelta: entry 0 sits at
        // -80 and entry 29 at -4430.
        entry->rect().anchoredPosition = {0, -80.0f - 150.0f * static_cast<float>(e)};
        entry->AddComponent<engine::ui::Image>();
        entry->AddComponent<engine::ui::Button>();
        engine::GameObject* label = entry->AddChild("Label");
        label->rect().Stretch(20, 10, 200, 10);
        label->AddComponent<engine::ui::Text>()->text = "Camera Lvl. " + std::to_string(e);
      }
    }
    engine::ui::InstallPointerRouting(world);
    // Runs one frame after everything is in place, so first-frame work is not charged to the first
    // timed iteration.
    world.Step(1.0f / 60.0f);
  }
  // The body of a destructor runs before the members are destroyed, so the statics are reset
  // before `world` goes.
  ~Interface() { engine::ResetStatics(); }
};

void BM_WalkBusyInterface(benchmark::State& state) {
  Interface ui;
  for (auto _ : state) {
    int items = 0;
    // Counting gives the visitor a result to keep; with an empty one the compiler could drop part
    // of the walk.
    engine::ui::Walk(ui.world, [&items](const engine::ui::DrawItem&) { ++items; });
    benchmark::DoNotOptimize(items);
  }
}
BENCHMARK(BM_WalkBusyInterface)->Unit(benchmark::kMicrosecond);

void BM_RaycastBusyInterface(benchmark::State& state) {
  Interface ui;
  // The point is fixed and the world is not stepped in between, so each iteration asks the same
  // question of the same layout.
  for (auto _ : state) benchmark::DoNotOptimize(engine::ui::RaycastTopmost(ui.world, {540, 1500}));
}
BENCHMARK(BM_RaycastBusyInterface)->Unit(benchmark::kMicrosecond);

// A tap on a button in the top popup, routed through a whole frame each way.
void BM_TapFrameBusyInterface(benchmark::State& state) {
  Interface ui;
  for (auto _ : state) {
    // Press and release each get a Step of their own, so a frame runs with the button down before
    // it comes up. One iteration is therefore two frames, and the reported time covers both.
    engine::input().PushDown(0.5f, 0.2f);
    ui.world.Step(1.0f / 60.0f);
    engine::input().PushUp();
    ui.world.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_TapFrameBusyInterface)->Unit(benchmark::kMicrosecond);

void BM_ParticlesThousandAlive(benchmark::State& state) {
  engine::World world;
  auto* ps = world.activeScene().CreateObject("Coins")->AddComponent<engine::ParticleSystem>();
  ps->emissionRate = 1000.0f;
  ps->startLifetime = {1.0f, 1.0f};
  ps->gravity = 500.0f;
  // Warms up for 120 / 60 = 2 seconds, twice the lifetime of 1 second. By then births and deaths
  // should balance near 1000 per second * 1 second = 1000 particles, so the timed steps work on a
  // steady number.
  for (int i = 0; i < 120; ++i) ps->Simulate(1.0f / 60.0f);
  for (auto _ : state) {
    ps->Simulate(1.0f / 60.0f);
    benchmark::DoNotOptimize(ps->particleCount());
  }
  engine::ResetStatics();
}
BENCHMARK(BM_ParticlesThousandAlive)->Unit(benchmark::kMicrosecond);

// 200 looping tweens (badges, bouncing icons) advanced by one frame.
void BM_AnimationFrame200Players(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < 200; ++i) {
    engine::GameObject* o = world.activeScene().CreateObject("Badge");
    auto* player = o->AddComponent<engine::Animation>();
    // At 60 frames a second a 0.5 second clip wraps about every 30 frames. All players start
    // together, so they also wrap together, and those frames cost more than the ones between.
    engine::AnimationClip clip("Pulse", 0.5f);
    // The setter holds a bare pointer to the object that carries the player, so it must not run
    // after that object is gone.
    clip.Looping().Tween([o](float v) { o->rect().localScale = {v, v}; }, 1.0f, 1.1f);
    // The callback is empty, so the event adds just the cost of finding and calling it.
    clip.Event(0.25f, [] {});
    player->AddClip(std::move(clip));
    player->Play("Pulse");
  }
  for (auto _ : state) world.Step(1.0f / 60.0f);
  engine::ResetStatics();
}
BENCHMARK(BM_AnimationFrame200Players)->Unit(benchmark::kMicrosecond);

// A dialog box measures its text to grow to it.
void BM_DialogTextPreferredHeight(benchmark::State& state) {
  engine::World world;
  engine::GameObject* canvas = world.activeScene().CreateObject("Canvas");
  canvas->AddComponent<engine::ui::Canvas>();
  engine::GameObject* box = canvas->AddChild("Dialog");
  box->rect().sizeDelta = {900, 300};
  auto* text = box->AddComponent<engine::ui::Text>();
  // Repeats one sentence 12 times to get a text long enough to wrap in the box.
  for (int i = 0; i < 12; ++i) text->text += "Torbek wants a better camera for the channel. ";
  // No frame has run before this, and the text stays the same between calls.
  for (auto _ : state) benchmark::DoNotOptimize(text->preferredHeight());
  engine::ResetStatics();
}
BENCHMARK(BM_DialogTextPreferredHeight)->Unit(benchmark::kMicrosecond);

}  // namespace
