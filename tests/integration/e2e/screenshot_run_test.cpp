#include <gtest/gtest.h>

#include <set>

#include "backends/sdl/PngFile.h"
#include "services/prefs_sqlite/SqlitePrefStore.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/RunGame.h"

namespace {

using backends::sdl::RgbaImage;
using testing_support::FreshDataDir;
using testing_support::RunGame;

struct Region {
  int x, y, width, height;  // in a 540x960 shot
};

RgbaImage Load(const std::filesystem::path& file) {
  RgbaImage image;
  std::string error;
  EXPECT_TRUE(backends::sdl::ReadPng(file, image, &error)) << file << ": " << error;
  return image;
}

template <class Test>
int CountPixels(const RgbaImage& image, Region r, Test test) {
  int count = 0;
  for (int y = r.y; y < r.y + r.height && y < image.height; ++y) {
    for (int x = r.x; x < r.x + r.width && x < image.width; ++x) {
      const std::uint8_t* p = image.at(x, y);
      if (test(p[0], p[1], p[2])) ++count;
    }
  }
  return count;
}

int Distinct(const RgbaImage& image, Region r) {
  std::set<std::uint32_t> colours;
  CountPixels(image, r, [&](int red, int green, int blue) {
    colours.insert(static_cast<std::uint32_t>(red << 16 | green << 8 | blue));
    return true;
  });
  return static_cast<int>(colours.size());
}

bool Whiteish(int r, int g, int b) { return r > 200 && g > 200 && b > 200; }
bool Green(int r, int g, int b) { return g > 150 && g > r + 50 && g > b + 50; }

// The player's first minute as pictures: the privacy popup, the location, a tap on the play area.
TEST(ScreenshotRun, EachStageDrawsWhatThePlayerShouldSee) {
  auto dir = FreshDataDir("shots");
  std::filesystem::create_directories(dir);
  {
    // The counters and the tap are what this looks at; the tutorial's greeting has its own shots.
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    testing_support::WriteFinishedTutorial(*opened.store);
  }
  auto shot = [&](const char* name) { return (dir / name).string(); };
  auto run = RunGame(dir,
                     "run 1\nscreenshot " + shot("boot.png") + "\nclick AcceptButton\nrun 6\nscreenshot " +
                         shot("house.png") + "\ntap 0.5 0.55\nrun 0.2\nscreenshot " + shot("tapped.png") + "\n",
                     {"--culture", "en-US"});
  ASSERT_EQ(run.exitCode, 0) << run.rawOutput << run.errors;

  const Region acceptButton{150, 600, 240, 60};
  const Region coinCounter{60, 25, 120, 40};
  RgbaImage boot = Load(dir / "boot.png");
  RgbaImage house = Load(dir / "house.png");
  RgbaImage tapped = Load(dir / "tapped.png");
  ASSERT_EQ(boot.width, 540);
  ASSERT_EQ(boot.height, 960);

  EXPECT_GT(Distinct(boot, {0, 0, 540, 960}), 50) << "the boot scene is not blank";
  EXPECT_GT(CountPixels(boot, acceptButton, Green), 2000) << "the accept button shows";
  EXPECT_LT(CountPixels(house, acceptButton, Green), 200) << "the privacy popup is gone after accepting";
  EXPECT_GT(Distinct(house, {0, 0, 540, 960}), 50) << "the location is not blank";
  EXPECT_GT(CountPixels(house, coinCounter, Whiteish), 50) << "the coin counter shows its amount";
  EXPECT_NE(house.pixels, tapped.pixels) << "a tap changes what is on screen";
}

bool Purple(int r, int g, int b) { return b > 200 && r > g + 30 && b > r + 30; }

// With --size a headless run lays out for that screen and shoots at its size: on a 9:20 phone the
// counters stay at the top edge and the upgrade bar at the bottom one.
TEST(ScreenshotRun, ATallScreenKeepsTheHudAtTheTopAndTheBarAtTheBottom) {
  auto dir = FreshDataDir("tall");
  {
    // The whole HUD, as a player who has met every part of it sees it.
    auto opened = prefs_sqlite::SqlitePrefStore::Open(dir);
    ASSERT_NE(opened.store, nullptr) << opened.message;
    testing_support::WriteFinishedTutorial(*opened.store);
  }
  std::filesystem::create_directories(dir);
  auto run = RunGame(dir, "run 1\nclick AcceptButton\nrun 6\nscreenshot " + (dir / "tall.png").string() + "\n",
                     {"--culture", "en-US", "--size", "540x1200"});
  ASSERT_EQ(run.exitCode, 0) << run.rawOutput << run.errors;
  RgbaImage tall = Load(dir / "tall.png");
  ASSERT_EQ(tall.width, 540);
  ASSERT_EQ(tall.height, 1200);
  EXPECT_GT(CountPixels(tall, {60, 25, 120, 40}, Whiteish), 50) << "the coin counter shows at the top";
  EXPECT_GT(CountPixels(tall, {20, 1030, 500, 70}, Purple), 5000) << "the upgrade bar stands on the bottom edge";
}

}  // namespace
