/*
 * Checks sprite art from its name to its pixels: how a name splits, what is drawn for it, and
 * which files on disk may take the place of the drawing. Some tests bake names through the
 * fixture's ArtBook and compare raw RGBA bytes. Others read the game's sources, its JSON data and
 * the shipped SVG files, so a name or picture added there can change the result here. The last
 * group writes small SVG files to a temporary folder and rasterizes them with SvgArt. Both
 * fixtures capture the log, so that warnings can be counted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/Raster.h"
#include "backends/sdl/SvgArt.h"
#include "engine/core/Log.h"

using backends::sdl::ArtBook;
using backends::sdl::ArtRequest;
using backends::sdl::RgbaImage;

namespace {

// Counts the pixels that show at all. Bytes run R, G, B, A, so the walk starts at index 3 and
// steps by four; an alpha of 1 counts as much as 255.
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
  // A number at the end is the stage only when a kind and an item come before it: "hero/2" keeps
  // "2" as its item. An ending that is no number stays in the item, as in "tv/x", a name without a
  // slash has an empty kind, and the item comes out in lower case.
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
      "map/node_locked", "map/path", "hero", "hero/house/clothes/2/torso", "fx/dot", "fx/spark", "fx/star", "icon/camera",
      "prop/camera/4", "icon/TVIcon", "icon/WatchesIcon", "prop/chair/0", "icon/lock", "icon/speech", "fx/coin"};
  std::vector<RgbaImage> seen;
  for (const std::string& name : names) {
    EXPECT_TRUE(book_.Knows(name)) << name;
    RgbaImage image = book_.Bake(name, ArtRequest{96, 96, 0, 0});
    ASSERT_EQ(image.width, 96) << name;
    // 96 * 96 / 50 is 184 in whole numbers, so about 2% of the box has to show.
    EXPECT_GT(Covered(image), 96 * 96 / 50) << name;
    for (std::size_t k = 0; k < seen.size(); ++k) {
      EXPECT_FALSE(image.pixels == seen[k].pixels) << name << " looks like " << names[k];
    }
    seen.push_back(std::move(image));
  }
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(logs_.entries().empty()) << logs_.entries().front().text;
}

TEST_F(Art, UnknownNamesGetAPlainPanelAndOneWarning) {
  EXPECT_FALSE(book_.Knows("ui/sparkly_thing"));
  // 40 by 40 is 1600 pixels, of which the panel must cover more than 1000. These three bakes and
  // the Knows() call above may add up to just one warning.
  for (int i = 0; i < 3; ++i) EXPECT_GT(Covered(book_.Bake("ui/sparkly_thing", ArtRequest{40, 40, 0, 0})), 1000);
  EXPECT_EQ(logs_.Count("no art for sprite 'ui/sparkly_thing'"), 1);
  EXPECT_FALSE(book_.Knows("icon/nothing_like_this"));
}

TEST_F(Art, ArtIsBakedAtTheAskedSizeWithinLimits) {
  // A side outside 1 to 8192 is pulled to the nearer limit, apart from the other side: {0, 5}
  // gives 1 by 5, and {20000, 2} gives 8192 by 2 with 65536 bytes of pixels.
  for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {300, 20}, {0, 5}, {-3, 40}, {20000, 2}}) {
    RgbaImage image = book_.Bake("ui/button", ArtRequest{w, h, 0, 0});
    EXPECT_EQ(image.width, std::clamp(w, 1, 8192));
    EXPECT_EQ(image.height, std::clamp(h, 1, 8192));
    EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) * image.height * 4);
  }
}

TEST_F(Art, StagesAndOutfitsLookDifferent) {
  ArtRequest q{96, 96, 0, 0};
  EXPECT_FALSE(book_.Bake("prop/camera/0", q).pixels == book_.Bake("prop/camera/3", q).pixels);
  EXPECT_FALSE(book_.Bake("hero/house/clothes/1/torso", q).pixels == book_.Bake("hero/house/clothes/2/torso", q).pixels);
}

TEST_F(Art, PngsInTheOverrideFolderReplaceDrawnArtButOnlyFromInsideIt) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder;
  // remove_all clears what an earlier process with the same id may have left.
  fs::path root = fs::temp_directory_path() / ("torbek-art-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "sprites" / "ui");
  RgbaImage red;
  red.width = red.height = 4;
  red.pixels.assign(64, 0);
  for (std::size_t i = 0; i < red.pixels.size(); i += 4) red.pixels[i] = red.pixels[i + 3] = 255;
  ASSERT_TRUE(backends::sdl::WritePng(root / "sprites" / "ui" / "panel.png", red));
  // This PNG lies one level above the folder the book is given, where both "../secret" and
  // "ui/../../secret" lead.
  ASSERT_TRUE(backends::sdl::WritePng(root / "secret.png", red));

  ArtBook book(backends::sdl::FontLibrary::Shared(), root / "sprites");
  RgbaImage panel = book.Bake("ui/panel", ArtRequest{8, 8, 0, 0});
  EXPECT_EQ(panel.pixels[0], 255);
  EXPECT_EQ(panel.pixels[1], 0);
  for (const char* escape : {"../secret", "ui/../../secret", "/tmp/secret"}) {
    RgbaImage image = book.Bake(escape, ArtRequest{8, 8, 0, 0});
    // The PNG has no green at all, so a nonzero green byte in the middle shows that the pixels
    // came from elsewhere.
    EXPECT_NE(image.at(4, 4)[1], 0) << escape << " was read from outside the folder";
  }
  fs::remove_all(root);
}

namespace fs = std::filesystem;

// The environment variable wins over the path compiled in, so a built test can be pointed at
// another source tree.
fs::path Source() {
  const char* src = std::getenv("TORBEK_SOURCE_DIR");
  return fs::path(src ? src : TORBEK_SOURCE_DIR);
}

// A missing or empty file does not pass as an empty object: parse() throws, and the calling test
// fails.
nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

// Every picture the designer data and the scenes name comes from a file: nothing falls back to a
// plain panel, and no emoji stands in for art. The names are read from the sources themselves.
TEST_F(Art, EveryPictureTheGameNamesIsAFile) {
  std::vector<std::string> names;
  // Group 1 is the name without its quotes. Something must follow the folder, so a bare "icon/" is
  // passed over. The re delimiter is needed because the pattern contains )", which would end a
  // plain raw string.
  static const std::regex quoted(R"re("((icon|currency|bg|prop)/[A-Za-z0-9_/]+|fx/coin)")re");
  for (const char* folder : {"scenes", "game"}) {
    for (const auto& entry : fs::recursive_directory_iterator(Source() / folder)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), quoted); it != std::sregex_iterator(); ++it) {
        names.push_back((*it)[1].str());
      }
    }
  }
  nlohmann::json layout = ReadJson(Source() / "assets" / "data" / "UpgradeLayout.json");
  for (const auto& [place, data] : layout["locations"].items()) {
    for (const auto& [kind, picture] : data["pictures"].items()) {
      for (const auto& stage : picture["stages"]) names.push_back(stage.get<std::string>());
    }
  }
  nlohmann::json icons = ReadJson(Source() / "assets" / "data" / "ObjectIconsSO.json");
  for (const auto& [field, icon] : icons.items()) {
    names.push_back(icon.get<std::string>());
  }
  // Keeps the test from passing because it looked at almost nothing: a renamed JSON key yields
  // null, which loops zero times, and a changed pattern may match no names.
  ASSERT_GT(names.size(), 150u);
  for (const std::string& name : names) EXPECT_FALSE(book_.FileFor(name).empty()) << name;
  EXPECT_TRUE(logs_.entries().empty()) << logs_.entries().front().text;
}

// Counts the opening tags of shapes in an SVG file. The space or slash after the tag name keeps
// <linearGradient from counting as a line. A file that cannot be opened reads as empty text and
// gives 0.
int Shapes(const fs::path& file) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  static const std::regex shape("<(rect|circle|ellipse|line|polyline|polygon|path)[ /]");
  return static_cast<int>(std::distance(std::sregex_iterator(text.begin(), text.end(), shape), std::sregex_iterator()));
}

// A player sees the room grow: each stage of a kind has more to it than the one before, and no two
// stages of a kind look alike.
TEST_F(Art, EachStageIsRicherThanTheOneBefore) {
  nlohmann::json layout = ReadJson(Source() / "assets" / "data" / "UpgradeLayout.json");
  int kinds = 0;
  for (const auto& [place, data] : layout["locations"].items()) {
    for (const auto& [kind, picture] : data["pictures"].items()) {
      ++kinds;
      std::vector<RgbaImage> seen;
      // Starting at 0 makes the first stage prove it has a shape; a missing file also counts 0 and
      // fails the comparison.
      int last = 0;
      for (const auto& stage : picture["stages"]) {
        std::string name = stage.get<std::string>();
        int shapes = Shapes(Source() / "assets" / "art" / (book_.FileFor(name) + ".svg"));
        EXPECT_GT(shapes, last) << name << " has no more shapes than the stage before it";
        last = shapes;
        RgbaImage image = book_.Bake(name, ArtRequest{64, 64, 0, 0});
        // More shapes in the file need not mean a different picture, since an added shape can be
        // hidden behind another, so the pixels are compared too.
        for (const RgbaImage& other : seen) EXPECT_FALSE(image.pixels == other.pixels) << name << " repeats a stage";
        seen.push_back(std::move(image));
      }
      EXPECT_EQ(seen.size(), place == "House" ? 6u : 9u) << kind;
    }
  }
  EXPECT_EQ(kinds, 15);
}

class SvgFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("torbek-svg-" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "prop");
    // A red square on the left half and a blue one on the right: 2:1.
    Write("prop/wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">)"
                           R"(<rect x="0" y="0" width="100" height="100" fill="#ff0000"/>)"
                           R"(<rect x="100" y="0" width="100" height="100" fill="#0000ff"/></svg>)");
    Write("prop/noview.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="10" height="10"/></svg>)");
    // The path climbs out of dir_ into the temporary folder itself, which is why TearDown removes
    // this file separately. The picture is well formed, so a refusal has to come from where it
    // lies.
    Write("../outside.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"><rect width="10" height="10"/></svg>)");
  }
  void TearDown() override {
    fs::remove_all(dir_);
    fs::remove(dir_.parent_path() / "outside.svg");
  }
  // The temporary stream closes at the end of the statement, so the text is written out before a
  // test reads it. An existing file is replaced, and its folder must already exist.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
  fs::path dir_;
  engine::CapturingLogSink logs_;
};

TEST_F(SvgFiles, PicturesFitTheirBoxOrStretchToIt) {
  backends::sdl::SvgArt files(dir_);
  EXPECT_TRUE(files.Has("prop/Wide")) << "names are not case-sensitive";
  EXPECT_FLOAT_EQ(*files.Aspect("prop/wide"), 2.0f);
  RgbaImage fit;
  // A 2:1 picture fitted into 100 by 100 becomes 100 by 50, with 25 clear rows above and below.
  // Row 10 is therefore empty, while row 50 is red up to column 49 and blue from 50 on.
  ASSERT_TRUE(files.Rasterize("prop/wide", 100, 100, false, fit));
  ASSERT_EQ(fit.width, 100);
  ASSERT_EQ(fit.height, 100);
  EXPECT_EQ(fit.at(50, 10)[3], 0) << "above the centred picture stays clear";
  EXPECT_EQ(fit.at(20, 50)[0], 255) << "the left half is red";
  EXPECT_EQ(fit.at(80, 50)[2], 255) << "the right half is blue";
  RgbaImage stretched;
  ASSERT_TRUE(files.Rasterize("prop/wide", 100, 100, true, stretched));
  EXPECT_EQ(stretched.at(20, 5)[3], 255) << "a stretched picture fills the box";
  EXPECT_EQ(stretched.at(20, 5)[0], 255);
}

// The rasterizer reads a gradient's plain numbers as pixels even in the shape's own box, so
// x2="1" paints the whole shape in the last colour; percentages span the shape.
TEST_F(SvgFiles, GradientsShadeTheWholeShapeOnlyWhenWrittenInPercent) {
  struct Case {
    const char* coordinates;
    bool shades;
  };
  // The gradient runs from black at the top to white at the bottom. In percent, row 5 of 100 is
  // about 14 and row 95 about 243, well over 150 apart; with plain numbers the gradient is one
  // pixel long, so both rows are white.
  for (const Case& c : {Case{R"(x1="0%" y1="0%" x2="0%" y2="100%")", true}, Case{R"(x1="0" y1="0" x2="0" y2="1")", false}}) {
    SCOPED_TRACE(c.coordinates);
    Write("prop/shade.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)") +
                                R"(<defs><linearGradient id="g" )" + c.coordinates +
                                R"(><stop offset="0" stop-color="#000000"/><stop offset="1" stop-color="#ffffff"/>)"
                                R"svg(</linearGradient></defs><rect width="100" height="100" fill="url(#g)"/></svg>)svg");
    // Both cases write the same file name, so a new SvgArt makes sure that nothing kept from the
    // first picture serves the second.
    backends::sdl::SvgArt files(dir_);
    RgbaImage out;
    ASSERT_TRUE(files.Rasterize("prop/shade", 20, 100, true, out));
    EXPECT_EQ(out.at(10, 95)[0] - out.at(10, 5)[0] > 150, c.shades) << out.at(10, 5)[0] << " to " << out.at(10, 95)[0];
  }
  // Every gradient of the shipped art is written the way that shades.
  const std::regex plainNumber(R"re(\b(x1|y1|x2|y2|cx|cy|r|fx|fy)="-?[0-9.]+")re");
  const std::regex gradient(R"re(<(linear|radial)Gradient\b[^>]*>)re");
  for (const auto& entry : fs::recursive_directory_iterator(backends::sdl::SvgArt::DefaultFolder())) {
    if (entry.path().extension() != ".svg") continue;
    std::ifstream in(entry.path());
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::sregex_iterator g(text.begin(), text.end(), gradient), end; g != end; ++g) {
      std::string tag = g->str();
      // With userSpaceOnUse, plain numbers are coordinates of the drawing itself, so the rule
      // about percentages does not apply.
      if (tag.find("userSpaceOnUse") != std::string::npos) continue;
      // The digits must run up to the closing quote: y2="1" is reported, y2="100%" is not.
      EXPECT_FALSE(std::regex_search(tag, plainNumber)) << entry.path() << ": " << tag;
    }
  }
}

TEST_F(SvgFiles, MissingUnreadableAndOutsideFilesAreRefused) {
  backends::sdl::SvgArt files(dir_);
  RgbaImage out;
  for (const char* name : {"prop/none", "prop/noview", "../outside", "prop/../../outside", "/etc/passwd", ""}) {
    EXPECT_FALSE(files.Has(name)) << name;
    EXPECT_FALSE(files.Rasterize(name, 10, 10, false, out)) << name;
  }
  // Names are asked for twice, through Has() and Rasterize(), so a count of 1 also means the
  // second request does not repeat the warning, and that missing and outside files do not give
  // this one.
  EXPECT_EQ(logs_.Count("cannot be read"), 1) << "one warning for the file without a viewBox";
  EXPECT_FALSE(files.Rasterize("prop/wide", 0, 10, false, out));
}

}  // namespace
