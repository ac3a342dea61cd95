/*
 * Checks two components that show and hide a panel: UIHider fades its CanvasGroup and UIScaler
 * changes its scale. In both, progress runs from 1 when hidden to 0 when shown, and a smoothstep
 * of 1 - progress gives the visible share. Tests step frames of 1/64 s and compare the panel with
 * that curve. A delay counted from the component's start holds back early changes, while the
 * instant calls bypass both delay and animation.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/motion/MathHelper.h"
#include "game/core/motion/UIHider.h"
#include "game/core/motion/UIScaler.h"
#include "tests/game/core/motion/MotionFixture.h"

namespace {

using kestrune::hc_kestrune_core::UIHider;
using kestrune::hc_kestrune_core::UIScaler;
using kestrune::hc_kestrune_core::Vector3;
namespace MH = kestrune::hc_kestrune_core::MathHelper;

class UIElementTest : public motion_test::MotionFixture {
 protected:
  engine::GameObject* Panel() {
    auto* canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* panel = canvas->AddChild("Panel");
    // The group must be on the panel before a test adds its hider, and group_ lets the test read
    // what the hider writes.
    group_ = panel->AddComponent<engine::ui::CanvasGroup>();
    return panel;
  }
  engine::ui::CanvasGroup* group_ = nullptr;
};

TEST_F(UIElementTest, HiddenHiderWaitsForItsDelayThenFadesInOverShowTime) {
  auto* hider = Add<UIHider>(Panel(), [](UIHider& h) { h.isHidden = true; });
  // isHidden takes effect on creation: the panel is already transparent and closed to input before
  // a frame has run.
  EXPECT_EQ(group_->alpha, 0.0f);
  EXPECT_FALSE(group_->interactable);
  EXPECT_FALSE(group_->blocksRaycasts);

  hider->Show();
  Steps(32);  // 0.5 s: the delay has not been exceeded yet
  EXPECT_EQ(group_->alpha, 0.0f);
  EXPECT_FALSE(group_->interactable);

  // 33 frames exceed the 0.5 s delay. Input opens with this first step of the fade, not at its
  // end.
  Steps(1);
  EXPECT_GT(group_->alpha, 0.0f);
  EXPECT_TRUE(group_->interactable);
  EXPECT_TRUE(group_->blocksRaycasts);
  for (int i = 0; i < 18; ++i) {
    EXPECT_NEAR(group_->alpha, MH::Smoothstep(1.0f - hider->progress()), 1e-6f);
    EXPECT_LT(group_->alpha, 1.0f) << "0.3 s take 19.2 frames of 1/64 s";
    Steps(1);
  }
  // The loop ends after 19 frames of fading, just short of the 19.2 needed, so the 20th completes
  // it.
  Steps(1);
  EXPECT_EQ(group_->alpha, 1.0f);
}

TEST_F(UIElementTest, HiderDelayHoldsOnlyForTheFirstSecondsOfItsLife) {
  auto* hider = Add<UIHider>(Panel());
  // 128 frames are 2 s, well past the starting delay.
  Steps(128);
  EXPECT_EQ(group_->alpha, 1.0f);
  hider->Hide();
  Steps(1);
  EXPECT_LT(group_->alpha, 1.0f) << "a later hide starts at once";
  // Hiding closes input in its first frame, while the panel can still be seen.
  EXPECT_FALSE(group_->interactable);
  Steps(20);
  EXPECT_EQ(group_->alpha, 0.0f);
}

TEST_F(UIElementTest, HiderBlendsBetweenItsTwoOpacities) {
  auto* hider = Add<UIHider>(Panel(), [](UIHider& h) {
    h.showAlpha = 0.8f;
    h.hideAlpha = 0.2f;
  });
  hider->HideInstantly();
  EXPECT_FLOAT_EQ(group_->alpha, 0.2f);
  hider->ShowInstantly();
  EXPECT_FLOAT_EQ(group_->alpha, 0.8f);
}

TEST_F(UIElementTest, HiderWithoutShowTimeSwitchesInOneFrameEvenWhilePaused) {
  auto* hider = Add<UIHider>(Panel(), [](UIHider& h) {
    h.isHidden = true;
    h.showTime = 0.0f;
    // A negative delay is exceeded even at time 0, so only the paused clock can hold the change
    // back.
    h.showDelay = -1.0f;
    h.useUnscaledTime = false;
  });
  hider->Show();
  world().time().timeScale = 0.0f;
  Steps(1);
  // With no frame time and no show time, a plain division would be 0 / 0. The panel must stay
  // hidden until time moves again.
  EXPECT_EQ(group_->alpha, 0.0f) << "no time passed, and no NaN from it";
  world().time().timeScale = 1.0f;
  Steps(1);
  EXPECT_EQ(group_->alpha, 1.0f);
}

// Recomputes the expected scale independently of the component. The bump starts once a quarter is
// visible, peaks at 0.625 and is back to 0 at the end. With progress 0.2 and a bounce of 0.4: v =
// 0.8, s = 0.896, x = 0.733 and bump = 0.55, so the scale is 0.896 * 1.22 = 1.093, above the final
// size.
float ScalerScale(float progress, float bounceKoef, bool hidden) {
  // minScale 0, maxScale 1.
  float v = 1.0f - progress;
  float s = v * v * (3.0f - 2.0f * v);
  if (hidden) return s;
  float x = std::clamp((v - 0.25f) / 0.75f, 0.0f, 1.0f);
  float bump = x <= 0.5f ? MH::Smoothstep(2.0f * x) : 1.0f - MH::Smoothstep(2.0f * x - 1.0f);
  return s * (1.0f + bounceKoef * bump);
}

TEST_F(UIElementTest, ScalerHidesAtOnceAndGrowsBackWithAnOvershoot) {
  auto* panel = Panel();
  auto* scaler = Add<UIScaler>(panel);
  scaler->HideInstantly();
  EXPECT_EQ(panel->rect().localScale, (engine::Vec2{0.0f, 0.0f}));

  scaler->Show();
  Steps(32);
  EXPECT_EQ(panel->rect().localScale.x, 0.0f) << "still inside the first 0.5 s";
  float peak = 0.0f;
  for (int i = 0; i < 32; ++i) {
    Steps(1);
    float scale = panel->rect().localScale.x;
    EXPECT_NEAR(scale, ScalerScale(scaler->progress(), 0.4f, false), 1e-5f);
    EXPECT_EQ(panel->rect().localScale.y, scale);
    peak = std::max(peak, scale);
  }
  EXPECT_GT(peak, 1.08f) << "overshoots before settling";
  EXPECT_EQ(panel->rect().localScale, (engine::Vec2{1.0f, 1.0f})) << "settles exactly at maxScale";
}

TEST_F(UIElementTest, ScalerBlendsItsScalesWithoutOvershootWhileHiding) {
  auto* panel = Panel();
  auto* scaler = Add<UIScaler>(panel, [](UIScaler& s) {
    s.minScale = Vector3{0.5f, 0.25f, 1.0f};
    s.maxScale = Vector3{2.0f, 1.0f, 1.0f};
    s.showDelay = 0.0f;
  });
  scaler->Hide();
  // The starting value is the full x scale, so the first frame may not exceed it either.
  float previous = 2.0f;
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    float s = ScalerScale(scaler->progress(), 0.0f, true);
    // The share s mixes the two scales on each axis: at s = 0.5, x is 1.25 and y is 0.625.
    EXPECT_NEAR(panel->rect().localScale.x, 2.0f * s + 0.5f * (1.0f - s), 1e-5f);
    EXPECT_NEAR(panel->rect().localScale.y, 1.0f * s + 0.25f * (1.0f - s), 1e-5f);
    EXPECT_LE(panel->rect().localScale.x, previous) << "no bounce on the way down";
    previous = panel->rect().localScale.x;
  }
  EXPECT_EQ(panel->rect().localScale, (engine::Vec2{0.5f, 0.25f}));
}

}  // namespace
