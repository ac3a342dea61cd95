/*
 * Follows one hidden sprite from being skipped, through being rasterized ahead, to being shown.
 * The book's count of prepared bytes is the evidence: zero after the first draw, higher after
 * PrepareArt(), and lower again once a draw has used the picture. The order matters, since the
 * hidden child must stay inactive until PrepareArt() has run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "backends/sdl/Art.h"
#include "backends/sdl/Fonts.h"
#include "backends/sdl/FrameRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/SpriteRenderer.h"
#include "tests/backends/sdl/SoftwareOutput.h"
#include "tests/common/WorldFixture.h"

namespace {

// A room object at its first stage, with a later stage hidden until it is bought.
class ArtPrepare : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::World::Construction building(world());
    scene().CreateObject("Camera")->AddComponent<engine::ui::Camera>();
    engine::GameObject* prop = scene().CreateObject("Prop");
    prop->rect().anchoredPosition = {0.5f, -1.0f};
    auto* first = prop->AddComponent<engine::ui::SpriteRenderer>();
    first->sprite = "prop/camera/1";
    first->size = {2.0f, 2.0f};
    later_ = prop->AddChild("Later");
    // The scale makes the later stage 2.0 * 1.2 = 2.4 units wide, unlike the first stage's 2.0, so
    // a picture prepared without regard to scale would have the wrong size.
    later_->rect().localScale = {1.2f, 1.2f};
    auto* stage = later_->AddComponent<engine::ui::SpriteRenderer>();
    stage->sprite = "prop/camera/4";
    stage->size = {2.0f, 2.0f};
    stage->sortingOrder = 1;
    later_->SetActive(false);
  }
  engine::GameObject* later_ = nullptr;
};

TEST_F(ArtPrepare, TheFirstFrameDrawsWhatShowsAndHiddenStagesAreRasterizedAfterItAtTheirSize) {
  backends::sdl::ArtBook art(backends::sdl::FontLibrary::Shared());
  SoftwareOutput output(270, 480, art);
  ASSERT_TRUE(output.ok());
  backends::sdl::FrameRenderer& window = output.frame();
  Frames(1);
  window.Draw(world());
  EXPECT_EQ(art.preparedBytes(), 0u) << "nothing is rasterized ahead of the first frame";

  EXPECT_GE(window.PrepareArt(world()), 1);
  const std::size_t ahead = art.preparedBytes();
  EXPECT_GT(ahead, 0u) << "the hidden stage is rasterized under the loading screen";

  later_->SetActive(true);
  Frames(1);
  window.Draw(world());
  // The count falls only if the draw takes the prepared picture; one made at another size would be
  // left lying there.
  EXPECT_LT(art.preparedBytes(), ahead) << "the stage, once bought, shows the picture made ahead at its size";
}

}  // namespace
