#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/SdlImage.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/backends/sdl/RenderFixture.h"
#include "tests/backends/sdl/SoftwareOutput.h"

using backends::sdl::RgbaImage;
using engine::Color;
using engine::GameObject;

namespace {

// The window's renderer: one software output that keeps its picture from frame to frame.
class FrameChanges : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    art_ = std::make_unique<backends::sdl::ArtBook>(backends::sdl::FontLibrary::Shared());
    output_ = std::make_unique<SoftwareOutput>(216, 384, *art_);
    ASSERT_TRUE(output_->ok());
    frame_ = &output_->frame();
  }
  void TearDown() override {
    output_.reset();
    art_.reset();
    RenderFixture::TearDown();
  }

  RgbaImage Output() {
    RgbaImage image;
    EXPECT_TRUE(backends::sdl::ReadRenderer(output_->sdl(), image));
    return image;
  }
  // Pixels whose colour is visibly off.
  static int Differing(const RgbaImage& a, const RgbaImage& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4) {
      int d = std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
              std::abs(a.pixels[i + 2] - b.pixels[i + 2]);
      if (d > 24) ++n;
    }
    return n;
  }

  std::unique_ptr<backends::sdl::ArtBook> art_;
  std::unique_ptr<SoftwareOutput> output_;
  backends::sdl::FrameRenderer* frame_ = nullptr;
};

// Each change is drawn over the last picture, where it happened, or everywhere when its reach is not
// known; either way the output ends as a whole new drawing would be.
TEST_F(FrameChanges, OnlyTheChangedPartIsDrawnAndThePictureEndsAsAWholeDrawing) {
  scene().CreateObject("Camera")->AddComponent<engine::ui::Camera>()->backgroundColor = Color{0.2f, 0.3f, 0.4f, 1};
  scene().CreateObject("Room")->AddComponent<engine::ui::SpriteRenderer>()->sprite = "bg/House";
  GameObject* crate = scene().CreateObject("Crate");
  auto* crateSprite = crate->AddComponent<engine::ui::SpriteRenderer>();
  crateSprite->sprite = "prop/chair";
  crateSprite->size = {2.0f, 2.0f};
  engine::ui::Image* panel = AddImage(canvas(), "Panel", {540, 1200}, {500, 300}, Color{1, 0, 0, 0.6f}, "ui/panel");
  auto* label = Node(canvas(), "Label", {540, 300}, {800, 120})->AddComponent<engine::ui::Text>();
  label->text = "12.0K";
  label->fontSize = 80;
  auto* sparks = Node(canvas(), "Sparks", {300, 600}, {10, 10})->AddComponent<engine::ParticleSystem>();
  sparks->emissionRate = 0;
  sparks->startSpeed = {0, 0};
  sparks->startSize = {80, 80};
  sparks->startLifetime = {100, 100};
  Frames(1);
  frame_->Draw(world());

  struct Case {
    const char* change;
    std::function<void()> apply;
    bool drawn;
    bool partial;
  };
  const Case cases[] = {
      {"nothing", [] {}, false, false},
      {"the world sprite moves", [&] { crate->rect().anchoredPosition = {1.0f, 1.5f}; }, true, true},
      {"the sprite moves under the panel", [&] { crate->rect().anchoredPosition = {0.0f, 1.25f}; }, true, true},
      {"the panel changes colour", [&] { panel->color = Color{0, 0, 1, 0.6f}; }, true, true},
      {"the panel turns", [&] { panel->gameObject().rect().localRotation = 30.0f; }, true, true},
      {"particles appear", [&] { sparks->Emit(2); }, true, true},
      {"the text changes", [&] { label->text = "12.1K"; }, true, false},
      {"the sprite leaves the screen", [&] { crate->rect().anchoredPosition = {9.0f, 0.0f}; }, true, true},
      {"the panel is hidden", [&] { panel->gameObject().SetActive(false); }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    c.apply();
    Frames(1);
    EXPECT_EQ(frame_->DrawChanges(world()), c.drawn);
    if (c.drawn) {
      EXPECT_EQ(frame_->stats().partial, c.partial);
    }
    EXPECT_LE(Differing(Output(), Frame()), 40);
  }
}

// What the GL driver allocates for itself and keeps until the process ends is not the game's to
// find; the leak checker looks away while one is in use.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocations() { __lsan_disable(); }
  ~DriverAllocations() { __lsan_enable(); }
#else
  // Without the leak checker there is nothing to look away from; the empty bodies keep the guard a
  // used variable in every build.
  DriverAllocations() {}
  ~DriverAllocations() {}
#endif
};

// A GPU output keeps no picture between frames: a change draws the whole frame, and no change draws
// nothing at all.
TEST_F(FrameChanges, AnOutputThatKeepsNoPictureIsDrawnWholeOrNotAtAll) {
  [[maybe_unused]] DriverAllocations driver;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  SDL_Window* window = video ? SDL_CreateWindow("frames", 0, 0, 216, 384, SDL_WINDOW_HIDDEN) : nullptr;
  SDL_Renderer* gpu = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (!gpu) {
    std::string why = SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    GTEST_SKIP() << "no accelerated renderer here: " << why;
  }
  {
    backends::sdl::FrameRenderer frame(gpu, *art_, backends::sdl::FontLibrary::Shared());
    GameObject* crate = scene().CreateObject("Crate");
    crate->AddComponent<engine::ui::SpriteRenderer>()->sprite = "prop/chair";
    Frames(1);
    EXPECT_TRUE(frame.DrawChanges(world())) << "the first frame";
    Frames(1);
    EXPECT_FALSE(frame.DrawChanges(world())) << "nothing moved";
    crate->rect().anchoredPosition = {1.0f, 1.0f};
    Frames(1);
    EXPECT_TRUE(frame.DrawChanges(world()));
    EXPECT_FALSE(frame.stats().partial);
  }
  SDL_DestroyRenderer(gpu);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
