/*
 * Puts the hero into a location, changes his outfit and compares rendered pictures pixel by pixel,
 * or reads his transform to judge how he moves. Tests either call Build, which makes just his
 * layer and fills hero_ and doll_, or boot the whole game and look him up. An outfit change takes
 * two steps in this order: OnUpgradeComplete reports the kind that advanced, then ChangeSkin
 * dresses him. Time has to run after that before a still picture is taken, or the effect of the
 * change would be in it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Services.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlImage.h"
#include "backends/sdl/TextMetrics.h"
#include "backends/sdl/hero/DollStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/audio/settings/Toggle.h"
#include "game/hero/Torbek.h"
#include "game/upgrades/HeroMotion.h"
#include "game/upgrades/UpgradeController.h"
#include "scenes/SceneIndex.h"
#include "scenes/SceneList.h"
#include "scenes/location/Layers.h"
#include "services/skeleton/SkeletonAnimation.h"
#include "game/sdk/SdkStartup.h"
#include "tests/backends/sdl/SoftwareOutput.h"
#include "tests/common/FinishedTutorial.h"
#include "tests/common/WorldFixture.h"

namespace {

using backends::sdl::RgbaImage;
using scenes::LocationId;

class HeroLayer : public testing_support::WorldFixture {
 protected:
  // The part of a location scene the hero's layer builds into: the world with its camera and room.
  kestrune::Torbek* Build(LocationId location) {
    {
      // The inner block ends the construction before the hero is looked up, so the camera, the
      // room and his layer are all built as one piece.
      engine::World::Construction building(world());
      scenes::LocationContext context;
      context.scene = &scene();
      context.location = location;
      context.world = scene().CreateObject("World");
      context.camera = context.world->AddChild("MainCamera")->AddComponent<engine::ui::Camera>();
      auto* room = context.world->AddChild("Room")->AddComponent<engine::ui::SpriteRenderer>();
      room->sprite = "bg/House";
      // 5.625 is the width of a 9:16 view 10 units high (10 * 9 / 16), and 13.125 is 3.125 more
      // than that height.
      room->size = {5.625f, 13.125f};  // the room art runs on above and below the view
      room->sortingOrder = -100;
      // Must exist before AddHeroLayer runs, because the hero is hung under this object.
      context.world->AddChild("HeroPlace");
      scenes::AddHeroLayer(context);
    }
    hero_ = world().FindObjectOfType<kestrune::Torbek>();
    doll_ = world().FindObjectOfType<skeleton::SkeletonAnimation>();
    return hero_;
  }
  // Both pictures in the setup pose, so only the outfit can differ.
  RgbaImage Still() {
    // With the tracks cleared, an update of zero length poses the doll again without letting time
    // pass. Two stills of one outfit therefore match exactly, which the outfit test checks with a
    // difference of 0.
    doll_->state().ClearTracks();
    doll_->Update(0.0f);
    return Shot();
  }
  // Draws at 270 x 480, that is 129,600 pixels. The limits given to Differing are plain pixel
  // counts at this size (800 is about 0.6 %), so they have to be adjusted if the size changes.
  RgbaImage Shot() {
    RgbaImage image;
    auto result = backends::sdl::RenderFrame(world(), 270, 480, image);
    EXPECT_TRUE(result.ok) << result.error;
    return image;
  }
  static void Save(const RgbaImage& image, const char* name) {
    std::filesystem::path folder = std::filesystem::path(TORBEK_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(folder);
    backends::sdl::WritePng(folder / name, image);
  }
  // Counts the pixels that differ clearly. The red, green and blue differences are added up and
  // alpha is left out; a pixel counts from a sum of 41, so a change of (15, 15, 10) is ignored and
  // (15, 15, 11) is not. Both pictures must have the same size, as the loop runs over the length
  // of the first.
  static int Differing(const RgbaImage& a, const RgbaImage& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
      int d = std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) + std::abs(a.pixels[i + 2] - b.pixels[i + 2]);
      if (d > 40) ++n;
    }
    return n;
  }

  // Both point into the current world and are not owned here. ResetWorld ends the objects behind
  // them, so Build has to run again before they are used.
  kestrune::Torbek* hero_ = nullptr;
  skeleton::SkeletonAnimation* doll_ = nullptr;
};

TEST_F(HeroLayer, EveryLocationGetsAHeroDressedAndAnimatedFromTheData) {
  for (LocationId location : {LocationId::House, LocationId::Forest, LocationId::Gym, LocationId::Minecraft}) {
    // A new world, fresh services and an empty log for each location, so that neither saved
    // upgrades nor log entries of the previous one reach these checks.
    ResetWorld();
    engine::services().Reset();
    logs_.Clear();
    ASSERT_NE(Build(location), nullptr);
    ASSERT_NE(doll_, nullptr);
    Frames(2);
    EXPECT_EQ(hero_->gameObject().parent()->name(), "HeroPlace");
    EXPECT_FALSE(hero_->clothes.empty());
    EXPECT_FALSE(hero_->skin.empty());
    EXPECT_FALSE(hero_->upgradeObject_01.empty());
    EXPECT_FALSE(hero_->upgradeObject_02.empty());
    ASSERT_NE(doll_->skeleton().skin(), nullptr);
    // The doll's skin is put together from several; the first of them is the first clothes entry,
    // which a hero without upgrades wears.
    EXPECT_EQ(doll_->skeleton().skin()->addedSkins().front(), hero_->clothes.front());
    ASSERT_NE(doll_->state().GetCurrent(0), nullptr);
    EXPECT_EQ(doll_->state().GetCurrent(0)->name(), "greeting");
    EXPECT_TRUE(hero_->emojisBubble);
    EXPECT_EQ(hero_->money.size(), 1u);
    for (const engine::LogEntry& entry : logs_.entries()) {
      // Log levels are ordered, so this accepts only entries milder than a warning.
      EXPECT_LT(entry.level, engine::LogLevel::Warning) << entry.text;
    }
  }
}

TEST_F(HeroLayer, TwoOutfitLevelsDrawDifferentlyAndTheChangeShowsItsEffect) {
  backends::sdl::hero::InstallPaperDoll();
  Build(LocationId::House);
  Frames(1);
  RgbaImage first = Still();
  Save(first, "hero_house_clothes0.png");

  kestrune::upgrade_object::UpgradeController::OnUpgradeComplete.Raise(kestrune::UpgradeObjectType::ClothesHouse);
  hero_->ChangeSkin();
  // After 0.2 s the effect is still showing, which is what this picture is for. The further 1.2 s
  // let it end, so the next still shows the new outfit alone.
  Run(0.2);
  RgbaImage glowing = Shot();
  Save(glowing, "hero_house_changing.png");
  Run(1.2);
  RgbaImage second = Still();
  Save(second, "hero_house_clothes1.png");

  EXPECT_GT(Differing(first, second), 800) << "a new outfit level shows a different hero";
  EXPECT_GT(Differing(first, glowing), 800) << "the change glows";
  EXPECT_EQ(Differing(second, Still()), 0) << "still frames of one outfit are the same";
}

// The shipped outfits, as a player earns them: each completed stage of a kind puts on a piece that
// looks different from the one before, in every location's style.
TEST_F(HeroLayer, EveryOutfitLevelOfTheShippedDataDrawsDifferently) {
  using Type = kestrune::UpgradeObjectType;
  using Names = std::vector<std::string> kestrune::Torbek::*;
  struct Case {
    LocationId location;
    Type type;
    // A pointer to member, because each case builds a new hero: the table names the list, and
    // hero_->*c.names reads it from the current one.
    Names names;
    // True where the hero starts without the piece, so that his first look has no entry in the
    // list.
    bool firstLevelWearsNothing;
  };
  const Case cases[] = {
      {LocationId::House, Type::ClothesHouse, &kestrune::Torbek::clothes, false},
      {LocationId::House, Type::Glasses, &kestrune::Torbek::glasses, true},
      {LocationId::House, Type::Watches, &kestrune::Torbek::watches, true},
      {LocationId::Forest, Type::ClothesForest, &kestrune::Torbek::clothes, false},
      {LocationId::Forest, Type::Weapon, &kestrune::Torbek::weapon, false},
      {LocationId::Forest, Type::FaceAndHat, &kestrune::Torbek::faces, false},
      {LocationId::Gym, Type::ClothesGym, &kestrune::Torbek::clothes, false},
      {LocationId::Gym, Type::StuffGym, &kestrune::Torbek::stuff, false},
      {LocationId::Gym, Type::ShoeGym, &kestrune::Torbek::shoes, true},
      {LocationId::Minecraft, Type::MinecraftClothes, &kestrune::Torbek::clothes, false},
      {LocationId::Minecraft, Type::MinecraftHelmet, &kestrune::Torbek::helmets, false},
      {LocationId::Minecraft, Type::MinecraftWeapon, &kestrune::Torbek::weapon, true},
  };
  backends::sdl::hero::InstallPaperDoll();
  for (const Case& c : cases) {
    SCOPED_TRACE(kestrune::hc_kestrune_core::EnumName(c.type));
    ResetWorld();
    engine::services().Reset();
    Build(c.location);
    Frames(1);
    // Three names give three looks and two upgrades if the first is worn from the start, but four
    // looks and three upgrades if he starts with nothing.
    std::size_t looks = (hero_->*c.names).size() + (c.firstLevelWearsNothing ? 1 : 0);
    // With a single look the loop below would compare nothing and the case would pass unchecked.
    ASSERT_GE(looks, 2u);
    RgbaImage before = Still();
    for (std::size_t level = 1; level < looks; ++level) {
      kestrune::upgrade_object::UpgradeController::OnUpgradeComplete.Raise(c.type);
      hero_->ChangeSkin();
      Run(1.2);
      RgbaImage after = Still();
      // The limit is far below the 800 used for a whole outfit, since a piece such as glasses or a
      // watch covers only a few pixels.
      EXPECT_GT(Differing(before, after), 40) << "level " << level << " looks like level " << level - 1;
      // Each level is compared with its neighbour only; levels further apart are not checked
      // against each other.
      before = std::move(after);
    }
  }
}

// The window draws a moving hero again only where he moves. In the real House, through idle talk
// and an outfit change with its effects, the picture must stay what a whole new drawing would be.
TEST_F(HeroLayer, TheWindowsPartialDrawingsOfTheLiveHouseMatchWholeOnes) {
  // The room's objects keep still, so that the hero's changes alone are drawn again.
  engine::services().prefs().SetString("ReducedMotion_setting", "true");
  // Both preferences are written before Boot, so the scenes start with motion reduced and no
  // tutorial dialogs.
  testing_support::WriteFinishedTutorial(engine::services().prefs());
  backends::sdl::hero::InstallPaperDoll();
  backends::sdl::InstallFontMetrics();
  scenes::RegisterGameScenes(world());
  plumix_sdk::StartSdk(world());
  world().Boot(scenes::kBoot);
  Frames(10);
  engine::GameObject* accept = world().FindAnywhere("AcceptButton");
  ASSERT_NE(accept, nullptr);
  // Nothing has been accepted on this save, and the boot scene doesn't move on until it is. The 8
  // s that follow cover the load of the House and the loading screen's fade.
  engine::ui::Press(*accept->GetComponentInChildren<engine::ui::Button>());
  Run(8.0);
  hero_ = world().FindObjectOfType<kestrune::Torbek>();
  ASSERT_NE(hero_, nullptr);

  // Two outputs that draw every frame, one as the window does and one whole, so both renderers have
  // seen the same frames.
  backends::sdl::ArtBook art(backends::sdl::FontLibrary::Shared());
  SoftwareOutput window(270, 480, art);
  SoftwareOutput whole(270, 480, art);
  ASSERT_TRUE(window.ok() && whole.ok());
  // Both outputs begin with a whole drawing, so DrawChanges has a complete picture to build on.
  window.frame().Draw(world());
  whole.frame().Draw(world());
  int partial = 0;
  for (int frame = 1; frame <= 150; ++frame) {
    // The change comes 1 s in and leaves about 1.5 s of compared frames, enough for its effect to
    // appear and to end.
    if (frame == 60) {
      kestrune::upgrade_object::UpgradeController::OnUpgradeComplete.Raise(kestrune::UpgradeObjectType::ClothesHouse);
      hero_->ChangeSkin();
    }
    Frames(1);
    // The statistics are read only when something was drawn, so a frame without changes adds
    // nothing to the count.
    if (window.frame().DrawChanges(world())) partial += window.frame().stats().partial;
    whole.frame().Draw(world());
    SCOPED_TRACE(frame);
    RgbaImage drawn, wanted;
    ASSERT_TRUE(backends::sdl::ReadRenderer(window.sdl(), drawn));
    ASSERT_TRUE(backends::sdl::ReadRenderer(whole.sdl(), wanted));
    // Checked on each frame, so an error shows where it arises, even if a later drawing would
    // cover it.
    EXPECT_LE(Differing(drawn, wanted), 4);
  }
  // Without this, a window that drew every frame whole would match just as well and pass.
  EXPECT_GT(partial, 100) << "most frames draw only the hero";
  engine::ui::SetFontMetrics(nullptr);
}

// He breathes with his feet on the floor, stretches up and settles after a purchase, and keeps still
// with the "reduced motion" setting.
TEST_F(HeroLayer, TheHeroBreathesBouncesAfterAPurchaseAndKeepsStillWhenAsked) {
  using kestrune::upgrade_object::HeroMotion;
  ASSERT_NE(Build(LocationId::House), nullptr);
  engine::GameObject& hero = hero_->gameObject();
  auto* motion = hero.GetComponent<HeroMotion>();
  ASSERT_NE(motion, nullptr);
  Frames(1);
  // The feet lie half the scaled height below his position. With a height of 2 and a scale of 1.1
  // that is 1.1 instead of 1, so the motion has to raise him by 0.1 to keep them on the floor.
  auto feet = [&] { return hero.rect().anchoredPosition.y - 0.5f * motion->height * hero.rect().localScale.y; };
  const float floor = feet();
  // The start values lie outside the scales expected around 1, so the first frame replaces both.
  float lowest = 2.0f, highest = 0.0f;
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    lowest = std::min(lowest, hero.rect().localScale.y);
    highest = std::max(highest, hero.rect().localScale.y);
    ASSERT_NEAR(feet(), floor, 1e-4f) << "frame " << i;
  }
  // The scale swings by kBreath to either side, so the full range is twice that. The 240 frames, 4
  // s, have to take in both extremes.
  EXPECT_NEAR(highest - lowest, 2.0f * HeroMotion::kBreath, 0.002f) << "he breathes";

  kestrune::upgrade_object::UpgradeController::OnIncreaseIncomeAndSubscribers.Raise(1.0, 1.0, 1);
  float biggest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    biggest = std::max(biggest, hero.rect().localScale.y);
    ASSERT_NEAR(feet(), floor, 1e-4f) << "frame " << i;
  }
  // Only 60 % of the bounce is asked for, as the scale is read once a frame and the true peak may
  // fall in between.
  EXPECT_GT(biggest, 1.0f + 0.6f * HeroMotion::kBounce) << "a purchase makes him bounce";

  // No frame runs before the next two checks, so the handler itself must put him at rest. The
  // expected position is the feet formula solved for y at scale 1: the floor plus half his height.
  kestrune::Toggle::OnSettingChangeState.Raise(kestrune::SettingType::ReducedMotion, true);
  EXPECT_FLOAT_EQ(hero.rect().localScale.y, 1.0f) << "at rest at once";
  EXPECT_NEAR(hero.rect().anchoredPosition.y, floor + 0.5f * motion->height, 1e-4f) << "in his place";
  kestrune::upgrade_object::UpgradeController::OnIncreaseIncomeAndSubscribers.Raise(1.0, 1.0, 1);
  Run(2.0);
  EXPECT_FLOAT_EQ(hero.rect().localScale.y, 1.0f) << "and still, purchases too";
  EXPECT_NEAR(hero.rect().anchoredPosition.y, floor + 0.5f * motion->height, 1e-4f);
}

}  // namespace
