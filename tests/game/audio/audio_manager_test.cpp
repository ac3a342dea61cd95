/*
 * Runs an audio manager against a null back end and reads what would be heard from its channels,
 * voices and logs. The fixture's AddManager fills the rows and creates the manager; the tests then
 * call it and look at soundsSource and musicsSource, whose order follows the rows. A manager that
 * is created while an earlier one lives removes itself, so the tests that loop over cases destroy
 * theirs and run a frame before building the next. Saved preferences feed the mute state when a
 * manager is created.
 */
#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using audio_testing::AudioFixture;
using AudioManagerTest = AudioFixture;

// Children come in row order, sounds before music, and each name joins the kind, the index within
// its own list and the enum name. The index keeps names apart when two rows share a theme, as
// Music_0_MainTheme and Music_3_MainTheme do here.
TEST_F(AudioManagerTest, BuildsOneNamedChildChannelPerRow) {
  Sound looping = SoundRow(Sounds::FollowersSound);
  looping.loop = true;
  std::vector<Music> musics = ThreeThemes();
  musics.push_back(MusicRow(MusicTheme::MainTheme, 0.3f));  // a second main-theme row
  AudioManager* manager = AddManager({SoundRow(Sounds::ClickSound), looping}, musics);

  engine::GameObject& object = manager->gameObject();
  const char* names[] = {"Sound_0_ClickSound", "Sound_1_FollowersSound", "Music_0_MainTheme", "Music_1_BoostTheme",
                         "Music_2_MainTheme_02", "Music_3_MainTheme"};
  // This check is fatal because the loop below indexes children up to the expected count and reads
  // through each pointer.
  ASSERT_EQ(object.childCount(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(object.child(i)->name(), names[i]);

  ASSERT_EQ(manager->soundsSource.size(), 2u);
  ASSERT_EQ(manager->musicsSource.size(), 4u);
  // The row and the list must refer to the same channel, so that code going through either one
  // controls the same sound.
  EXPECT_EQ(manager->soundsSource[1].get(), manager->sounds[1].source.get());
  EXPECT_EQ(manager->soundsSource[1]->clip(), looping.clip);
  EXPECT_TRUE(manager->soundsSource[1]->loop());
  EXPECT_FALSE(manager->soundsSource[0]->loop());
  // Of two rows with one theme, the last one's channel is the theme's.
  EXPECT_EQ(manager->mainTheme.get(), manager->musicsSource[3].get());
  EXPECT_EQ(manager->boostTheme.get(), manager->musicsSource[1].get());
  EXPECT_EQ(manager->mainTheme_02.get(), manager->musicsSource[2].get());
}

// Rows 1 and 2 share BlockSound, so a lookup by effect has two candidates and must settle on row 1
// for both playing and stopping.
TEST_F(AudioManagerTest, RowsSharingAnEffectPlayAndStopOnlyTheFirst) {
  AudioManager* manager = AddManager({SoundRow(Sounds::ClickSound), SoundRow(Sounds::BlockSound), SoundRow(Sounds::BlockSound)});
  manager->PlaySound(Sounds::BlockSound);
  manager->PlaySound(Sounds::BlockSound);
  EXPECT_TRUE(Playing(manager->soundsSource[1]));
  // Two requests give two starts on the one voice: a repeated effect restarts its channel and does
  // not spill over to the idle duplicate in row 2.
  EXPECT_EQ(Voice(manager->soundsSource[1])->starts, 2);
  EXPECT_FALSE(Playing(manager->soundsSource[2]));
  EXPECT_FALSE(Playing(manager->soundsSource[0]));

  // PlaySound does not reach the duplicate row, so it is started directly. It then has to outlast
  // StopSound, which ends row 1 alone.
  manager->soundsSource[2]->Play();
  manager->StopSound(Sounds::BlockSound);
  EXPECT_FALSE(Playing(manager->soundsSource[1]));
  EXPECT_TRUE(Playing(manager->soundsSource[2]));
}

TEST_F(AudioManagerTest, ReplayingARowStartsItsClipAgainFromTheTop) {
  AudioManager* manager = AddManager({SoundRow(Sounds::UpgradeSound, 1.0)});
  manager->PlaySound(Sounds::UpgradeSound);
  Frames(30);
  // The one-second clip has to be under way here, past 0.3 seconds, or the zero read after the
  // second play would not prove a restart.
  EXPECT_GT(manager->soundsSource[0]->time(), 0.3f);
  manager->PlaySound(Sounds::UpgradeSound);
  EXPECT_EQ(manager->soundsSource[0]->time(), 0.0f);
  EXPECT_TRUE(Playing(manager->soundsSource[0]));
}

TEST_F(AudioManagerTest, MissingEffectsAreLoggedAndMissingThemesAreNot) {
  AudioManager* manager = AddManager({SoundRow(Sounds::ClickSound)}, {MusicRow(MusicTheme::MainTheme)});
  int requests = 0;
  // The event belongs to the class and not to a manager. It is raised for a play request even if
  // no row matches, while StopSound leaves it alone, so the two calls below count as one request.
  auto counting = AudioManager::OnSoundRequested.Connect([&](Sounds) { ++requests; });
  manager->PlaySound(Sounds::LogoSound);
  manager->StopSound(Sounds::BuildingSound);
  // The two spaces after the colon are part of the logged text being matched.
  EXPECT_EQ(logs_.Count("AudioManager: Sound not found in list:  LogoSound"), 1);
  EXPECT_EQ(logs_.Count("AudioManager: Sound not found in list:  BuildingSound"), 1);
  EXPECT_EQ(requests, 1);
  EXPECT_EQ(backend_->audibleCount(), 0u);

  logs_.Clear();
  // IsMusicPlaying follows the request and not the output: asking for BoostTheme, which has no
  // row, still turns it true while no theme channel plays and nothing is logged.
  EXPECT_FALSE(manager->IsMusicPlaying());
  manager->PlayMusic(MusicTheme::BoostTheme);
  EXPECT_TRUE(manager->IsMusicPlaying());
  EXPECT_TRUE(logs_.entries().empty());
  EXPECT_FALSE(Playing(manager->mainTheme));
}

struct SpreadCase {
  float volume;
  float pitch;
  float randomVolume;
  float randomPitch;
};

// Volume and pitch land within the row's value times 1 +- half the spread, and over many plays both
// halves of the range come up; without a spread they are exact.
TEST_F(AudioManagerTest, PlaysWithTheRowsRandomSpread) {
  // A spread is the full width of the range as a fraction of the base value. In the first case 0.7
  // with spread 0.1 gives volumes from 0.665 to 0.735; in the second 0.5 with 0.4 gives 0.4 to
  // 0.6, with the pitch fixed at 1.5.
  const SpreadCase cases[] = {{0.7f, 1.0f, 0.1f, 0.1f}, {0.5f, 1.5f, 0.4f, 0.0f}, {1.0f, 0.8f, 0.0f, 0.2f}, {0.3f, 1.0f, 0.0f, 0.0f}};
  for (const SpreadCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.volume << " " << c.pitch << " " << c.randomVolume << " " << c.randomPitch);
    Sound row = SoundRow(Sounds::MoneyGetSound);
    row.volume = c.volume;
    row.pitch = c.pitch;
    row.randomVolume = c.randomVolume;
    row.randomPitch = c.randomPitch;
    AudioManager* manager = AddManager({row});
    const auto& channel = manager->soundsSource[0];
    // The starting extremes lie outside what the cases can produce, so the first play replaces all
    // four.
    float lowVolume = 2.0f, highVolume = 0.0f, lowPitch = 9.0f, highPitch = 0.0f;
    for (int i = 0; i < 400; ++i) {
      manager->PlaySound(Sounds::MoneyGetSound);
      lowVolume = std::min(lowVolume, channel->volume());
      highVolume = std::max(highVolume, channel->volume());
      lowPitch = std::min(lowPitch, channel->pitch());
      highPitch = std::max(highPitch, channel->pitch());
      EXPECT_EQ(Voice(channel)->volume, channel->volume());
      EXPECT_EQ(Voice(channel)->pitch, channel->pitch());
    }
    const float eps = 1e-6f;
    EXPECT_GE(lowVolume, std::min(1.0f, c.volume * (1.0f - c.randomVolume / 2)) - eps);
    EXPECT_LE(highVolume, std::min(1.0f, c.volume * (1.0f + c.randomVolume / 2)) + eps);
    EXPECT_GE(lowPitch, c.pitch * (1.0f - c.randomPitch / 2) - eps);
    EXPECT_LE(highPitch, c.pitch * (1.0f + c.randomPitch / 2) + eps);
    // For 0.7 with spread 0.1 the lowest volume must fall under 0.6825 and the highest must pass
    // 0.7175, which means both outer quarters of the range were hit. If draws are even, 400 plays
    // miss one of them with a chance of about 0.75 to the power 400. A range reaching above 1
    // skips this check, because the cap on volume would cut off its upper part.
    if (c.randomVolume > 0.0f && c.volume * (1.0f + c.randomVolume / 2) <= 1.0f) {
      EXPECT_LT(lowVolume, c.volume * (1.0f - c.randomVolume / 4));
      EXPECT_GT(highVolume, c.volume * (1.0f + c.randomVolume / 4));
    } else if (c.randomVolume == 0.0f) {
      EXPECT_EQ(lowVolume, c.volume);
      EXPECT_EQ(highVolume, c.volume);
    }
    if (c.randomPitch > 0.0f) {
      EXPECT_LT(lowPitch, c.pitch * (1.0f - c.randomPitch / 4));
      EXPECT_GT(highPitch, c.pitch * (1.0f + c.randomPitch / 4));
    } else {
      EXPECT_EQ(lowPitch, c.pitch);
    }
    // The next case's manager would remove itself if this one were still alive.
    world().Destroy(&manager->gameObject());
    Frames(1);
  }
}

TEST_F(AudioManagerTest, FirstManagerSurvivesLoadsAndLaterOnesRemoveThemselves) {
  world().RegisterScene(0, "First", [](engine::Scene&) {});
  world().RegisterScene(1, "Second", [](engine::Scene&) {});
  world().LoadSceneNow(0);
  AudioManager* first = AddManager({SoundRow(Sounds::ClickSound)}, {MusicRow(MusicTheme::MainTheme)});
  EXPECT_EQ(AudioManager::instance(), first);
  first->PlayMusic(MusicTheme::MainTheme);

  world().LoadScene(1);
  // The requested load happens during this frame. It has to come before AddManager, which puts its
  // object in the active scene.
  Frames(1);
  AudioManager* second = AddManager({SoundRow(Sounds::ClickSound)});
  // The second manager's object is destroyed in the next frame, after which the raw pointer must
  // not be used. The handle can still be tested and turns false once the object is gone.
  engine::Handle<engine::GameObject> secondObject(&second->gameObject());
  Frames(1);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(AudioManager::instance(), first);
  // The music carried on through the load.
  EXPECT_TRUE(Playing(first->mainTheme));
  EXPECT_TRUE(first->IsMusicPlaying());
}

TEST_F(AudioManagerTest, MutesAreApartPerKindAndApartFromVolume) {
  AudioManager* manager = AddManager({SoundRow(Sounds::ClickSound), SoundRow(Sounds::PopupSound)}, ThreeThemes());
  manager->PlaySound(Sounds::ClickSound);
  manager->PlayMusic(MusicTheme::MainTheme);
  manager->MuteSounds(true);
  // PopupSound has not been played, so its channel may have no voice yet and null is accepted. The
  // next loop covers that channel through the source's own flag.
  for (const auto& channel : manager->soundsSource) EXPECT_TRUE(Voice(channel) == nullptr || Voice(channel)->mute);
  for (const auto& channel : manager->soundsSource) EXPECT_TRUE(channel->mute());
  for (const auto& channel : manager->musicsSource) EXPECT_FALSE(channel->mute());

  manager->MuteMusic(true);
  manager->MuteSounds(false);
  for (const auto& channel : manager->musicsSource) EXPECT_TRUE(channel->mute());
  EXPECT_FALSE(manager->soundsSource[0]->mute());
  // A muted theme still fades: its volume moves, and it stays silent.
  manager->Switch(MusicTheme::MainTheme, MusicTheme::BoostTheme);
  Run(0.5);
  // Half of the one-second fade-out leaves 0.6 * 0.5 = 0.3. The tolerance leaves room for the step
  // that Switch takes at once.
  EXPECT_NEAR(manager->mainTheme->volume(), 0.6f * 0.5f, 0.02f);
  EXPECT_TRUE(Voice(manager->mainTheme)->mute);
}

// A null setting means the key is not written at all. The strings say whether the output is on, so
// "false" pairs with a muted flag of true.
struct SavedMuteCase {
  const char* soundsSetting;
  const char* musicSetting;
  bool soundsMuted;
  bool musicMuted;
};

// What the player last chose on the settings switches holds from the moment the manager exists,
// before any switch has run (the boot scene's sounds come first).
TEST_F(AudioManagerTest, StartsWithTheSavedSwitches) {
  const SavedMuteCase cases[] = {{nullptr, nullptr, false, false},
                                 {"false", "true", true, false},
                                 {"true", "false", false, true},
                                 {"false", "false", true, true}};
  for (const SavedMuteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.soundsSetting ? c.soundsSetting : "-") << " " << (c.musicSetting ? c.musicSetting : "-"));
    // Keys from the previous case would otherwise remain and stand in for a null setting.
    engine::services().prefs().DeleteAll();
    if (c.soundsSetting) engine::services().prefs().SetString("Sounds_setting", c.soundsSetting);
    if (c.musicSetting) engine::services().prefs().SetString("Music_setting", c.musicSetting);
    AudioManager* manager = AddManager({SoundRow(Sounds::LogoSound)}, {MusicRow(MusicTheme::MainTheme)});
    // No frame runs between creation and these checks, so the mutes must already be in place when
    // AddManager returns.
    EXPECT_EQ(manager->soundsSource[0]->mute(), c.soundsMuted);
    EXPECT_EQ(manager->musicsSource[0]->mute(), c.musicMuted);
    world().Destroy(&manager->gameObject());
    Frames(1);
  }
}

}  // namespace
