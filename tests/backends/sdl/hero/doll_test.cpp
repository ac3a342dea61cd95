/*
 * Checks how a skeleton is drawn in place of a sprite, first with a one-panel doll and then with
 * the shipped art. The fixture puts a sprite and a skeleton on one object; tests change its pose
 * or its material's floats, then compare pictures, signatures or cache sizes. Frames moves the
 * world on, while Frame draws its present state without stepping it. The later doll tests keep one
 * FrameRenderer over several drawings and hold its partial redraws and prepared art against that.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"
#include "backends/sdl/Screenshot.h"
#include "backends/sdl/SdlImage.h"
#include "backends/sdl/hero/DollStandIn.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SpriteRenderer.h"
#include "services/skeleton/SkeletonAnimation.h"
#include "services/skeleton/SkeletonJson.h"
#include "tests/backends/sdl/SoftwareOutput.h"
#include "tests/common/WorldFixture.h"

namespace {

using backends::sdl::RgbaImage;

// A red panel on a bone that an animation turns, and a hat slot that stays empty.
std::shared_ptr<const skeleton::SkeletonData> PanelData() {
  // The box is a fraction of the 1 x 1 skeleton, so in the 4-unit sprite the panel is 2 units wide
  // and 3.2 high. The hat slot names an attachment that the skin does not supply, which leaves it
  // without a picture. The material starts with its distortion value at 1, the value at which the
  // picture is whole.
  auto result = skeleton::ParseSkeletonData(R"({
    "width": 1, "height": 1,
    "materials": [{"name": "Body", "floats": {"_FullDistortionFade": 1}}],
    "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.5}],
    "slots": [{"name": "body", "bone": "body", "attachment": "body", "box": {"width": 0.5, "height": 0.8}},
              {"name": "hat", "bone": "body", "attachment": "hat"}],
    "skins": [{"name": "default", "attachments": {"body": {"body": {"art": "no such art", "color": "#ff0000", "accent": "#ff0000"}}}}],
    "animations": [{"name": "turn", "duration": 1, "bones": {"body": {"rotate": [[0, 0], [1, 90]]}}}]
  })",
                                            "panel.json");
  EXPECT_TRUE(result) << result.error;
  return result.data;
}

class PaperDoll : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    backends::sdl::hero::InstallPaperDoll();
    // Stays alive until SetUp returns, so the sprite's size and the skeleton's data are set within
    // its scope.
    engine::World::Construction building(world());
    auto* camera = scene().CreateObject("Camera")->AddComponent<engine::ui::Camera>();
    camera->backgroundColor = engine::Color::Black();
    engine::GameObject* hero = scene().CreateObject("Hero");
    sprite_ = hero->AddComponent<engine::ui::SpriteRenderer>();
    sprite_->sprite = "hero";
    sprite_->size = {4.0f, 4.0f};
    doll_ = hero->AddComponent<skeleton::SkeletonAnimation>();
    doll_->skeletonDataAsset = PanelData();
  }

  // Renders the whole picture anew on each call, which makes it the reference for the partial
  // drawing tested further down.
  RgbaImage Frame() {
    RgbaImage image;
    auto result = backends::sdl::RenderFrame(world(), 108, 192, image);
    EXPECT_TRUE(result.ok) << result.error;
    return image;
  }
  // The camera sees 10 units high; the doll's 4-unit box sits in the middle.
  static const std::uint8_t* Centre(const RgbaImage& image) { return image.at(54, 96); }
  // Counts pixels whose red, green and blue differences add up to more than 30: 10 on each channel
  // passes, 11 + 10 + 10 counts. Alpha is ignored. Both pictures must have the same size, as b is
  // indexed by the length of a.
  static int Differing(const RgbaImage& a, const RgbaImage& b) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < a.pixels.size(); i += 4) {
      int d = std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) + std::abs(a.pixels[i + 2] - b.pixels[i + 2]);
      if (d > 30) ++n;
    }
    return n;
  }

  // Both point at components of the Hero object; the fixture does not delete them.
  engine::ui::SpriteRenderer* sprite_ = nullptr;
  skeleton::SkeletonAnimation* doll_ = nullptr;
};

// 192 pixels for 10 units is 19.2 pixels a unit, so the 2-unit panel reaches 19.2 pixels either
// side of x = 54. The pixel at 54 + 20 is just past its edge.
TEST_F(PaperDoll, TheSkeletonDrawsInItsSpritesBoxAndAnUnknownArtIsAPanelInItsColours) {
  Frames(1);
  RgbaImage frame = Frame();
  const std::uint8_t* p = Centre(frame);
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[1], 60);
  // The panel is 0.5 of the 4-unit box wide: outside it the backdrop shows.
  const std::uint8_t* beside = frame.at(54 + 20, 96);
  EXPECT_LT(beside[0], 40);
}

TEST_F(PaperDoll, PosesAndShaderParametersChangeThePictureAndItsSignature) {
  Frames(1);
  RgbaImage still = Frame();
  doll_->state().SetAnimation(0, "turn", false);
  // Frame does not advance time, so the pose is moved by hand, here to the middle of the
  // one-second turn.
  doll_->Update(0.5f);
  RgbaImage turned = Frame();
  EXPECT_GT(Differing(still, turned), 100) << "a turned bone turns its attachment";

  // Takes the bone back to its untracked pose; without it the final comparison with the still
  // picture could not come to 0.
  doll_->state().ClearTracks();
  doll_->Update(0.0f);
  std::shared_ptr<skeleton::Material> body = doll_->FindMaterial("Body");
  body->SetFloat("_HologramFade", 1.0f);
  RgbaImage hologram = Frame();
  const std::uint8_t* p = Centre(hologram);
  // Pure red has next to no green or blue, so a sum above 120 has to come from the effect.
  EXPECT_GT(p[1] + p[2], 120) << "the hologram turns the red panel toward cyan";
  // Each effect is switched off before the next one starts, so a difference from the still picture
  // belongs to one effect alone.
  body->SetFloat("_HologramFade", 0.0f);
  body->SetFloat("_RainbowFade", 1.0f);
  EXPECT_GT(Differing(still, Frame()), 100) << "the rainbow runs colours over it";
  body->SetFloat("_RainbowFade", 0.0f);
  body->SetFloat("_FullDistortionFade", 0.0f);
  EXPECT_GT(Differing(still, Frame()), 100) << "at 0 the picture is scrambled";
  body->SetFloat("_FullDistortionFade", 1.0f);
  // No tolerance here: with every value put back, the same world state must give a matching
  // picture.
  EXPECT_EQ(Differing(still, Frame()), 0) << "whole again";
}

TEST_F(PaperDoll, TheSignatureFollowsThePoseAndTheRunningEffects) {
  Frames(1);
  engine::ui::DrawItem item;
  item.kind = engine::ui::DrawKind::Sprite;
  item.object = &sprite_->gameObject();
  item.sprite = sprite_;
  backends::sdl::hero::DollStandIn standIn;
  ASSERT_TRUE(standIn.Takes(item));
  std::uint64_t still = standIn.Signature(item);
  Frames(1);
  EXPECT_EQ(standIn.Signature(item), still) << "nothing moves, nothing to draw again";
  doll_->FindMaterial("Body")->SetFloat("_RainbowFade", 0.5f);
  std::uint64_t glowing = standIn.Signature(item);
  EXPECT_NE(glowing, still);
  Frames(1);
  EXPECT_NE(standIn.Signature(item), glowing) << "a running effect moves by itself";

  // The copy keeps the doll's sprite pointer and swaps the object, so the refusal has to come from
  // the object.
  engine::ui::DrawItem plain = item;
  engine::GameObject* other = scene().CreateObject("Prop");
  plain.object = other;
  EXPECT_FALSE(standIn.Takes(plain)) << "sprites without a skeleton are the renderer's";
}

// The window draws a moving doll again only where it is and was; its bounds must hold every part,
// turned or swaying in the outfit change's effects.
TEST_F(PaperDoll, ItsMovesAreDrawnWhereTheyHappenAndEndAsAWholeDrawing) {
  // Declared before the output that is given it, so it is destroyed after it.
  backends::sdl::ArtBook art(backends::sdl::FontLibrary::Shared());
  SoftwareOutput output(108, 192, art);
  ASSERT_TRUE(output.ok());
  backends::sdl::FrameRenderer& window = output.frame();
  Frames(1);
  // A whole drawing first, so that DrawChanges has a picture to build on.
  window.Draw(world());
  std::shared_ptr<skeleton::Material> body = doll_->FindMaterial("Body");
  doll_->state().SetAnimation(0, "turn", true);
  // Three stretches share the loop: frames 0 to 19 turn the bone, 20 to 29 sway under the
  // distortion alone, and 30 to 39 add the hologram.
  for (int frame = 0; frame < 40; ++frame) {
    SCOPED_TRACE(frame);
    if (frame == 20) {
      // Standing still, only the sway of the distortion moves him.
      doll_->state().ClearTracks();
      body->SetFloat("_FullDistortionFade", 0.3f);
    }
    if (frame == 30) body->SetFloat("_HologramFade", 1.0f);
    Frames(1);
    ASSERT_TRUE(window.DrawChanges(world()));
    // Without this a full redraw each time would pass the picture comparison and prove nothing
    // about the bounds.
    EXPECT_TRUE(window.stats().partial);
    RgbaImage drawn;
    ASSERT_TRUE(backends::sdl::ReadRenderer(output.sdl(), drawn));
    // Compares the patched window with a fresh drawing of the same state. A bound that is too
    // tight leaves stale or missing pixels behind; 4 of the 108 x 192 pixels may differ.
    EXPECT_LE(Differing(drawn, Frame()), 4);
  }
}

// Under the loading screen the window rasterizes the doll's parts ahead; his first frame after it only copies them.
TEST_F(PaperDoll, ItsPartsAreRasterizedAheadSoItsFirstDrawingBakesNothing) {
  backends::sdl::ArtBook art(backends::sdl::FontLibrary::Shared());
  SoftwareOutput output(108, 192, art);
  ASSERT_TRUE(output.ok());
  backends::sdl::FrameRenderer& window = output.frame();
  Frames(1);
  EXPECT_EQ(window.PrepareArt(world()), 1) << "one part shows; the empty hat slot has none";
  const std::size_t ahead = window.cache().size();
  window.Draw(world());
  // An unchanged cache size shows that the first drawing found its picture there and added none.
  EXPECT_EQ(window.cache().size(), ahead);
  EXPECT_EQ(window.PrepareArt(world()), 0) << "nothing twice";
}

// Every part the shipped skeleton names is an SVG file that SDL_image draws, filling some of its box
// at the sizes the doll bakes it (a tiny far-away one, the window's, a large window's).
TEST(DollArt, EveryPartTheShippedSkeletonNamesIsADrawnFile) {
  auto data = skeleton::LoadSkeletonData(std::filesystem::path(TORBEK_SOURCE_DIR) / "assets" / "data" / "TorbekSkeleton.json");
  ASSERT_TRUE(data) << data.error;
  backends::sdl::ArtBook art(backends::sdl::FontLibrary::Shared(), {},
                             std::filesystem::path(TORBEK_SOURCE_DIR) / "assets" / "art");
  // A set, because skins may share a picture and each needs baking just once.
  std::set<std::string> arts;
  for (const skeleton::Skin& skin : data.data->skins) {
    for (const auto& [key, attachment] : skin.attachments()) {
      EXPECT_FALSE(art.FileFor(attachment->art).empty()) << skin.name() << ": " << attachment->art;
      arts.insert(attachment->art);
    }
  }
  // Keeps the test from passing on a skeleton that loaded with few or no attachments.
  EXPECT_GT(arts.size(), 150u);
  for (const std::string& name : arts) {
    for (int size : {3, 40, 160}) {
      // The box is twice as high as wide: 3 x 6, 40 x 80 and 160 x 320.
      RgbaImage image = art.Bake(name, {size, size * 2});
      int covered = 0;
      // Starts at 3 and steps by 4 to read the alpha bytes; one pixel that is not fully clear is
      // enough.
      for (std::size_t i = 3; i < image.pixels.size(); i += 4) covered += image.pixels[i] > 0;
      EXPECT_GT(covered, 0) << name << " at " << size;
    }
  }
}

}  // namespace
