/*
 * Draws small scenes in software and checks single pixels against the colours expected there. A
 * test builds canvas nodes or world objects, renders them through the fixture's Frame(), and looks
 * up points with At() in canvas units, where the canvas is 1080 by 1920 and y grows upwards. Probe
 * points are chosen so that a wrong clip, order, turn or scale would give another colour. The last
 * test compares signatures of the world and renders no picture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/backends/sdl/RenderFixture.h"
#include "tests/backends/sdl/SoftwareOutput.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::ImageType;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 0.8f, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class FrameRendering : public RenderFixture {
 protected:
  // A camera makes the backdrop a known colour.
  void Backdrop(Color c) {
    GameObject* cam = scene().CreateObject("Camera");
    cam->AddComponent<engine::ui::Camera>()->backgroundColor = c;
  }
};

TEST_F(FrameRendering, ImagesLandInTheirRectanglesAndTheLetterboxStaysOutside) {
  Backdrop(Color::White());
  AddImage(canvas(), "Left", {270, 960}, {540, 1920}, kRed);
  // Wider than the reference: bars at the sides.
  auto frame = Frame(300, 384);
  // At 384 pixels high the canvas is scaled by 0.2 and is 216 wide, which leaves (300 - 216) / 2 =
  // 42 pixels on each side. Red fills the left 108 pixels of the picture, so bar + 50 is red and
  // bar + 170 is the backdrop.
  int bar = (300 - 216) / 2;
  auto pixel = [&](int x, int y) {
    const std::uint8_t* p = frame.at(x, y);
    return Rgba{p[0], p[1], p[2], p[3]};
  };
  Color letterbox = backends::sdl::FrameRenderer::kLetterbox;
  EXPECT_TRUE(Near(pixel(bar / 2, 200), letterbox)) << pixel(bar / 2, 200);
  EXPECT_TRUE(Near(pixel(300 - bar / 2, 200), letterbox));
  EXPECT_TRUE(Near(pixel(bar + 50, 200), kRed)) << pixel(bar + 50, 200);
  EXPECT_TRUE(Near(pixel(bar + 170, 200), Color::White())) << pixel(bar + 170, 200);
}

TEST_F(FrameRendering, ContentOutsideTheCanvasIsCutAtTheLetterbox) {
  Backdrop(Color::White());
  // The image runs from -960 to 2040 in canvas units. Pixel 5 lies at (5 - 42) / 0.2 = -185,
  // inside the image but outside the canvas, so red there would mean the cut is missing.
  AddImage(canvas(), "Wide", {540, 960}, {3000, 200}, kRed);
  auto frame = Frame(300, 384);
  const std::uint8_t* p = frame.at(5, 192);
  EXPECT_TRUE(Near({p[0], p[1], p[2], p[3]}, backends::sdl::FrameRenderer::kLetterbox));
}

TEST_F(FrameRendering, CanvasGroupOpacityMultipliesDownTheTree) {
  Backdrop(Color::White());
  GameObject* outer = Node(canvas(), "Outer", {540, 960}, {1080, 1920});
  outer->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
  AddImage(outer, "Half", {270, 960}, {540, 1920}, Color::Black());
  GameObject* inner = Node(outer, "Inner", {810, 960}, {540, 1920});
  // Opacities multiply: black at 0.5 over white gives grey 0.5, while the inner group has 0.5 *
  // 0.5 = 0.25 and gives 0.75. Child positions count from the parent's lower left corner, so {270,
  // 960} is the middle of this half-width group.
  inner->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
  AddImage(inner, "Quarter", {270, 960}, {540, 1920}, Color::Black());

  auto frame = Frame();
  EXPECT_TRUE(Near(At(frame, {270, 960}), Color::Gray(0.5f))) << At(frame, {270, 960});
  EXPECT_TRUE(Near(At(frame, {810, 960}), Color::Gray(0.75f))) << At(frame, {810, 960});
}

// One way of filling an image, with points that must and must not be covered. The origin is read
// according to the method: 0 and 1 are left and right for Horizontal, bottom and top for Vertical,
// while for Radial360 0 starts at the bottom and 2 at the top.
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  float amount;
  std::vector<Vec2> filled;  // offsets from the image centre, canvas units
  std::vector<Vec2> empty;
};

class Fills : public FrameRendering, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fills, ShowOnlyTheFilledShare) {
  const FillCase& c = GetParam();
  Backdrop(Color::White());
  Image* image = AddImage(canvas(), "Fill", {540, 960}, {600, 600}, kGreen);
  image->type = ImageType::Filled;
  image->fillMethod = c.method;
  image->fillOrigin = c.origin;
  image->fillAmount = c.amount;
  auto frame = Frame();
  for (Vec2 d : c.filled) {
    EXPECT_TRUE(Near(At(frame, {540 + d.x, 960 + d.y}), kGreen)) << c.name << " at " << d.x << "," << d.y;
  }
  for (Vec2 d : c.empty) {
    EXPECT_TRUE(Near(At(frame, {540 + d.x, 960 + d.y}), Color::White())) << c.name << " at " << d.x << "," << d.y;
  }
}

// The image reaches 300 units from its centre, so 0.3 from the left fills -300 to -120: -250 is
// green and 0 is not. Radial fills run clockwise: a quarter from the top covers the upper right,
// and half from the bottom covers the left side. An amount of 1.5 fills the image as 1 would.
INSTANTIATE_TEST_SUITE_P(
    Methods, Fills,
    ::testing::Values(
        FillCase{"left", FillMethod::Horizontal, 0, 0.3f, {{-250, 0}}, {{0, 0}, {250, 0}}},
        FillCase{"right", FillMethod::Horizontal, 1, 0.3f, {{250, 0}}, {{0, 0}, {-250, 0}}},
        FillCase{"bottom", FillMethod::Vertical, 0, 0.5f, {{0, -200}}, {{0, 200}}},
        FillCase{"top", FillMethod::Vertical, 1, 0.25f, {{0, 250}}, {{0, 0}, {0, -200}}},
        FillCase{"radial from the top", FillMethod::Radial360, 2, 0.25f, {{150, 150}}, {{-150, 150}, {-150, -150}, {150, -150}}},
        FillCase{"radial from the bottom", FillMethod::Radial360, 0, 0.5f, {{-150, 150}, {-150, -150}}, {{150, 150}, {150, -150}}},
        FillCase{"nothing", FillMethod::Horizontal, 0, 0.0f, {}, {{-250, 0}, {0, 0}, {250, 0}}},
        FillCase{"overfull", FillMethod::Radial360, 0, 1.5f, {{-250, 250}, {250, -250}}, {}}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest accepts only letters, digits and underscores here, so "radial from the top"
      // becomes "radial_from_the_top"; names must stay distinct after that. The cast matters
      // because isalnum() is undefined for negative char values.
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST_F(FrameRendering, MasksClipWhatIsBelowThem) {
  Backdrop(Color::White());
  GameObject* viewport = Node(canvas(), "Viewport", {540, 960}, {400, 400});
  viewport->AddComponent<engine::ui::RectMask>();
  // The content spans 40 to 1040 across and 460 to 1460 up, well past the 400 by 400 viewport.
  // Both white probes below lie inside the content, so only the mask can keep them clear.
  AddImage(viewport, "Content", {200, 200}, {1000, 1000}, kBlue);
  auto frame = Frame();
  EXPECT_TRUE(Near(At(frame, {540, 960}), kBlue));
  EXPECT_TRUE(Near(At(frame, {540, 1300}), Color::White())) << "clipped above the viewport";
  EXPECT_TRUE(Near(At(frame, {200, 960}), Color::White())) << "clipped left of the viewport";
}

TEST_F(FrameRendering, LaterCanvasesAndLaterSiblingsDrawOnTop) {
  Backdrop(Color::White());
  GameObject* front = scene().CreateObject("Front");
  front->AddComponent<engine::ui::Canvas>()->sortingOrder = 5;
  AddImage(front, "Top", {540, 960}, {300, 300}, kBlue);
  AddImage(canvas(), "Under", {540, 960}, {600, 600}, kRed);
  // This strip covers 1160 to 1260 up, the top edge of the red image and clear of the blue one, so
  // the probe at 1210 compares the two siblings alone.
  AddImage(canvas(), "Over", {540, 960 + 250}, {600, 100}, kGreen);
  auto frame = Frame();
  EXPECT_TRUE(Near(At(frame, {540, 960}), kBlue)) << "the higher sorting order wins, though made first";
  EXPECT_TRUE(Near(At(frame, {540, 1210}), kGreen)) << "a later sibling covers an earlier one";
  EXPECT_TRUE(Near(At(frame, {300, 800}), kRed));
}

TEST_F(FrameRendering, ButtonsLookGreyWhenDisabledAndDarkerWhilePressed) {
  engine::ui::InstallPointerRouting(world());
  Backdrop(Color::White());
  Image* plain = AddImage(canvas(), "Plain", {270, 1400}, {400, 300}, kGreen);
  plain->gameObject().AddComponent<engine::ui::Button>();
  Image* off = AddImage(canvas(), "Off", {810, 1400}, {400, 300}, kGreen);
  off->gameObject().AddComponent<engine::ui::Button>()->interactable = false;
  Image* held = AddImage(canvas(), "Held", {540, 600}, {400, 300}, kGreen);
  held->gameObject().AddComponent<engine::ui::Button>();
  // The pointer takes fractions of the screen with y counted from the top, so canvas height 600
  // becomes 1 - 600 / 1920 = 0.6875. The frame after it lets the press reach the button before the
  // picture is taken.
  engine::input().PushDown(0.5f, 1.0f - 600.0f / 1920.0f);
  Frames(1);

  auto frame = Frame();
  Rgba normal = At(frame, {270, 1400});
  Rgba disabled = At(frame, {810, 1400});
  Rgba pressed = At(frame, {540, 600});
  EXPECT_TRUE(Near(normal, kGreen)) << normal;
  EXPECT_TRUE(disabled.r == disabled.g && disabled.g == disabled.b) << "grey: " << disabled;
  EXPECT_LT(pressed.g, normal.g - 20) << pressed;
  EXPECT_GT(pressed.g, 100) << pressed;
  // The button is 200 units wide on each side of its centre, so 195 is just inside at full size
  // and turns white once it shrinks by more than 2.5%.
  EXPECT_TRUE(Near(At(frame, {540 + 195, 600}), Color::White())) << "the pressed button shrinks a little";
}

TEST_F(FrameRendering, TurnedImagesAreDrawnTurnedAboutTheirPivot) {
  Backdrop(Color::White());
  Image* bar = AddImage(canvas(), "Needle", {540, 960}, {800, 100}, kRed);
  bar->gameObject().rect().localRotation = 90.0f;
  Image* square = AddImage(canvas(), "Square", {540, 300}, {200, 200}, kBlue);
  // Turned by 45 degrees, the square's corners reach 100 * 1.414, about 141 units, from the
  // centre. 130 straight up is therefore covered, while (90, 90), inside the square before the
  // turn, is now outside.
  square->gameObject().rect().localRotation = 45.0f;
  auto frame = Frame();
  EXPECT_TRUE(Near(At(frame, {540, 960 + 350}), kRed)) << "upright now";
  EXPECT_TRUE(Near(At(frame, {540 + 350, 960}), Color::White()));
  EXPECT_TRUE(Near(At(frame, {540, 300 + 130}), kBlue)) << "a diamond reaches further up than the square did";
  EXPECT_TRUE(Near(At(frame, {540 + 90, 300 + 90}), Color::White())) << "and its corners are cut";
}

TEST_F(FrameRendering, NamedArtIsTintedAndKeepsItsShape) {
  Backdrop(Color::White());
  AddImage(canvas(), "Dot", {300, 960}, {400, 400}, kBlue, "ui/circle");
  Image* icon = AddImage(canvas(), "Icon", {800, 960}, {500, 200}, Color::White(), "currency/coin");
  // Kept square in a box 500 by 200, the coin is 200 wide and spans 700 to 900, so the probe at
  // 600 sees the backdrop; stretched, it would reach 550.
  icon->preserveAspect = true;
  auto frame = Frame();
  EXPECT_TRUE(Near(At(frame, {300, 960}), kBlue));
  EXPECT_TRUE(Near(At(frame, {300 - 190, 960 + 190}), Color::White())) << "outside the circle's corner";
  Rgba coin = At(frame, {800, 960});
  EXPECT_GT(coin.r, 180);
  EXPECT_LT(coin.b, 120) << "gold";
  EXPECT_TRUE(Near(At(frame, {800 - 200, 960}), Color::White())) << "a square coin in a wide box keeps its aspect";
}

TEST_F(FrameRendering, WorldSpritesSitWhereTheCameraSeesThemBehindTheInterface) {
  Backdrop(Color::White());
  GameObject* sprite = scene().CreateObject("Crate");
  sprite->rect().anchoredPosition = {2.0f, 0.0f};
  auto* renderer = sprite->AddComponent<engine::ui::SpriteRenderer>();
  renderer->color = kRed;
  // Half-height 5 world units over 1920 canvas units: 192 canvas units per world unit.
  auto frame = Frame();
  EXPECT_TRUE(Near(At(frame, {540 + 2 * 192, 960}), kRed));
  EXPECT_TRUE(Near(At(frame, {540, 960}), Color::White()));

  AddImage(canvas(), "Panel", {540 + 2 * 192, 960}, {100, 100}, kBlue);
  EXPECT_TRUE(Near(At(Frame(), {540 + 2 * 192, 960}), kBlue)) << "the interface covers the world";
}

TEST_F(FrameRendering, TextsDrawInTheirColourInsideTheirBox) {
  Backdrop(Color::Black());
  auto* text = Node(canvas(), "Label", {540, 960}, {800, 200})->AddComponent<engine::ui::Text>();
  text->text = "COINS 12345";
  text->fontSize = 80;
  text->alignment = engine::ui::TextAlignment::MiddleCenter;
  text->color = Color{1, 1, 0, 1};
  auto frame = Frame(540, 960);
  int inside = 0, outside = 0;
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const std::uint8_t* p = frame.at(x, y);
      if (p[0] < 200 || p[1] < 200 || p[2] > 60) continue;
      // The frame is half the canvas size, so the 800 by 200 box around (540, 960) covers columns
      // 70 to 469 and rows 430 to 529. Blended edge pixels that are too dark are passed over above
      // and count on neither side.
      bool inBox = x >= 70 && x < 470 && y >= 430 && y < 530;
      ++(inBox ? inside : outside);
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_EQ(outside, 0);
}

TEST_F(FrameRendering, ParticlesDrawAtTheirEmitter) {
  Backdrop(Color::Black());
  auto* particles = Node(canvas(), "Sparks", {300, 500}, {10, 10})->AddComponent<engine::ParticleSystem>();
  // No emission and no speed leave just the three particles asked for, resting at the emitter, so
  // the centre can be probed without depending on chance or time.
  particles->emissionRate = 0;
  particles->startSpeed = {0, 0};
  particles->startSize = {200, 200};
  particles->startLifetime = {10, 10};
  particles->startColor = Color{1, 0.5f, 0, 1};
  particles->Emit(3);
  auto frame = Frame();
  Rgba centre = At(frame, {300, 500});
  EXPECT_GT(centre.r, 200) << centre;
  EXPECT_GT(centre.g, 60) << centre;
  EXPECT_TRUE(Near(At(frame, {800, 1500}), Color::Black()));
}

// The window redraws only when something shown changed; the signature must see every such change.
TEST_F(FrameRendering, SignatureChangesExactlyWhenThePictureWould) {
  backends::sdl::ArtBook art(backends::sdl::FontLibrary::Shared());
  SoftwareOutput output(108, 192, art);
  ASSERT_TRUE(output.ok());
  backends::sdl::FrameRenderer& renderer = output.frame();
  Image* image = AddImage(canvas(), "Panel", {540, 960}, {300, 300}, kRed);
  auto* text = Node(canvas(), "Label", {540, 500}, {600, 100})->AddComponent<engine::ui::Text>();
  text->text = "100";

  std::uint64_t first = renderer.Signature(world());
  // Asking twice without a change must give the same value, or an idle window would keep
  // redrawing. The later values are compared with the one just before them, so each change has to
  // show by itself.
  EXPECT_EQ(renderer.Signature(world()), first);
  image->color = kBlue;
  std::uint64_t recoloured = renderer.Signature(world());
  EXPECT_NE(recoloured, first);
  text->text = "101";
  std::uint64_t retexted = renderer.Signature(world());
  EXPECT_NE(retexted, recoloured);
  image->gameObject().SetActive(false);
  EXPECT_NE(renderer.Signature(world()), retexted);
}

}  // namespace
