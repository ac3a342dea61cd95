#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/Palette.h"
#include "backends/sdl/Raster.h"
#include "engine/core/Log.h"

using backends::sdl::ArtBook;
using backends::sdl::ArtRequest;
using backends::sdl::RgbaImage;

namespace {

int Covered(const RgbaImage& image) {
  int n = 0;
  for (std::size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] > 0;
  return n;
}

class Art : public ::testing::Test {
 protected:
  ArtBook book_{backends::sdl::FontLibrary::Shared()};
  engine::CapturingLogSink logs_;
};

TEST_F(Art, NamesSplitIntoKindItemAndStage) {
  struct Case {
    const char* name;
    const char* kind;
    const char* item;
    int stage;
  };
  for (const Case& c : {Case{"ui/Panel", "ui", "panel", 0}, Case{"prop/camera/3", "prop", "camera", 3},
                        Case{"hero/2", "hero", "2", 0}, Case{"bg/Minecraft", "bg", "minecraft", 0},
                        Case{"icon/CameraIcon", "icon", "cameraicon", 0}, Case{"plain", "", "plain", 0},
                        Case{"prop/tv/x", "prop", "tv/x", 0}}) {
    auto n = backends::sdl::ParseArtName(c.name);
    EXPECT_EQ(n.kind, c.kind) << c.name;
    EXPECT_EQ(n.item, c.item) << c.name;
    EXPECT_EQ(n.stage, c.stage) << c.name;
  }
}

// Every documented name is drawn for real: no warning, something visible, and no two alike.
TEST_F(Art, EveryCatalogueNameHasItsOwnArt) {
  const std::vector<std::string> names{
      "ui/panel", "ui/panel_dark", "ui/card", "ui/popup", "ui/frame", "ui/tab", "ui/button", "ui/button_green",
      "ui/button_blue", "ui/button_orange", "ui/button_red", "ui/button_purple", "ui/button_yellow",
      "ui/button_gray", "ui/bar_back", "ui/bar_fill", "ui/circle", "ui/ring", "ui/glow", "ui/rays", "ui/shadow",
      "ui/badge", "ui/arrow", "ui/check", "ui/cross", "ui/plus", "ui/star", "currency/coin", "currency/gem",
      "currency/energy", "bg/House", "bg/Forest", "bg/Gym", "bg/Minecraft", "bg/Boot", "bg/Map", "map/node",
      "map/node_locked", "map/path", "hero", "hero/3", "fx/dot", "fx/spark", "fx/star", "icon/camera",
      "prop/camera/4", "icon/MinecraftPig", "icon/TVIcon", "prop/chair", "emoji/🚀", "🎸"};
  std::vector<RgbaImage> seen;
  for (const std::string& name : names) {
    EXPECT_TRUE(book_.Knows(name)) << name;
    RgbaImage image = book_.Bake(name, ArtRequest{96, 96, 0, 0});
    ASSERT_EQ(image.width, 96) << name;
    EXPECT_GT(Covered(image), 96 * 96 / 50) << name;
    for (std::size_t k = 0; k < seen.size(); ++k) {
      EXPECT_FALSE(image.pixels == seen[k].pixels) << name << " looks like " << names[k];
    }
    seen.push_back(std::move(image));
  }
  EXPECT_TRUE(logs_.entries().empty()) << logs_.entries().front().text;
}

TEST_F(Art, UnknownNamesGetAPlainPanelAndOneWarning) {
  EXPECT_FALSE(book_.Knows("ui/sparkly_thing"));
  for (int i = 0; i < 3; ++i) EXPECT_GT(Covered(book_.Bake("ui/sparkly_thing", ArtRequest{40, 40, 0, 0})), 1000);
  EXPECT_EQ(logs_.Count("no art for sprite 'ui/sparkly_thing'"), 1);
  EXPECT_FALSE(book_.Knows("icon/nothing_like_this"));
}

TEST_F(Art, ArtIsBakedAtTheAskedSizeWithinLimits) {
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {300, 20}, {0, 5}, {-3, 40}, {20000, 2}}) {
    RgbaImage image = book_.Bake("ui/button", ArtRequest{w, h, 0, 0});
    EXPECT_EQ(image.width, std::clamp(w, 1, 8192));
    EXPECT_EQ(image.height, std::clamp(h, 1, 8192));
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 4);
  }
}

TEST_F(Art, StagesAndOutfitsLookDifferent) {
  ArtRequest q{96, 96, 0, 0};
  EXPECT_FALSE(book_.Bake("prop/camera", q).pixels == book_.Bake("prop/camera/3", q).pixels);
  EXPECT_FALSE(book_.Bake("hero/1", q).pixels == book_.Bake("hero/2", q).pixels);
}

TEST_F(Art, PngsInTheOverrideFolderReplaceDrawnArtButOnlyFromInsideIt) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("torbek-art-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "sprites" / "ui");
  RgbaImage red;
  red.width = red.height = 4;
  red.pixels.assign(64, 0);
  for (std::size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
  ASSERT_TRUE(backends::sdl::WritePng(root / "sprites" / "ui" / "panel.png", red));
  ASSERT_TRUE(backends::sdl::WritePng(root / "secret.png", red));

  ArtBook book(backends::sdl::FontLibrary::Shared(), root / "sprites");
  RgbaImage panel = book.Bake("ui/panel", ArtRequest{8, 8, 0, 0});
  EXPECT_EQ(panel.pixels[0], 255);
  EXPECT_EQ(panel.pixels[1], 0);
  for (const char* escape : {"../secret", "ui/../../secret", "/tmp/secret"}) {
    RgbaImage image = book.Bake(escape, ArtRequest{8, 8, 0, 0});
    EXPECT_NE(image.at(4, 4)[1], 0) << escape << " was read from outside the folder";
  }
  fs::remove_all(root);
}

TEST_F(Art, EveryPlaceHasItsOwnPalette) {
  std::vector<std::string> places{"House", "Forest", "Gym", "Minecraft", "Map", "Boot"};
  for (std::size_t i = 0; i < places.size(); ++i) {
    for (std::size_t j = i + 1; j < places.size(); ++j) {
      EXPECT_FALSE(backends::sdl::PaletteFor(places[i]).skyTop == backends::sdl::PaletteFor(places[j]).skyTop)
          << places[i] << " and " << places[j];
    }
  }
  EXPECT_TRUE(backends::sdl::PaletteFor("forest").skyTop == backends::sdl::PaletteFor("Forest").skyTop);
}

}  // namespace
