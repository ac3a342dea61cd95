/*
 * Checks the loading screen from the first launch to later scene changes: the wait for consent,
 * the choice of the first scene, the timed bar, and the fades between scenes. Tests prepare the
 * save, boot scene 0 and run frames until something should have happened. The screen outlives the
 * scene that made it, so it can still be inspected after a change.
 */
#include "game/flow/LoadingScreen.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Services.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using flow_test::FlowFixture;

using LoadingScreenTest = FlowFixture;

TEST_F(LoadingScreenTest, AFirstRunWaitsForThePrivacyTermsAndLaterRunsDoNot) {
  Boot();
  Run(20.0);
  EXPECT_EQ(ActiveScene(), 0) << "nothing loads before acceptance";
  EXPECT_FALSE(screen()->LoadingStarted());
  EXPECT_EQ(engine::services().prefs().GetString("loading_privacy"), "false");

  screen()->AcceptPrivacy();
  EXPECT_EQ(engine::services().prefs().GetString("loading_privacy"), "true");
  EXPECT_LT(SecondsUntilScene(2, 6.0), 6.0);

  // Keeps the save but replaces the world and statics, so only the stored acceptance can let this
  // launch through.
  Relaunch(true);
  Boot();
  EXPECT_LT(SecondsUntilScene(2, 6.0), 6.0) << "a later launch loads without asking";
}

TEST_F(LoadingScreenTest, OpensTheSavedLocationOrTheFirstOne) {
  // Scene 2 is the fallback. An absent entry uses it silently, while an unusable one, such as 0,
  // 17 or a text where a number is expected, also logs a warning.
  struct Case {
    const char* what;
    std::function<void()> save;
    int opened;
    bool warned;
  } cases[] = {
      {"nothing saved", [] {}, 2, false},
      {"Scene = 4", [this] { SaveScene(4); }, 4, false},
      {"Scene = 1 (the map)", [this] { SaveScene(1); }, 1, false},
      {"the boot scene itself", [this] { SaveScene(0); }, 2, true},
      {"a scene not in the build", [this] { SaveScene(17); }, 2, true},
      {"a text entry", [] { engine::services().prefs().SetString("Scene", "4"); }, 2, true},
  };
  for (const Case& c : cases) {
    // Wipes the save, so acceptance and the location have to be written after it and before the
    // boot.
    Relaunch(false);
    logs_.Clear();
    AcceptedBefore();
    c.save();
    Boot();
    SecondsUntilScene(c.opened, 6.0);
    Frames(2);
    EXPECT_EQ(ActiveScene(), c.opened) << c.what;
    EXPECT_EQ(logs_.Contains(engine::LogLevel::Warning, "\"Scene\""), c.warned) << c.what;
  }
}

// Frame times that do not divide a second evenly, and one much larger than the others.
TEST_F(LoadingScreenTest, TheBarFillsInTwoAndAHalfSecondsAtAnyFrameRate) {
  for (float dt : {1.0f / 30.0f, 1.0f / 60.0f, 1.0f / 144.0f, 0.1f}) {
    Relaunch(false);
    AcceptedBefore();
    Boot();
    double t = 0.0, fillStart = -1.0, fillEnd = -1.0, fadedIn = -1.0;
    while (ActiveScene() == 0 && t < 10.0) {
      Frames(1, dt);
      t += dt;
      const float fill = screen()->loadingBar->fillAmount;
      if (fadedIn < 0 && screen()->_canvasGroup->alpha >= 1.0f) fadedIn = t;
      // The first filled frame began one dt earlier, and that is when the filling started.
      if (fillStart < 0 && fill > 0.0f) fillStart = t - dt;
      if (fillEnd < 0 && fill >= 1.0f) fillEnd = t;
    }
    // Start and end are each seen at frame boundaries, so two frames of error are allowed: about
    // 0.2 seconds at a dt of 0.1.
    const double slack = 2.0 * dt + 1e-3;
    EXPECT_NEAR(fadedIn, 1.0, slack) << "dt " << dt;
    EXPECT_NEAR(fillEnd - fillStart, 2.5, slack) << "dt " << dt;
    EXPECT_NEAR(t, 4.5, 3.0 * dt + 0.02) << "dt " << dt << ": the whole routine";
    EXPECT_EQ(screen()->_canvasGroup->alpha, 0.0f) << "faded out before the scene changed";
  }
}

TEST_F(LoadingScreenTest, ParticlesStopLoopingOnceTheBarIsFull) {
  AcceptedBefore();
  Boot();
  auto* particles = world().FindAnywhere("Particles")->GetComponent<engine::ParticleSystem>();
  // Fading in takes 1 second and filling 2.5, so the bar is part full at 2.0 seconds and full at
  // 3.6, before the scene changes at about 4.5.
  Run(2.0);
  EXPECT_TRUE(particles->loop);
  Run(1.6);
  EXPECT_FALSE(particles->loop);
}

TEST_F(LoadingScreenTest, LivesAcrossScenesAndIsNeverDuplicated) {
  AcceptedBefore();
  Boot();
  kestrune::LoadingScreen* first = screen();
  SecondsUntilScene(2, 6.0);
  ASSERT_EQ(screen(), first);
  // Building the boot scene again creates a second loading screen, which has to give way to the
  // first.
  world().LoadSceneNow(0);
  Frames(2);
  EXPECT_EQ(screen(), first);
  EXPECT_EQ(world().persistentScene().FindObjectsOfType<kestrune::LoadingScreen>().size(), 1u);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "loading screen exists already"));
}

class FadeTest : public FlowFixture {
 protected:
  void SetUp() override {
    FlowFixture::SetUp();
    AcceptedBefore();
    Boot();
    SecondsUntilScene(2, 6.0);
    Frames(2);
    // Drops what the initial load recorded, so the tests see just their own fades and sounds.
    played.clear();
    sounds.clear();
  }
};

TEST_F(FadeTest, WaitsOneSecondAfterFadeInBeforeTheSceneChanges) {
  screen()->LoadScene(1);
  Frames(1);
  EXPECT_EQ(played, std::vector<std::string>{"FadeIn"});
  EXPECT_EQ(sounds, std::vector<Sounds>{Sounds::LogoSound});
  // One frame and 0.95 seconds are still under the one-second wait; another 0.1 goes past it.
  Run(0.95);
  EXPECT_EQ(ActiveScene(), 2);
  Run(0.1);
  EXPECT_EQ(ActiveScene(), 1);
  Frames(1);
  EXPECT_EQ(played, (std::vector<std::string>{"FadeIn", "FadeOut"}));
}

TEST_F(FadeTest, BackGoesToTheSavedLocation) {
  SaveScene(3);
  screen()->MoveToPreviousScene();
  Run(1.1);
  EXPECT_EQ(ActiveScene(), 3);
}

TEST_F(FadeTest, ARequestDuringAFadeOrForAMissingSceneChangesNothing) {
  screen()->LoadScene(1);
  Run(0.5);
  screen()->LoadScene(4);
  // Long enough for the first change to finish and for a queued request to show itself by building
  // scene 4.
  Run(2.0);
  EXPECT_EQ(ActiveScene(), 1);
  EXPECT_EQ(builds_[4], 0) << "the second request was dropped";

  // The earlier fades must be forgotten, or the empty list below could not show that scene 42 was
  // refused before any fade began.
  played.clear();
  screen()->LoadScene(42);
  Run(2.0);
  EXPECT_EQ(ActiveScene(), 1);
  EXPECT_TRUE(played.empty()) << "no fade for a scene that cannot open";
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "42"));
}

}  // namespace
