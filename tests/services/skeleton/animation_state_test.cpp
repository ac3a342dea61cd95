/*
 * Plays the doll's "wave" (1 s) and "blink" (0.5 s) on track 0 and checks when completion is
 * announced and which pose results. Control runs from SetAnimation to Update, which advances time
 * and raises Complete, and then to Apply, which writes the pose into the skeleton. The fixture
 * records the name of every completed run, and some tests add a second handler that changes the
 * tracks in the middle of an update.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "services/skeleton/AnimationState.h"
#include "services/skeleton/Skeleton.h"
#include "tests/services/skeleton/DollFixture.h"

namespace {

using skeleton::AnimationState;
using skeleton::Skeleton;
using skeleton::TrackEntry;

class Tracks : public ::testing::Test {
 protected:
  Tracks() : data_(DollData()), state_(data_), skeleton_(data_) {
    connection_ = state_.Complete.Connect([this](const TrackEntry& e) { completed_.push_back(e.name()); });
  }
  void Steps(int count, float dt) {
    for (int i = 0; i < count; ++i) state_.Update(dt);
  }

  // Declaration order matters: the state and the skeleton are built from the data, and the
  // connection, declared after the state and the list its handler fills, is destroyed before both.
  std::shared_ptr<const skeleton::SkeletonData> data_;
  AnimationState state_;
  Skeleton skeleton_;
  std::vector<std::string> completed_;
  engine::ScopedConnection connection_;
  engine::CapturingLogSink logs_;
};

TEST_F(Tracks, ANoticeAtTheEndOfEveryRunAndOfEveryLoop) {
  struct Case {
    const char* what;
    bool loop;
    int steps;
    float dt;
    std::size_t notices;
  };
  const Case cases[] = {
      {"once, played past its end", false, 10, 0.25f, 1},
      {"once, not yet at its end", false, 3, 0.25f, 0},
      {"once, ending exactly on a frame", false, 4, 0.25f, 1},
      {"looping, three runs", true, 12, 0.25f, 3},
      {"looping, two loops inside one long frame", true, 1, 2.5f, 2},
      {"a zero step only poses", true, 5, 0.0f, 0},
  };
  for (const Case& c : cases) {
    completed_.clear();
    ASSERT_NE(state_.SetAnimation(0, "wave", c.loop), nullptr);
    Steps(c.steps, c.dt);
    EXPECT_EQ(completed_.size(), c.notices) << c.what;
  }
}

TEST_F(Tracks, AHandlerThatReplacesTheAnimationStopsTheOldOnesNotices) {
  engine::ScopedConnection replace = state_.Complete.Connect([this](const TrackEntry& e) {
    if (e.name() == "wave") state_.SetAnimation(0, "blink", false);
  });
  state_.SetAnimation(0, "wave", true);
  // 3.5 s spans three loop ends, but the handler swaps the animation at the first, so one notice
  // is recorded. The remaining time is not handed to "blink".
  state_.Update(3.5f);
  EXPECT_EQ(completed_, (std::vector<std::string>{"wave"})) << "the loops after the replacement belong to no one";
  ASSERT_NE(state_.GetCurrent(0), nullptr);
  EXPECT_EQ(state_.GetCurrent(0)->name(), "blink");
  EXPECT_FLOAT_EQ(state_.GetCurrent(0)->trackTime(), 0.0f) << "the new animation starts from its beginning";
  state_.Update(0.5f);
  EXPECT_EQ(completed_, (std::vector<std::string>{"wave", "blink"}));
}

TEST_F(Tracks, AHandlerMayClearTheTracks) {
  engine::ScopedConnection clear = state_.Complete.Connect([this](const TrackEntry&) { state_.ClearTracks(); });
  state_.SetAnimation(0, "wave", true);
  // Five loop ends would fit, but the handler empties the tracks at the first, while the update is
  // still running.
  state_.Update(5.0f);
  EXPECT_EQ(completed_.size(), 1u);
  EXPECT_EQ(state_.GetCurrent(0), nullptr);
}

TEST_F(Tracks, PosesAreTakenRelativeToTheSetupPoseAndSlotsFollowTheirKeys) {
  state_.SetAnimation(0, "wave", false);
  struct Case {
    float at;
    float rotation;
    float y;
    bool phone;
  };
  // Keys add to the setup pose: at 0.5 the rotation is 90 + 30 = 120 and y is halfway from 0 to 2.
  // At 3.0 the finished run holds its last keys.
  const Case cases[] = {{0.0f, 90.0f, 0.0f, false}, {0.5f, 120.0f, 1.0f, true}, {1.0f, 90.0f, 2.0f, false}, {3.0f, 90.0f, 2.0f, false}};
  float now = 0.0f;
  for (const Case& c : cases) {
    // Update takes a step, so the absolute times in the table are turned into differences.
    state_.Update(c.at - now);
    now = c.at;
    state_.Apply(skeleton_);
    EXPECT_NEAR(skeleton_.bones()[1].rotation, c.rotation, 1e-3f) << "at " << c.at;
    EXPECT_NEAR(skeleton_.bones()[1].world.y, c.y, 1e-4f) << "at " << c.at;
    EXPECT_EQ(skeleton_.FindSlot("hand")->attachment != nullptr, c.phone) << "at " << c.at;
  }
}

TEST_F(Tracks, ClearedTracksLeaveTheSetupPose) {
  state_.SetAnimation(0, "wave", true);
  state_.Update(0.5f);
  state_.Apply(skeleton_);
  ASSERT_NEAR(skeleton_.bones()[1].rotation, 120.0f, 1e-3f);
  state_.ClearTracks();
  state_.Update(0.1f);
  state_.Apply(skeleton_);
  EXPECT_NEAR(skeleton_.bones()[1].rotation, 90.0f, 1e-3f);
  EXPECT_EQ(skeleton_.FindSlot("hand")->attachment, nullptr);
  // Clearing in mid-run is not a completion, so no notice is raised.
  EXPECT_TRUE(completed_.empty());
}

TEST_F(Tracks, AnUnknownNameIsReportedAndLeavesTheTrackAlone) {
  state_.SetAnimation(0, "wave", true);
  EXPECT_EQ(state_.SetAnimation(0, "moonwalk", true), nullptr);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "animation not found: moonwalk"));
  ASSERT_NE(state_.GetCurrent(0), nullptr);
  EXPECT_EQ(state_.GetCurrent(0)->name(), "wave");
  EXPECT_EQ(state_.SetAnimation(-1, "wave", true), nullptr);
}

TEST_F(Tracks, ALongLoopKeepsOnlyItsTimeIntoTheCurrentRun) {
  state_.SetAnimation(0, "wave", true);
  // 10000 s in 0.1 s steps gives about 10000 loops; the tolerance of 2 absorbs rounding, since 0.1
  // is not exact in binary.
  Steps(100000, 0.1f);
  EXPECT_LT(state_.GetCurrent(0)->trackTime(), 1.0f);
  EXPECT_NEAR(static_cast<float>(completed_.size()), 10000.0f, 2.0f);
}

}  // namespace
