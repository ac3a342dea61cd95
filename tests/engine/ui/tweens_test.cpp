/*
 * Checks the setters that let an animation drive interface properties. Each factory binds a target
 * and returns a function taking one float, so the first test can call them directly, and the
 * second hands them to a clip as tracks and lets frames pass.
 */
#include "engine/ui/Tweens.h"

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/World.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

namespace tween = engine::ui::tween;
using engine::GameObject;

class TweensTest : public UiFixture {};

TEST_F(TweensTest, EachSetterWritesItsProperty) {
  GameObject* o = Panel(canvas(), "Badge", {540, 960}, {100, 100});
  auto* group = o->AddComponent<engine::ui::CanvasGroup>();
  auto* image = o->GetComponent<engine::ui::Image>();
  struct Case {
    const char* name;
    std::function<void(float)> setter;
    std::function<float()> read;
  };
  // Setters write at once, with no frame between write and read. The plain scale row reads the
  // product of both axes, so 0.75 * 0.75 = 0.5625 shows that both were written.
  const Case cases[] = {
      {"alpha", tween::Alpha(group), [&] { return group->alpha; }},
      {"colour alpha", tween::ColorAlpha(image), [&] { return image->color.a; }},
      {"fill", tween::Fill(image), [&] { return image->fillAmount; }},
      {"scale", tween::Scale(o), [&] { return o->rect().localScale.x * o->rect().localScale.y; }},
      {"scale x", tween::ScaleX(o), [&] { return o->rect().localScale.x; }},
      {"scale y", tween::ScaleY(o), [&] { return o->rect().localScale.y; }},
      {"anchored x", tween::AnchoredX(o), [&] { return o->rect().anchoredPosition.x; }},
      {"anchored y", tween::AnchoredY(o), [&] { return o->rect().anchoredPosition.y; }},
      {"rotation", tween::Rotation(o), [&] { return o->rect().localRotation; }},
  };
  for (const Case& c : cases) {
    c.setter(0.75f);
    float want = std::string(c.name) == "scale" ? 0.75f * 0.75f : 0.75f;
    EXPECT_FLOAT_EQ(c.read(), want) << c.name;
  }
}

TEST_F(TweensTest, AClipShowsAnObjectMidwayAndOutlivesItsTargetSafely) {
  GameObject* icon = Panel(canvas(), "Icon", {540, 960}, {100, 100});
  icon->SetActive(false);
  // The player sits on the canvas, not on the icon, so it is still there to finish the clip once
  // the icon is destroyed.
  auto* player = canvas()->AddComponent<engine::Animation>();
  engine::AnimationClip clip("Unlocked", 1.0f);
  clip.Track(tween::Active(icon), {{0.0f, 0.0f}, {0.5f, 1.0f}}, engine::Interpolation::Constant);
  clip.Tween(tween::Scale(icon), 0.0f, 1.0f, engine::Interpolation::Linear);
  player->AddClip(std::move(clip));
  player->Play("Unlocked");
  // Steps of 1/32 are exact in binary, so the key at 0.5 is hit without rounding. Fifteen steps
  // reach 0.46875, where the constant track still holds 0; the sixteenth lands on 0.5 and switches
  // the icon on.
  Frames(15, 1.0f / 32.0f);
  EXPECT_FALSE(icon->activeSelf());
  Frames(1, 1.0f / 32.0f);
  EXPECT_TRUE(icon->activeSelf());
  EXPECT_FLOAT_EQ(icon->rect().localScale.x, 0.5f);
  world().Destroy(icon);
  // Sixteen and twenty steps make 1.125 seconds, past the clip's length of 1. The clip still holds
  // setters for the destroyed icon, and they must cope with its absence.
  Frames(20, 1.0f / 32.0f);
  EXPECT_FALSE(player->isPlaying()) << "ran to its end writing nothing";
}

}  // namespace
