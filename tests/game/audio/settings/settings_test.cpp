/*
 * Builds a settings popup, its three switches, an audio manager and a feedback button, then raises
 * button clicks and checks what follows. A click on a switch changes what it shows, saves its key
 * and mutes the manager's sounds or music, or turns haptics off. Build only creates the objects; a
 * frame has to run before the switches are checked or pressed. Preferences outlive a world reset,
 * which the restart test relies on and the per-switch test has to undo.
 */
#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/settings/ButtonVibration.h"
#include "game/audio/settings/SettingPopup.h"
#include "game/audio/settings/Toggle.h"
#include "services/haptics/Haptics.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using audio_testing::AudioFixture;
using kestrune::SettingPopup;
using kestrune::SettingType;
using kestrune::Toggle;

// A settings popup with its three switches, an audio manager and a clickable button with click
// feedback, built the way a scene builder does.
class SettingsTest : public AudioFixture {
 protected:
  // These pointers own nothing. The world holds the objects, so a Built must not be used after
  // ResetWorld.
  struct Built {
    AudioManager* audio = nullptr;
    SettingPopup* popup = nullptr;
    Toggle* toggles[3] = {};
    engine::ui::Button* feedbackButton = nullptr;
  };

  Built Build() {
    Built b;
    // The scope stays open until Build returns, so the fields assigned after each AddComponent,
    // such as a toggle's type and its two child objects, are set before the components start.
    engine::World::Construction building(world());
    engine::GameObject* audioObject = scene().CreateObject("AudioManager");
    b.audio = audioObject->AddComponent<AudioManager>();
    b.audio->sounds = {SoundRow(Sounds::ClickSound), SoundRow(Sounds::PopupSound)};
    b.audio->musics = ThreeThemes();

    engine::GameObject* popupObject = scene().CreateObject("SettingPopup");
    b.popup = popupObject->AddComponent<SettingPopup>();
    const SettingType kinds[] = {SettingType::Vibration, SettingType::Music, SettingType::Sounds};
    for (int i = 0; i < 3; ++i) {
      engine::GameObject* switchObject = popupObject->AddChild(kestrune::hc_kestrune_core::EnumName(kinds[i]));
      switchObject->AddComponent<engine::ui::Button>();
      Toggle* toggle = switchObject->AddComponent<Toggle>();
      toggle->type = kinds[i];
      toggle->toggleOn = switchObject->AddChild("On");
      toggle->toggleOff = switchObject->AddChild("Off");
      b.toggles[i] = toggle;
    }
    engine::GameObject* buttonObject = scene().CreateObject("Button");
    b.feedbackButton = buttonObject->AddComponent<engine::ui::Button>();
    buttonObject->AddComponent<kestrune::ButtonVibration>();
    return b;
  }

  // Raises the click event directly, so no pointer position or hit test takes part.
  static void Press(Toggle* toggle) { toggle->gameObject().GetComponent<engine::ui::Button>()->onClick.Raise(); }
  // Needs the On object active and the Off object inactive, so a switch that shows both, or
  // neither, does not count as on.
  static bool ShowsOn(Toggle* toggle) { return toggle->toggleOn->activeSelf() && !toggle->toggleOff->activeSelf(); }
  // True for an empty list, as is NoneMuted. For a partly muted list both return false, so
  // checking the pair tells a full mute from a partial one.
  static bool AllMuted(const std::vector<engine::Handle<engine::AudioSource>>& channels) {
    for (const auto& c : channels) {
      if (!c->mute()) return false;
    }
    return true;
  }
  static bool NoneMuted(const std::vector<engine::Handle<engine::AudioSource>>& channels) {
    for (const auto& c : channels) {
      if (c->mute()) return false;
    }
    return true;
  }
  std::string Saved(const char* key) { return engine::services().prefs().GetString(key); }
};

TEST_F(SettingsTest, FirstRunShowsEverythingOnAndMutesNothing) {
  Built b = Build();
  Frames(1);
  for (Toggle* toggle : b.toggles) {
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(ShowsOn(toggle));
  }
  EXPECT_TRUE(NoneMuted(b.audio->soundsSource));
  EXPECT_TRUE(NoneMuted(b.audio->musicsSource));
  EXPECT_TRUE(haptics::HapticsActive());
  // The keys already read "true" after one frame, although no switch has been pressed.
  EXPECT_EQ(Saved("Vibration_setting"), "true");
  EXPECT_EQ(Saved("Music_setting"), "true");
  EXPECT_EQ(Saved("Sounds_setting"), "true");
}

struct SwitchCase {
  int toggle;  // index in Built::toggles
  const char* key;
};

// One press: the switch shows off, its key reads false, and only what it controls goes quiet. A
// second press undoes all of it.
TEST_F(SettingsTest, EachSwitchSavesItsKeyAndSilencesOnlyItsOwnOutput) {
  const SwitchCase cases[] = {{0, "Vibration_setting"}, {1, "Music_setting"}, {2, "Sounds_setting"}};
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case has to begin as a first run. Resetting the world alone would keep the keys saved
    // by the case before.
    engine::services().prefs().DeleteAll();
    ResetWorld();
    Built b = Build();
    Frames(1);
    Press(b.toggles[c.toggle]);
    EXPECT_FALSE(b.toggles[c.toggle]->isOn());
    EXPECT_FALSE(ShowsOn(b.toggles[c.toggle]));
    EXPECT_EQ(Saved(c.key), "false");
    // For index 1, the music switch, haptics must stay active, all music channels must be muted
    // and no sound channel may be. The comparisons with c.toggle give the expected result for all
    // three switches without a branch.
    EXPECT_EQ(haptics::HapticsActive(), c.toggle != 0);
    EXPECT_EQ(AllMuted(b.audio->musicsSource), c.toggle == 1);
    EXPECT_EQ(NoneMuted(b.audio->musicsSource), c.toggle != 1);
    EXPECT_EQ(AllMuted(b.audio->soundsSource), c.toggle == 2);
    EXPECT_EQ(NoneMuted(b.audio->soundsSource), c.toggle != 2);

    Press(b.toggles[c.toggle]);
    EXPECT_EQ(Saved(c.key), "true");
    EXPECT_TRUE(haptics::HapticsActive());
    EXPECT_TRUE(NoneMuted(b.audio->musicsSource));
    EXPECT_TRUE(NoneMuted(b.audio->soundsSource));
  }
}

TEST_F(SettingsTest, MusicTurnedOffStaysOffAfterARestart) {
  {
    Built b = Build();
    Frames(1);
    Press(b.toggles[1]);
  }
  // World, static state and back end are all replaced while the preferences are kept, so the music
  // switch can be off afterwards only if its saved key was read back.
  ResetWorld();
  engine::ResetStatics();
  engine::SetAudioBackend(std::make_unique<engine::NullAudioBackend>());
  Built b = Build();
  Frames(1);
  EXPECT_FALSE(b.toggles[1]->isOn());
  EXPECT_FALSE(ShowsOn(b.toggles[1]));
  EXPECT_TRUE(AllMuted(b.audio->musicsSource));
  EXPECT_TRUE(NoneMuted(b.audio->soundsSource));
}

TEST_F(SettingsTest, ButtonFeedbackIsASoftPulseAndTheClickSoundUnlessVibrationIsOff) {
  Built b = Build();
  Frames(1);
  b.feedbackButton->onClick.Raise();
  EXPECT_EQ(haptics::delivered().soft, 1);
  EXPECT_TRUE(Playing(b.audio->soundsSource[0]));

  Press(b.toggles[0]);
  // The click sound from the first press may still be playing. Stopping it means the check below
  // can pass only if the second click started it again.
  b.audio->soundsSource[0]->Stop();
  b.feedbackButton->onClick.Raise();
  // The count still stands at 1 from the first click, so the second click added no pulse.
  EXPECT_EQ(haptics::delivered().soft, 1);
  EXPECT_TRUE(Playing(b.audio->soundsSource[0]));
}

// The popup opens and closes through its own buttons and the area around it; the base step shows it
// and plays the popup sound.
TEST_F(SettingsTest, PopupOpensAndClosesThroughItsButtons) {
  Built b = Build();
  engine::ui::Button* open = nullptr;
  engine::ui::Button* close = nullptr;
  engine::ui::Button* field = nullptr;
  {
    // Build's own scope has already closed. The buttons are created and assigned in a new one,
    // before the first frame runs.
    engine::World::Construction building(world());
    open = scene().CreateObject("Open")->AddComponent<engine::ui::Button>();
    close = b.popup->gameObject().AddChild("Close")->AddComponent<engine::ui::Button>();
    field = b.popup->gameObject().AddChild("Field")->AddComponent<engine::ui::Button>();
    b.popup->openButton = open;
    b.popup->closeButton = close;
    b.popup->closeField = field;
  }
  Frames(1);
  // Starting closed makes the first pass of the loop a real change from hidden to shown.
  b.popup->ClosePopup();
  auto* group = b.popup->gameObject().GetComponent<engine::ui::CanvasGroup>();
  // The test adds no CanvasGroup itself, so the popup has to provide its own.
  ASSERT_NE(group, nullptr);
  for (engine::ui::Button* closer : {close, field}) {
    // Stops the sound left from the previous opening, so that each opening has to start it anew.
    b.audio->soundsSource[1]->Stop();
    open->onClick.Raise();
    EXPECT_TRUE(Playing(b.audio->soundsSource[1]));  // the popup sound
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    closer->onClick.Raise();
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    // The popup is hidden through its group, so it must also stop blocking raycasts, or an
    // invisible popup would catch clicks meant for what lies behind it.
    EXPECT_FALSE(group->blocksRaycasts);
  }
}

}  // namespace
