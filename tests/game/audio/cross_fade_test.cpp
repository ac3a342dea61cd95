/*
 * Follows the change from one music theme to another, first by calling the manager's Switch
 * directly and then through MusicController, which asks for changes on scene loads and booster
 * events. A change takes about two seconds: one for the old theme to fall silent and one for the
 * new theme to rise. That is why many tests advance 2.1 seconds before looking at the outcome. The
 * rows have distinct volumes, so the level a theme ends at shows which row it was taken from.
 * Scene loads also move the saved theme, while boosters leave it as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "game/audio/MusicController.h"
#include "game/boosters/Booster.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using audio_testing::AudioFixture;
using kestrune::BoostType;
using kestrune::MusicController;

// Eight of these steps make one second, which is one half of a change.
constexpr float kStep = 0.125f;  // exact in binary, so the fade reaches its ends on a known frame

class CrossFadeTest : public AudioFixture {
 protected:
  AudioManager* Manager(std::vector<Music> musics = ThreeThemes()) {
    return AddManager({SoundRow(Sounds::ClickSound)}, std::move(musics));
  }
};

struct FadeCase {
  MusicTheme from;
  MusicTheme to;
};

// Frame by frame with a fixed step: the old theme falls from its row's volume to nothing over one
// second, stops, and the new one rises over the next second to the *old* row's volume.
TEST_F(CrossFadeTest, FadesOutThenInToThePreviousThemesVolume) {
  // The expected end volumes are 0.5, 0.6 and 0.9, taken from the old rows. The new rows hold 0.6,
  // 0.9 and 0.5, so using the wrong row fails in every case.
  const FadeCase cases[] = {{MusicTheme::MainTheme_02, MusicTheme::MainTheme},
                            {MusicTheme::MainTheme, MusicTheme::BoostTheme},
                            {MusicTheme::BoostTheme, MusicTheme::MainTheme_02}};
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(kestrune::hc_kestrune_core::EnumName(c.from) + " -> " + kestrune::hc_kestrune_core::EnumName(c.to));
    AudioManager* manager = Manager();
    auto channelOf = [&](MusicTheme theme) {
      return theme == MusicTheme::MainTheme ? manager->mainTheme
                                            : theme == MusicTheme::BoostTheme ? manager->boostTheme : manager->mainTheme_02;
    };
    float previousVolume = 0.0f;
    for (const Music& row : manager->musics) {
      if (row.music == c.from) previousVolume = row.volume;
    }
    const auto out = channelOf(c.from);
    const auto in = channelOf(c.to);
    manager->PlayMusic(c.from);
    Frames(1, kStep);
    // Clearing the log here means the old theme's name, checked below, can only have been logged
    // by Switch.
    logs_.Clear();

    manager->Switch(c.from, c.to);  // runs its first step at once, with this frame's time
    EXPECT_TRUE(logs_.Contains(kestrune::hc_kestrune_core::EnumName(c.from)));
    EXPECT_FLOAT_EQ(out->volume(), previousVolume * 0.875f);
    // Switch has already taken one step, so frame 1 expects a factor of 0.75 and frame 7 expects
    // 0.875 - 0.875 = 0. Even at zero the old theme still counts as playing; it stops on the frame
    // after.
    for (int frame = 1; frame <= 7; ++frame) {
      Frames(1, kStep);
      EXPECT_FLOAT_EQ(out->volume(), previousVolume * (0.875f - kStep * static_cast<float>(frame))) << frame;
      EXPECT_TRUE(Playing(out));
      EXPECT_FALSE(Playing(in));
    }
    Frames(1, kStep);  // the old theme stops; the new one starts and takes its first step at once
    EXPECT_FALSE(Playing(out));
    EXPECT_TRUE(Playing(in));
    EXPECT_FLOAT_EQ(in->volume(), previousVolume * kStep);
    // The frame count runs on from the fade-out. The new theme took its first step in frame 8, so
    // frame 9 has two steps, a factor of 0.25, and frame 15 has eight, a factor of 1. Frames 16 to
    // 18 check that the volume then holds.
    for (int frame = 9; frame <= 18; ++frame) {
      Frames(1, kStep);
      EXPECT_FLOAT_EQ(in->volume(), previousVolume * std::min(1.0f, kStep * static_cast<float>(frame - 7))) << frame;
    }
    EXPECT_TRUE(Playing(in));
    world().Destroy(&manager->gameObject());
    Frames(1);
  }
}

TEST_F(CrossFadeTest, AMissingPreviousThemeFadesTheMainThemeAndBringsTheNewOneInSilent) {
  // There is no MainTheme_02 row, so the Switch below names an old theme that has neither a
  // channel nor a volume.
  AudioManager* manager = Manager({MusicRow(MusicTheme::MainTheme, 0.6f), MusicRow(MusicTheme::BoostTheme, 0.9f)});
  manager->PlayMusic(MusicTheme::MainTheme);
  Frames(1, kStep);
  manager->Switch(MusicTheme::MainTheme_02, MusicTheme::BoostTheme);
  EXPECT_TRUE(logs_.Contains("MainTheme"));
  // With no row to read, the fade starts from a volume of 0, so the main theme drops from 0.6 to
  // silence in the first step and does not fall gradually.
  EXPECT_EQ(manager->mainTheme->volume(), 0.0f);
  // This outlasts both halves of the change, so the zero volume below is where the new theme
  // settles and not a point on its way up.
  Run(2.5, kStep);
  EXPECT_FALSE(Playing(manager->mainTheme));
  EXPECT_TRUE(Playing(manager->boostTheme));
  EXPECT_EQ(manager->boostTheme->volume(), 0.0f);
}

// Two scenes that each hold a music controller, as locations do.
class MusicControllerTest : public CrossFadeTest {
 protected:
  void SetUp() override {
    CrossFadeTest::SetUp();
    for (int index : {0, 1}) {
      // Both scenes carry a controller and a manager. On the second load the new manager gives way
      // to the first one, whose music goes on, while the scene's own controller decides on the
      // next theme.
      world().RegisterScene(index, "Scene" + std::to_string(index), [this](engine::Scene& scene) {
        engine::GameObject* music = scene.CreateObject("Music");
        music->AddComponent<MusicController>();
        engine::GameObject* audio = scene.CreateObject("AudioManager");
        auto* manager = audio->AddComponent<AudioManager>();
        manager->musics = ThreeThemes();
      });
    }
  }
  // The theme is stored as its number in text: the tests read "0" for MainTheme and "2" for
  // MainTheme_02.
  std::string SavedTheme() { return engine::services().prefs().GetString("currentTheme"); }
  MusicController* Controller() { return world().FindObjectOfType<MusicController>(); }
};

TEST_F(MusicControllerTest, FirstSceneStartsTheSavedThemeAndLaterScenesAlternate) {
  world().LoadSceneNow(0);
  Frames(1);
  // The pointer stays usable through the loads below because the first manager survives them.
  AudioManager* manager = AudioManager::instance();
  ASSERT_NE(manager, nullptr);
  // Saved default, played at once at its row's volume, nothing saved anew.
  EXPECT_TRUE(Playing(manager->mainTheme_02));
  EXPECT_FLOAT_EQ(manager->mainTheme_02->volume(), 0.5f);
  EXPECT_FALSE(Playing(manager->mainTheme));
  EXPECT_EQ(SavedTheme(), "2");
  EXPECT_FALSE(logs_.Contains("Switching music"));

  world().LoadScene(1);
  Frames(2);
  EXPECT_EQ(SavedTheme(), "0");
  EXPECT_EQ(Controller()->currentTheme(), MusicTheme::MainTheme);
  EXPECT_TRUE(logs_.Contains("Switching music"));
  EXPECT_TRUE(Playing(manager->mainTheme_02));  // fading out
  // Just over one second ends the fade-out, so the old theme has stopped and the new one has
  // begun. The second run of 1.1 seconds completes the rise.
  Run(1.1);
  EXPECT_FALSE(Playing(manager->mainTheme_02));
  EXPECT_TRUE(Playing(manager->mainTheme));
  Run(1.1);
  EXPECT_FLOAT_EQ(manager->mainTheme->volume(), 0.5f);  // the old row's volume

  world().LoadScene(0);
  Frames(2);
  EXPECT_EQ(SavedTheme(), "2");
  Run(2.1);
  EXPECT_TRUE(Playing(manager->mainTheme_02));
  EXPECT_FALSE(Playing(manager->mainTheme));
}

// The alternation goes on where the last run stopped: a new run starts the saved theme directly.
TEST_F(MusicControllerTest, ANewRunStartsWhereTheLastOneLeftOff) {
  engine::services().prefs().SetString("currentTheme", "0");
  // Scene 1 is loaded first here, so starting the saved theme directly depends on being the first
  // scene of the run and not on the scene's index.
  world().LoadSceneNow(1);
  Frames(1);
  EXPECT_TRUE(Playing(AudioManager::instance()->mainTheme));
  EXPECT_FALSE(Playing(AudioManager::instance()->mainTheme_02));
  EXPECT_EQ(SavedTheme(), "0");
}

struct BoostCase {
  BoostType type;
  bool switches;
};

TEST_F(MusicControllerTest, OnlyTheCombinedBoosterBringsTheBoostThemeAndBack) {
  const BoostCase cases[] = {{BoostType::EnergyBooster, false},
                             {BoostType::TapIncomeBooster3x, false},
                             {BoostType::PassiveIncomeBooster3x, false},
                             {BoostType::PassiveAndTapIncome30x, true}};
  world().LoadSceneNow(0);
  Frames(1);
  AudioManager* manager = AudioManager::instance();
  // The cases share one manager, so each activation is undone and its change given time to finish
  // before the next booster is tried.
  for (const BoostCase& c : cases) {
    SCOPED_TRACE(kestrune::hc_kestrune_core::EnumName(c.type));
    kestrune::Booster::OnBoostActivated.Raise(c.type, true);
    Run(2.1);
    EXPECT_EQ(Playing(manager->boostTheme), c.switches);
    EXPECT_EQ(Playing(manager->mainTheme_02), !c.switches);
    if (c.switches) {
      // The boost theme takes over 0.5 from the MainTheme_02 row, although its own row says 0.9.
      EXPECT_FLOAT_EQ(manager->boostTheme->volume(), 0.5f);
    }
    kestrune::Booster::OnBoostActivated.Raise(c.type, false);
    Run(2.1);
    EXPECT_FALSE(Playing(manager->boostTheme));
    EXPECT_TRUE(Playing(manager->mainTheme_02));
    if (c.switches) {
      EXPECT_FLOAT_EQ(manager->mainTheme_02->volume(), 0.9f);  // the boost row's volume
    }
    // A booster's theme is temporary and must not be saved, or the next scene load would alternate
    // from the wrong theme.
    EXPECT_EQ(SavedTheme(), "2");
  }
}

TEST_F(MusicControllerTest, ADisabledControllerIgnoresBoosters) {
  world().LoadSceneNow(0);
  Frames(1);
  Controller()->SetEnabled(false);
  kestrune::Booster::OnBoostActivated.Raise(BoostType::PassiveAndTapIncome30x, true);
  // The new theme would start only after the one-second fade-out, so a shorter wait could pass
  // even if the event had been handled.
  Run(2.1);
  EXPECT_FALSE(Playing(AudioManager::instance()->boostTheme));
}

}  // namespace
