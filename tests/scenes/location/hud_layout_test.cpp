#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/TextMetrics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/culture/LocalTime.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "tests/common/WorldFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

// Phone screens from the reference 9:16 to the tallest common one, 9:20.
struct Screen {
  const char* name;
  Vec2 pixels;
};
const Screen kPhones[] = {{"9:16", {540, 960}}, {"9:20", {540, 1200}}, {"9:20 narrow", {432, 960}}};

// The elements of a location's HUD, and the popups' strip along the bottom. Each counts with all it
// draws, but a column of offers only with its own rectangle, which its layout keeps them in.
struct Element {
  const char* path;
  bool withContents = true;
};
const Element kElements[] = {
    {"Canvas/Hud/Counters/Coins"},     {"Canvas/Hud/PassiveIncome"},     {"Canvas/Hud/Counters/HardValue"},
    {"Canvas/Hud/EnergyBar"},          {"Canvas/Hud/SubscribersBar"},    {"Canvas/Hud/SaveWarning"},
    {"Canvas/Hud/SettingsButton"},     {"Canvas/Hud/ShopButton"},        {"Canvas/Hud/FreeCurrencyButton"},
    {"Canvas/Hud/Boosters", false},    {"Canvas/Hud/YoutubeButton"},     {"Canvas/Hud/QuestButton"},
    {"Canvas/Hud/ImprovementsButton"}, {"Canvas/Hud/LevelMapButton"},    {"Canvas/Popups/UpgradeMessage"},
    {"Canvas/Popups/UpgradeButtons"},
};
// The two rows at the top, which must leave the room's art readable.
const char* const kRows[] = {"Canvas/Hud/Counters/Coins", "Canvas/Hud/PassiveIncome", "Canvas/Hud/Counters/HardValue",
                             "Canvas/Hud/EnergyBar", "Canvas/Hud/SubscribersBar"};
// The ad banner's strip, drawn above everything by the ad network.
constexpr float kAdBannerHeight = 160.0f;

Rect Union(Rect a, Rect b) {
  float left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
  float right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
  return {left, bottom, right - left, top - bottom};
}

bool Overlap(const Rect& a, const Rect& b) {
  constexpr float kTouching = 0.5f;
  float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > kTouching && h > kTouching;
}

std::string Show(const Rect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
         std::to_string(r.height) + "]";
}

class HudLayoutTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    backends::sdl::InstallFontMetrics();
    engine::services().clock().Freeze(engine::FromLocalDateTime(engine::MakeLocalDateTime(2024, 5, 1, 10)));
    scenes::RegisterGameScenes(world());
  }
  void TearDown() override {
    engine::ui::SetFontMetrics(nullptr);
    WorldFixture::TearDown();
  }
  void Enter(Vec2 screen, int scene = scenes::kHouse) {
    engine::input().SetScreenSize(screen);
    world().LoadSceneNow(scene);
    Frames(60);
  }
  // The element's own rectangle and those of every picture and text below it, hidden ones included:
  // what it shows at one time or another.
  Rect Drawn(const std::string& path) {
    engine::GameObject* object = world().Find(path);
    EXPECT_TRUE(object) << path;
    if (!object) return {};
    Rect all = engine::ui::ResolveRect(*object)->rect;
    for (engine::ui::Graphic* graphic : object->GetComponentsInChildren<engine::ui::Graphic>(true)) {
      all = Union(all, engine::ui::ResolveRect(graphic->gameObject())->rect);
    }
    return all;
  }
  // A rectangle of the House's art, in pixels of its 540 x 960 middle (the part a 9:16 screen shows).
  static Rect HouseArt(float left, float top, float right, float bottom) {
    engine::ui::Camera* camera = engine::ui::Camera::main();
    auto canvas = [camera](float px, float py) {
      Vec2 world{(px / 540.0f - 0.5f) * 5.625f, (0.5f - py / 960.0f) * 10.0f};
      return engine::ui::Canvas::ScreenToCanvas(camera->WorldToScreenPoint(world));
    };
    Vec2 a = canvas(left, bottom), b = canvas(right, top);
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }
};

// No element of the HUD covers another, the stage banner and the upgrade bar included, and none
// leaves the screen, on every phone shape.
TEST_F(HudLayoutTest, NoHudElementCoversAnotherOnAnyPhone) {
  for (const Screen& phone : kPhones) {
    SCOPED_TRACE(phone.name);
    ResetWorld();
    scenes::RegisterGameScenes(world());
    Enter(phone.pixels);
    Rect root = engine::ui::Canvas::rootRect();
    std::vector<std::pair<std::string, Rect>> drawn;
    for (const Element& element : kElements) {
      Rect own = engine::ui::ResolveRect(*world().Find(element.path))->rect;
      drawn.emplace_back(element.path, element.withContents ? Drawn(element.path) : own);
      EXPECT_TRUE(own.x >= 0 && own.y >= 0 && own.x + own.width <= root.width && own.y + own.height <= root.height)
          << element.path << " " << Show(own) << " leaves the screen " << Show(root);
    }
    drawn.emplace_back("the ad banner", Rect{0, 0, root.width, kAdBannerHeight});
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        EXPECT_FALSE(Overlap(drawn[i].second, drawn[j].second))
            << drawn[i].first << " " << Show(drawn[i].second) << " covers " << drawn[j].first << " "
            << Show(drawn[j].second);
      }
    }
  }
}

// Every panel that opens over the House ends above the upgrade bar, so the bar's buttons are never
// cut in half under a panel (the shop's sheet is the one panel that takes the whole screen).
TEST_F(HudLayoutTest, EveryPanelEndsAboveTheUpgradeBar) {
  const char* const panels[] = {"Canvas/Popups/SettingPopup/Panel",     "Canvas/Popups/AFKIncomePopup/Panel",
                                "Canvas/Popups/SubscribersPopup/Panel", "Canvas/Popups/ImprovementsPopup/Panel",
                                "Canvas/Popups/QuestPopup/Panel",       "Canvas/Popups/YoutubePopup/Panel",
                                "Canvas/Popups/RewardPopup/Panel",      "Canvas/Popups/BoosterPopup/Panel"};
  for (const Screen& phone : kPhones) {
    SCOPED_TRACE(phone.name);
    ResetWorld();
    scenes::RegisterGameScenes(world());
    Enter(phone.pixels);
    Rect bar = engine::ui::ResolveRect(*world().Find("Canvas/Popups/UpgradeButtons"))->rect;
    for (const char* path : panels) {
      engine::GameObject* panel = world().Find(path);
      ASSERT_NE(panel, nullptr) << path;
      Rect r = engine::ui::ResolveRect(*panel)->rect;
      EXPECT_FALSE(Overlap(r, bar)) << path << " " << Show(r) << " covers the upgrade bar " << Show(bar);
    }
  }
}

// The counters and bars stand above the House's window and video screen, so the art stays readable.
TEST_F(HudLayoutTest, TheHudRowsLeaveTheHousesWindowAndScreenFree) {
  for (const Screen& phone : kPhones) {
    SCOPED_TRACE(phone.name);
    ResetWorld();
    scenes::RegisterGameScenes(world());
    Enter(phone.pixels);
    const Rect window = HouseArt(6, 90, 250, 360);
    const Rect screen = HouseArt(322, 132, 488, 242);
    for (const char* row : kRows) {
      Rect r = Drawn(row);
      EXPECT_FALSE(Overlap(r, window)) << row << " " << Show(r) << " is over the window " << Show(window);
      EXPECT_FALSE(Overlap(r, screen)) << row << " " << Show(r) << " is over the video screen " << Show(screen);
    }
  }
}

bool IsColour(const backends::sdl::RgbaImage& image, int x, int y, engine::Color c) {
  const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
  auto near = [](std::uint8_t v, float want) { return std::abs(v - want * 255.0f) < 3.0f; };
  return near(p[0], c.r) && near(p[1], c.g) && near(p[2], c.b);
}

// The picture reaches every edge of a phone screen, in the House and on the level map: neither bars
// nor the bare camera background show around it; a screen wider than the reference does get bars at
// its sides.
TEST_F(HudLayoutTest, TheHouseAndTheMapFillATallPhoneToItsEdges) {
  struct Case {
    Screen screen;
    int scene;
    bool sideBars;
  };
  const Case cases[] = {{kPhones[0], scenes::kHouse, false},     {kPhones[1], scenes::kHouse, false},
                        {kPhones[2], scenes::kHouse, false},     {{"4:5", {768, 960}}, scenes::kHouse, true},
                        {kPhones[0], scenes::kLevelMap, false},  {kPhones[1], scenes::kLevelMap, false},
                        {kPhones[2], scenes::kLevelMap, false}};
  const engine::Color bars = backends::sdl::FrameRenderer::kLetterbox;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.screen.name) + " in scene " + std::to_string(c.scene));
    ResetWorld();
    scenes::RegisterGameScenes(world());
    Enter(c.screen.pixels, c.scene);
    engine::ui::Camera* camera = engine::ui::Camera::main();
    const engine::Color background = camera ? camera->backgroundColor : backends::sdl::FrameRenderer::kNoCamera;
    backends::sdl::RgbaImage image;
    int w = static_cast<int>(c.screen.pixels.x), h = static_cast<int>(c.screen.pixels.y);
    ASSERT_TRUE(backends::sdl::RenderFrame(world(), w, h, image).ok);
    if (c.sideBars) {
      EXPECT_TRUE(IsColour(image, 0, h / 2, bars));
      EXPECT_TRUE(IsColour(image, w - 1, h / 2, bars));
      continue;
    }
    int bare = 0;
    auto check = [&](int x, int y) {
      if (IsColour(image, x, y, bars) || IsColour(image, x, y, background)) ++bare;
    };
    for (int x = 0; x < w; ++x) check(x, 0), check(x, h - 1);
    for (int y = 0; y < h; ++y) check(0, y), check(w - 1, y);
    EXPECT_EQ(bare, 0) << "edge pixels with nothing drawn on them";
  }
}

}  // namespace
