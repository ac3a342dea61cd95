/*
 * Checks the state player that moves between clips by flags, triggers and clip ends. SetUp builds
 * three states and four transitions, and the tests set parameters, step frames and read the
 * current state. Transitions are looked for after a frame, while Play and re-enabling are expected
 * to act at once.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "tests/common/WorldFixture.h"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorCondition;
using engine::AnimatorTransition;

// A power of two, so frame times add up exactly: the 0.25 s wave takes 16 frames.
constexpr float kStep = 1.0f / 64.0f;

// A hero with idle, walk and a one-shot wave, as a state player holds them.
class AnimatorTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::GameObject* hero = scene().CreateObject("Hero");
    // Add states and transitions before this scope closes, since the tests expect Idle to be
    // current once SetUp is done.
    engine::World::Construction scope(world());
    animator_ = hero->AddComponent<Animator>();
    for (const char* state : {"Idle", "Walk"}) animator_->AddState(state, AnimationClip("", 0.5f).Looping());
    AnimationClip wave("", 0.25f);
    wave.Event(0.1f, [this] { log_.push_back("wave"); });
    animator_->AddState("Wave", wave);
    animator_->AddTransition({"Idle", "Walk", {AnimatorCondition::If("moving")}});
    animator_->AddTransition({"Walk", "Idle", {AnimatorCondition::If("moving", false)}});
    animator_->AddTransition({"", "Wave", {AnimatorCondition::Trigger("wave")}});
    // No condition, but the exit flag is set: the wave leaves for Idle when its clip has run out.
    animator_->AddTransition({"Wave", "Idle", {}, true});
  }
  void Steps(int n) { Frames(n, kStep); }
  Animator* animator_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(AnimatorTest, EntersTheFirstStateAndFollowsItsFlags) {
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  animator_->SetBool("moving", true);
  EXPECT_TRUE(animator_->GetBool("moving"));
  Steps(1);
  EXPECT_TRUE(animator_->IsInState("Walk"));
  // 100 frames are about 1.56 s, three full runs of the 0.5 s clip.
  Steps(100);
  EXPECT_TRUE(animator_->IsInState("Walk")) << "a looping state stays";
  animator_->SetBool("moving", false);
  Steps(1);
  EXPECT_TRUE(animator_->IsInState("Idle"));
}

TEST_F(AnimatorTest, TriggerIsUsedUpAndExitTimeWaitsForTheClip) {
  animator_->SetBool("moving", true);
  Steps(1);
  animator_->SetTrigger("wave");
  Steps(1);
  EXPECT_TRUE(animator_->IsInState("Wave")) << "from any state";
  EXPECT_FALSE(animator_->IsTriggerSet("wave"));
  // Otherwise Idle would have a transition to Walk waiting as soon as the wave ends.
  animator_->SetBool("moving", false);
  // 15 frames are 0.234 s, past the event at 0.1 s and one frame short of the clip's end. The
  // frame that entered Wave does not count towards it.
  Steps(15);
  EXPECT_TRUE(animator_->IsInState("Wave")) << "not before its clip has run to the end";
  EXPECT_EQ(log_, (std::vector<std::string>{"wave"}));
  Steps(1);
  EXPECT_TRUE(animator_->IsInState("Idle"));

  // A trigger left set with no transition to take stays until reset.
  animator_->SetTrigger("unused");
  Steps(3);
  EXPECT_TRUE(animator_->IsTriggerSet("unused"));
  animator_->ResetTrigger("unused");
  EXPECT_FALSE(animator_->IsTriggerSet("unused"));
}

TEST_F(AnimatorTest, PlayJumpsAndDisablingStartsOverFromTheDefault) {
  // Without the flag, the transition from Walk to Idle would be taken during the frames below.
  animator_->SetBool("moving", true);
  animator_->Play("Walk");
  EXPECT_TRUE(animator_->IsInState("Walk"));
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.0f);
  // 16 frames are 0.25 s, half of the 0.5 s clip.
  Steps(16);
  EXPECT_FLOAT_EQ(animator_->normalizedTime(), 0.5f);

  animator_->Play("Run");
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "no state \"Run\""));
  EXPECT_TRUE(animator_->IsInState("Walk"));

  // The re-enabled player goes to the new default and not back to Walk, where it was.
  animator_->defaultState = "Wave";
  animator_->SetEnabled(false);
  animator_->SetEnabled(true);
  EXPECT_TRUE(animator_->IsInState("Wave"));
}

}  // namespace
