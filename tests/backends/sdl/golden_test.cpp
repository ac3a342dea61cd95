/*
 * Draws single widgets through the real frame renderer and compares a crop around each with a
 * stored PNG. Each test builds its widget on the canvas, then calls Check with a centre and a size
 * in canvas units; Check renders, crops, and either stores the picture or measures how far it
 * strays. The widgets must be complete before Check runs, since it renders at once.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "backends/sdl/Fonts.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "tests/backends/sdl/RenderFixture.h"

using backends::sdl::RgbaImage;
using engine::Color;
using engine::GameObject;

namespace {

namespace fs = std::filesystem;

// The environment variable wins over the macro of the same name compiled in, so a built binary can
// be pointed at another source tree.
fs::path GoldenDir() {
  const char* src = std::getenv("TORBEK_SOURCE_DIR");
  return fs::path(src ? src : TORBEK_SOURCE_DIR) / "tests" / "backends" / "sdl" / "golden";
}

// Copies row by row, four bytes a pixel. Nothing is clamped, so the rectangle must lie wholly
// inside the image.
RgbaImage Crop(const RgbaImage& image, int x, int y, int w, int h) {
  RgbaImage out;
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<std::size_t>(w) * h * 4);
  for (int row = 0; row < h; ++row) std::copy(image.at(x, y + row), image.at(x, y + row) + w * 4, out.at(0, row));
  return out;
}

// A widget alone on a plain backdrop, cut out of a 540 x 960 frame, against its stored picture. Font
// rasterisers differ a little between versions, hence the tolerance. TORBEK_UPDATE_GOLDEN=1 rewrites.
class Golden : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    if (!backends::sdl::FontLibrary::Shared().hasText()) GTEST_SKIP() << "DejaVu is not installed";
    scene().CreateObject("Camera")->AddComponent<engine::ui::Camera>()->backgroundColor = Color{0.16f, 0.18f, 0.3f, 1};
  }

  // Canvas units are halved to reach pixels, and y is flipped because canvas y grows upward. For
  // BarFill, centre (540, 960) and size (840, 120) give a 420 x 60 crop at x = 270 - 210 = 60 and
  // y = 960 - 480 - 30 = 450.
  void Check(const std::string& name, engine::Vec2 centre, engine::Vec2 size) {
    RgbaImage frame = Frame(540, 960);
    int w = static_cast<int>(size.x / 2), h = static_cast<int>(size.y / 2);
    int x = static_cast<int>(centre.x / 2) - w / 2, y = 960 - static_cast<int>(centre.y / 2) - h / 2;
    RgbaImage got = Crop(frame, x, y, w, h);
    fs::path file = GoldenDir() / (name + ".png");
    const char* update = std::getenv("TORBEK_UPDATE_GOLDEN");
    if ((update && std::string(update) == "1") || !fs::exists(file)) {
      fs::create_directories(GoldenDir());
      ASSERT_TRUE(backends::sdl::WritePng(file, got));
      // With the variable unset, a first picture fails the test, so nobody takes an unseen image
      // for a passing comparison.
      if (!update) FAIL() << "wrote the missing golden " << file << "; look at it and run again";
      return;
    }
    RgbaImage want;
    std::string error;
    ASSERT_TRUE(backends::sdl::ReadPng(file, want, &error)) << error;
    // The loop below indexes both pictures by the size of the new one, so equal dimensions must be
    // settled first.
    ASSERT_EQ(want.width, got.width);
    ASSERT_EQ(want.height, got.height);
    long total = 0;
    int off = 0;
    for (std::size_t i = 0; i < got.pixels.size(); ++i) {
      int d = std::abs(got.pixels[i] - want.pixels[i]);
      total += d;
      off += d > 40;
    }
    double mean = static_cast<double>(total) / static_cast<double>(got.pixels.size());
    fs::path actual = fs::temp_directory_path() / (name + ".actual.png");
    // Written before the checks, so the path in a failure message already holds this frame.
    backends::sdl::WritePng(actual, got);
    EXPECT_LT(mean, 3.0) << name << " differs from its golden; this frame is in " << actual;
    // The mean catches a broad shift, this limit a small but strong one. The 420 x 60 bar has
    // 100800 channel bytes, so fewer than 1008 may be off by more than 40.
    EXPECT_LT(off, static_cast<int>(got.pixels.size() / 100)) << name << "; this frame is in " << actual;
  }
};

// The crop is 20 units larger than the back bar on every side, so a bar drawn too big shows up as
// well.
TEST_F(Golden, BarFill) {
  AddImage(canvas(), "Back", {540, 960}, {800, 80}, Color::White(), "ui/bar_back");
  auto* fill = AddImage(canvas(), "Fill", {540, 960}, {780, 64}, Color{0.3f, 0.85f, 0.35f, 1}, "ui/bar_fill");
  fill->type = engine::ui::ImageType::Filled;
  fill->fillAmount = 0.6f;
  Check("bar_fill", {540, 960}, {840, 120});
}

TEST_F(Golden, OutlinedText) {
  auto* text = Node(canvas(), "Label", {540, 960}, {800, 160})->AddComponent<engine::ui::Text>();
  text->text = "Level 12 🎁";
  text->font = "MainFont Outline";
  text->fontSize = 90;
  text->alignment = engine::ui::TextAlignment::MiddleCenter;
  text->color = Color{1, 0.85f, 0.2f, 1};
  Check("outlined_text", {540, 960}, {840, 200});
}

TEST_F(Golden, DisabledButton) {
  auto* image = AddImage(canvas(), "Buy", {540, 960}, {480, 180}, Color::White(), "ui/button_green");
  // The button sits on the same object as the image, and its label on a child.
  image->gameObject().AddComponent<engine::ui::Button>()->interactable = false;
  auto* label = Node(&image->gameObject(), "Label", {240, 95}, {440, 150})->AddComponent<engine::ui::Text>();
  label->text = "Buy 💎 50";
  label->fontSize = 64;
  label->font = "Outline";
  label->alignment = engine::ui::TextAlignment::MiddleCenter;
  Check("disabled_button", {540, 960}, {520, 220});
}

}  // namespace
