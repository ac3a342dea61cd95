/*
 * Checks the claim screen, where a button press throws coins out from one point and sends them to
 * the counter. A table-driven test covers the interpolation between two points. The fixture then
 * builds a canvas with a claim panel and a coin template, and its test follows the coins from the
 * press through the scatter point until they remove themselves.
 */
#include "game/economy/ClaimCoins.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/Text.h"
#include "game/economy/Placement.h"
#include "tests/common/WorldFixture.h"

namespace {

using engine::Vec2;
using kestrune::ui::ClaimCoins;
using kestrune::ui::Slerp;
using kestrune::ui::UICoin;

TEST(Slerp, TurnsAndStretchesTogetherAroundTheOrigin) {
  struct Case {
    Vec2 from, to;
    float t;
    Vec2 expected;
  } cases[] = {
      {{1, 0}, {0, 2}, 0.5f, {1.5f * std::cos(0.785398f), 1.5f * std::sin(0.785398f)}},
      {{1, 0}, {0, 2}, 0.0f, {1, 0}},
      {{1, 0}, {0, 2}, 1.0f, {0, 2}},
      {{1, 0}, {0, 2}, 3.0f, {0, 2}},            // t is kept within 0..1
      {{0, 0}, {4, 2}, 0.25f, {1, 0.5f}},         // from the origin itself: a straight line
      {{-1, 0.001f}, {-1, -0.001f}, 0.5f, {-1, 0}},  // the short way round, not through the right side
  };
  for (const Case& c : cases) {
    Vec2 got = Slerp(c.from, c.to, c.t);
    EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
  }
}

class ClaimCoinsTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::ui::InstallPointerRouting(world());
    // The coins come from this template by name, so it has to be registered before the button is
    // pressed.
    world().resources().RegisterTemplate("UICoin", [](engine::GameObject* parent) {
      engine::GameObject* coin = parent->AddChild("Coin");
      coin->rect().sizeDelta = {40, 40};
      coin->AddComponent<UICoin>()->speed = 10.0f;
      return coin;
    });
    // Stored before the panel is built, so the total text can show it on the first frame.
    engine::services().prefs().SetString("Total Coins", "42");
    // The scope stays open to the end of SetUp, so the wiring of the claim component and the call
    // to SetCoinsForLevel all happen inside it.
    engine::World::Construction scope(world());
    engine::GameObject* canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* panel = canvas->AddChild("ClaimPanel");
    panel->rect().Stretch();
    claim_ = panel->AddComponent<ClaimCoins>();
    claim_->coinsSpawnAmount = 5;
    claim_->coinsCircleRadius = 100.0f;
    // Spawn and destination lie well apart, {-200, -400} against {300, 800}, so the coins have a
    // real distance to fly.
    claim_->coinsSpawnPosition = Place(panel, "Spawn", {-200, -400});
    claim_->coinsDestination = Place(panel, "Destination", {300, 800});
    engine::GameObject* next = Place(panel, "Next", {0, -700});
    next->rect().sizeDelta = {300, 120};
    next->AddComponent<engine::ui::Image>();
    claim_->nextButton = next->AddComponent<engine::ui::Button>();
    claim_->totalCoinsText = panel->AddChild("Total")->AddComponent<engine::ui::Text>();
    claim_->coinsForLevelText = panel->AddChild("ForLevel")->AddComponent<engine::ui::Text>();
    claim_->SetCoinsForLevel(7);
  }
  static engine::GameObject* Place(engine::GameObject* parent, const char* name, Vec2 at) {
    engine::GameObject* o = parent->AddChild(name);
    o->rect().anchoredPosition = at;
    return o;
  }
  std::vector<UICoin*> Coins() { return scene().FindObjectsOfType<UICoin>(); }

  ClaimCoins* claim_ = nullptr;
};

TEST_F(ClaimCoinsTest, TheNextButtonScattersCoinsThatFlyToTheCounterAndGo) {
  // One frame lets the components start and fill in their texts before these are read.
  Frames(1);
  EXPECT_EQ(claim_->totalCoinsText->text, "42");
  EXPECT_EQ(claim_->coinsForLevelText->text, "7");
  ASSERT_TRUE(engine::ui::Press(*claim_->nextButton).ok);
  ASSERT_EQ(Coins().size(), 5u);
  Vec2 spawn = *kestrune::CanvasPoint(*claim_->coinsSpawnPosition);
  // No frame has passed since the press, so the coins must still be exactly at the spawn point,
  // though already set to move.
  for (UICoin* coin : Coins()) {
    EXPECT_TRUE(coin->ShouldAnimate());
    Vec2 at = *kestrune::CanvasPoint(coin->gameObject());
    EXPECT_NEAR(at.x, spawn.x, 1e-3f);
    EXPECT_NEAR(at.y, spawn.y, 1e-3f);
  }
  // Coins that have already arrived are gone from the search, so only those still flying are
  // checked here.
  Frames(60);
  for (UICoin* coin : Coins()) EXPECT_GE(coin->currentDestinationIndex(), 1) << "past the scatter point";
  Frames(600);
  EXPECT_TRUE(Coins().empty()) << "every coin reached the counter and removed itself";
}

}  // namespace
