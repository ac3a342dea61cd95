/*
 * Checks how the animation player runs named clips: events, ends, looping, restarts, time scaling
 * and replacement during play. The fixture puts a player on an object called Badge, and clips from
 * Recorded() write their tween to value_ and their events to log_. Tests move time with Steps()
 * and compare both. The track test at the end needs no world and samples a clip directly.
 */
#include "engine/anim/Animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/common/WorldFixture.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::Interpolation;

// Frames of 1/64 s add up exactly, so events land on known frames.
constexpr float kStep = 1.0f / 64.0f;

// Clip callbacks capture the fixture. The world that holds the player is destroyed in TearDown,
// before these fields go.
class AnimationTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // The base creates the world, so it must run before scene() is used.
    WorldFixture::SetUp();
    player_ = scene().CreateObject("Badge")->AddComponent<Animation>();
  }
  void Steps(int n) { Frames(n, kStep); }
  // A half-second clip that writes `value_` and records its events.
  AnimationClip Recorded(const std::string& name, float length = 0.5f) {
    AnimationClip clip(name, length);
    clip.Tween([this](float v) { value_ = v; }, 0.0f, 1.0f, Interpolation::Linear);
    // 0.24 s lies between frame 15 (0.234 s) and frame 16 (0.25 s), so the event is due on frame
    // 16 whatever the clip's length.
    clip.Event(0.24f, [this, name] { log_.push_back(name + " half"); });
    clip.AtEnd([this, name] { log_.push_back(name + " end"); });
    return clip;
  }
  Animation* player_ = nullptr;
  // Starts outside the tween's 0 to 1 range, so a 0 proves that a pose was written.
  float value_ = -1.0f;
  std::vector<std::string> log_;
};

TEST_F(AnimationTest, PlaysANamedClipWithItsEventsAndEnd) {
  player_->AddClip(Recorded("Appear"));
  EXPECT_TRUE(player_->Play("Appear"));
  EXPECT_EQ(value_, 0.0f) << "the first pose shows at once";
  EXPECT_TRUE(player_->IsPlaying("Appear"));
  EXPECT_FALSE(player_->IsPlaying("Dissappear"));

  Steps(15);
  EXPECT_TRUE(log_.empty());
  Steps(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"Appear half"})) << "as the head passes 0.24 s";
  EXPECT_FLOAT_EQ(value_, 0.5f);
  // 32 frames in all make 0.5 s, the full clip.
  Steps(16);
  EXPECT_EQ(log_, (std::vector<std::string>{"Appear half", "Appear end"}));
  EXPECT_FLOAT_EQ(value_, 1.0f);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(player_->playingClip(), "");
  Steps(10);
  EXPECT_EQ(log_.size(), 2u) << "a finished clip fires nothing more";
}

TEST_F(AnimationTest, PlayingAgainRestartsAndAnotherClipCutsIn) {
  player_->AddClip(Recorded("Appear"));
  player_->AddClip(Recorded("Dissappear"));
  player_->Play("Appear");
  // 20 frames are 0.3125 s: past the event at 0.24 s but short of the end at 0.5 s, so a cut-off
  // run logs its half and no end.
  Steps(20);
  player_->Play("Appear");
  EXPECT_EQ(value_, 0.0f);
  Steps(20);
  player_->Play("Dissappear");
  Steps(40);
  EXPECT_EQ(log_, (std::vector<std::string>{"Appear half", "Appear half", "Dissappear half", "Dissappear end"}))
      << "a clip that was cut off never reaches its end";
}

TEST_F(AnimationTest, EndCallbackMayStartTheNextClip) {
  AnimationClip first = Recorded("Open", 0.25f);
  // A second end callback adds to the one from Recorded(): "Open end" is still logged, and Idle
  // starts as well.
  first.AtEnd([this] { player_->Play("Idle"); });
  player_->AddClip(first);
  player_->AddClip(Recorded("Idle").Looping());
  player_->Play("Open");
  // 16 frames reach 0.25 s, so the half event and the end of Open fall in the same frame, in that
  // order.
  Steps(16);
  EXPECT_TRUE(player_->IsPlaying("Idle"));
  // 64 frames are 1 s, two runs of the 0.5 s clip.
  Steps(64);
  EXPECT_EQ(log_, (std::vector<std::string>{"Open half", "Open end", "Idle half", "Idle end", "Idle half", "Idle end"}))
      << "a looping clip fires its events on every run";
  EXPECT_TRUE(player_->IsPlaying("Idle"));
}

TEST_F(AnimationTest, MissingClipsWarnAndChangeNothing) {
  EXPECT_FALSE(player_->Play());
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "has no clips"));
  player_->AddClip(Recorded("Tap"));
  EXPECT_FALSE(player_->Play("Tapp"));
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "\"Tapp\" not found on Badge"));
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_TRUE(player_->Play()) << "the first clip is the default";
  EXPECT_TRUE(player_->IsPlaying("Tap"));
}

TEST_F(AnimationTest, ScaledTimeByDefaultRealTimeWhenAsked) {
  player_->AddClip(Recorded("Pulse"));
  world().time().timeScale = 0.0f;
  // Play writes the first pose itself; with a time scale of 0 the value then stays there.
  player_->Play("Pulse");
  Steps(32);
  EXPECT_EQ(value_, 0.0f) << "a paused game pauses its animations";
  player_->useUnscaledTime = true;
  // 16 real frames are 0.25 s, half the clip. A value of 0.5 also shows that the 32 paused frames
  // were not made up for.
  Steps(16);
  EXPECT_FLOAT_EQ(value_, 0.5f);
  player_->speed = 2.0f;
  // At double speed 8 frames cover the remaining 0.25 s.
  Steps(8);
  EXPECT_FLOAT_EQ(value_, 1.0f);
}

TEST_F(AnimationTest, PlaysAutomaticallyWheneverTheObjectBecomesActive) {
  engine::GameObject* object = scene().CreateObject("Coin");
  // Inactive before the player is added, so the clip and the flag are in place when the object
  // first becomes active.
  object->SetActive(false);
  auto* player = object->AddComponent<Animation>();
  player->playAutomatically = true;
  player->AddClip(Recorded("Spin"));
  object->SetActive(true);
  EXPECT_TRUE(player->IsPlaying("Spin"));
  Steps(8);
  object->SetActive(false);
  EXPECT_FALSE(player->isPlaying()) << "stops when the object goes inactive";
  object->SetActive(true);
  // 8 frames had brought the clip to 0.125 s; that position is not resumed.
  EXPECT_EQ(player->clipTime(), 0.0f) << "and starts over when it comes back";
}

TEST_F(AnimationTest, ReplacingAClipWhileItPlaysIsSafe) {
  AnimationClip clip = Recorded("Tap");
  // The clip is replaced from inside its own event. The new one is 1 s long and has no events, so
  // the log below can come only from the old one.
  clip.Event(0.1f, [this] { player_->AddClip(AnimationClip("Tap", 1.0f)); });
  player_->AddClip(clip);
  player_->Play("Tap");
  Steps(32);
  EXPECT_EQ(player_->GetClipCount(), 1);
  EXPECT_FLOAT_EQ(player_->GetClip("Tap")->length, 1.0f);
  EXPECT_EQ(log_, (std::vector<std::string>{"Tap half", "Tap end"})) << "the running copy plays to its end";
}

TEST(AnimationTrackTest, KeysInterpolateAndHoldAtTheEnds) {
  struct Case {
    Interpolation mode;
    float time, value;
  };
  // Linear at 0.5 s is halfway from 2 to 4, so 3. Smooth at 0.25 s eases by 0.25 * 0.25 * (3 - 2 *
  // 0.25) = 0.15625, so 2 + 2 * 0.15625 = 2.3125. Constant holds 2 until the key at 1 s is
  // reached.
  const Case cases[] = {
      {Interpolation::Linear, -1.0f, 2.0f},  {Interpolation::Linear, 0.5f, 3.0f},
      {Interpolation::Linear, 1.5f, 2.0f},   {Interpolation::Linear, 9.0f, 0.0f},
      {Interpolation::Smooth, 0.25f, 2.3125f}, {Interpolation::Smooth, 1.0f, 4.0f},
      {Interpolation::Constant, 0.99f, 2.0f}, {Interpolation::Constant, 1.0f, 4.0f},
  };
  for (const Case& c : cases) {
    // No case expects -99, so it shows up if the track writes nothing.
    float got = -99.0f;
    AnimationClip clip("c", 2.0f);
    // Given out of order: keys are sorted by time.
    clip.Track([&got](float v) { got = v; }, {{2.0f, 0.0f}, {0.0f, 2.0f}, {1.0f, 4.0f}}, c.mode);
    clip.Sample(c.time);
    float want = c.time > 2.0f ? 0.0f : c.value;  // sampling clamps to the clip
    EXPECT_FLOAT_EQ(got, want) << static_cast<int>(c.mode) << " at " << c.time;
  }
}

}  // namespace
