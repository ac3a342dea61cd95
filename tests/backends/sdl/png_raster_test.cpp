/*
 * Tests the PNG reader and writer and the software drawing routines on small pictures held in
 * memory. The file tests work in a directory of their own that lives for one test. The shape tests
 * start from a clear picture, draw or filter it, and read single pixels back as four bytes in the
 * order red, green, blue, alpha.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/sdl/PngFile.h"
#include "backends/sdl/Raster.h"

using backends::sdl::Paint;
using backends::sdl::Raster;
using backends::sdl::RgbaImage;
using engine::Color;

namespace {

namespace fs = std::filesystem;

// Every byte is zero, so alpha is zero too and whatever a test finds visible was drawn by it. The
// cast comes first so the product is computed in size_t.
RgbaImage Blank(int w, int h) {
  RgbaImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(static_cast<std::size_t>(w) * h * 4, 0);
  return image;
}

// The process id in the directory name keeps test processes that run side by side from deleting
// each other's files.
class Png : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("torbek-png-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(Png, WhatIsWrittenReadsBackExactly) {
  RgbaImage image = Blank(37, 11);
  // Gives neighbouring bytes different values and wraps at 256: i = 40 gives 280 + 8 = 288, stored
  // as 32. Alpha varies as well, so a writer that dropped it or multiplied colours by it would
  // fail.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
  ASSERT_TRUE(backends::sdl::WritePng(dir_ / "a.png", image));
  RgbaImage back;
  std::string error;
  ASSERT_TRUE(backends::sdl::ReadPng(dir_ / "a.png", back, &error)) << error;
  EXPECT_EQ(back.width, 37);
  EXPECT_EQ(back.height, 11);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST_F(Png, DamagedFilesAreRefusedWithAReason) {
  RgbaImage image = Blank(64, 64);
  ASSERT_TRUE(backends::sdl::WritePng(dir_ / "good.png", image));
  std::ifstream in(dir_ / "good.png", std::ios::binary);
  std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Overwrites bytes in place and keeps the length, so a case differs from the good file just
  // where it was patched.
  auto patched = [&](std::size_t at, std::string bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // A PNG has 8 signature bytes, then a chunk length and type of 4 bytes each, so a cut at 20
  // keeps the width and loses the height. The closing chunk takes 12 bytes, so cutting 30 also
  // bites into the one before. The header chunk ends at 33 and the next chunk's data starts at 41,
  // which puts offset 45 inside it. The lengths 8 and 4 are spelled out because the strings
  // contain zero bytes.
  const std::vector<Case> cases{
      {"empty", ""},
      {"not a png", "GIF89a and so on"},
      {"cut in the header", good.substr(0, 20)},
      {"cut in the data", good.substr(0, good.size() - 30)},
      // Width and height sit at bytes 16..23; 16384 x 16384 from a few bytes of data.
      {"promises far more than it holds", patched(16, std::string("\x00\x00\x40\x00\x00\x00\x40\x00", 8))},
      {"wider than allowed", patched(16, std::string("\x00\x01\x00\x00", 4))},
      {"scrambled data", patched(45, std::string(12, '\x55'))},
  };
  for (const Case& c : cases) {
    fs::path file = dir_ / "bad.png";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(file, std::ios::binary) << c.bytes;
    RgbaImage out;
    std::string error;
    EXPECT_FALSE(backends::sdl::ReadPng(file, out, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  RgbaImage out;
  std::string error;
  EXPECT_FALSE(backends::sdl::ReadPng(dir_ / "missing.png", out, &error));
  EXPECT_FALSE(backends::sdl::WritePng(dir_ / "no" / "such" / "dir.png", image, &error));
  EXPECT_FALSE(backends::sdl::WritePng(dir_ / "x.png", RgbaImage{}, &error)) << "an empty picture";
}

TEST(RasterShapes, RoundedCornersStayClearAndEdgesAreSmooth) {
  RgbaImage image = Blank(100, 60);
  Raster(image).FillRoundedRect(0, 0, 100, 60, 20, Paint::Solid(Color{1, 0, 0, 1}));
  EXPECT_EQ(image.at(0, 0)[3], 0) << "the corner is cut";
  EXPECT_EQ(image.at(50, 30)[3], 255);
  EXPECT_EQ(image.at(50, 0)[3], 255) << "the straight edge reaches the border";
  int partial = 0;
  for (int y = 0; y < 20; ++y) {
    // Counts edge pixels in the 20 x 20 square around one corner; a hard-edged fill would have
    // none.
    for (int x = 0; x < 20; ++x) partial += image.at(x, y)[3] > 0 && image.at(x, y)[3] < 255;
  }
  EXPECT_GT(partial, 15) << "anti-aliased along the curve";
}

// 101 rows give the gradient an exact middle row: the centre of row 50 is 50.5 / 101, half way, or
// about 128.
TEST(RasterShapes, GradientsRunFromTheirFirstToTheirLastColour) {
  RgbaImage image = Blank(10, 101);
  Raster(image).FillRect(0, 0, 10, 101, Paint::Vertical(Color::Black(), Color::White(), 0, 101));
  EXPECT_LT(image.at(5, 0)[0], 5);
  EXPECT_NEAR(image.at(5, 50)[0], 128, 4);
  EXPECT_GT(image.at(5, 100)[0], 250);
}

// Transparent pixels must not bleed their (meaningless) colour into their neighbours when resized.
TEST(RasterShapes, ResamplingKeepsColourOutOfTransparentPixels) {
  RgbaImage image = Blank(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 2; ++x) {
      std::uint8_t* p = image.at(x, y);
      p[0] = 255, p[3] = 255;  // opaque red on the left, clear "blue" on the right
    }
    for (int x = 2; x < 4; ++x) image.at(x, y)[2] = 255;
  }
  // Shrinking, enlarging and folding everything into one pixel. A plain average for 1 x 1 would
  // give a blue of about 127; weighting by alpha leaves the clear half out.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{2, 2}, {9, 9}, {1, 1}}) {
    RgbaImage out = backends::sdl::Resample(image, w, h);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = out.at(x, y);
        // The colour of a fully clear pixel is never seen, so it is not checked.
        if (p[3] > 0) {
          EXPECT_LT(p[2], 10) << w << "x" << h << " at " << x << "," << y;
        }
      }
    }
  }
}

// Asks for equal channels, not for a certain grey, so the weighting of the colours may change
// freely.
TEST(RasterShapes, DisabledLookIsGreyAndKeepsAlpha) {
  RgbaImage image = Blank(1, 1);
  std::uint8_t* p = image.at(0, 0);
  p[0] = 40, p[1] = 200, p[2] = 60, p[3] = 128;
  backends::sdl::Desaturate(image);
  EXPECT_EQ(p[0], p[1]);
  EXPECT_EQ(p[1], p[2]);
  EXPECT_EQ(p[3], 128);
}

}  // namespace
