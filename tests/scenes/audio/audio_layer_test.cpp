/*
 * Builds the House and the Forest with the real location builder on an audio backend without a
 * device, then checks the sound and music tables, the settings popup, the saved music setting and
 * the click sound. Clicks raise onClick directly and pass by raycasts and pointer routing, so they
 * show what a button does, not whether a touch can reach it. The audio manager is reached through
 * its static instance, which has to outlive a change of location.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/AudioManager.h"
#include "game/audio/settings/ButtonVibration.h"
#include "game/audio/settings/Toggle.h"
#include "scenes/SceneIndex.h"
#include "scenes/location/LocationScene.h"
#include "tests/common/NullAudioFixture.h"

namespace {

// Two real location scenes with everything the audio layer puts into them.
class AudioLayerTest : public testing_support::NullAudioFixture {
 protected:
  void SetUp() override {
    NullAudioFixture::SetUp();
    world().RegisterScene(scenes::kHouse, "House",
                          [](engine::Scene& s) { scenes::BuildLocationScene(s, scenes::LocationId::House); });
    world().RegisterScene(scenes::kForest, "Forest",
                          [](engine::Scene& s) { scenes::BuildLocationScene(s, scenes::LocationId::Forest); });
  }

  // Inactive or covered buttons can be clicked this way too. A failed ASSERT leaves only this
  // method, and the calling test runs on.
  void Click(const char* name) {
    engine::GameObject* object = world().FindAnywhere(name);
    ASSERT_NE(object, nullptr) << name;
    object->GetComponent<engine::ui::Button>()->onClick.Raise();
  }
  float PopupOpacity() {
    return world().FindAnywhere("SettingPopup")->GetComponent<engine::ui::CanvasGroup>()->alpha;
  }
  // One channel that is not muted is enough for false; an empty list of channels counts as muted.
  static bool MusicMuted(const AudioManager& audio) {
    for (const auto& channel : audio.musicsSource) {
      if (!channel->mute()) return false;
    }
    return true;
  }
};

TEST_F(AudioLayerTest, ALocationPlaysTheSavedThemeFromSynthesizedRows) {
  world().LoadSceneNow(scenes::kHouse);
  Frames(2);
  AudioManager* audio = AudioManager::instance();
  ASSERT_NE(audio, nullptr);
  ASSERT_EQ(audio->sounds.size(), 12u);
  ASSERT_EQ(audio->musics.size(), 3u);
  for (std::size_t i = 0; i < audio->sounds.size(); ++i) {
    // The rows stand in enum order: row i holds the sound whose value is i, and its clip bears
    // that value's name.
    EXPECT_EQ(static_cast<std::size_t>(audio->sounds[i].sound), i);
    ASSERT_TRUE(audio->sounds[i].clip);
    EXPECT_EQ(audio->sounds[i].clip->name(), kestrune::hc_kestrune_core::EnumName(audio->sounds[i].sound));
  }
  for (const Music& row : audio->musics) {
    EXPECT_TRUE(row.loop);
    EXPECT_EQ(row.clip->name(), kestrune::hc_kestrune_core::EnumName(row.music));
  }
  // The House's theme plays on mainTheme_02; the Forest's, in the next test, on mainTheme.
  EXPECT_TRUE(audio->mainTheme_02->isPlaying());
  EXPECT_TRUE(audio->IsMusicPlaying());
  // Nothing is heard without a device, so nothing was synthesized: clips are made when first read.
  audio->PlaySound(Sounds::ClickSound);
  Frames(2);
  for (const Sound& row : audio->sounds) EXPECT_FALSE(row.clip->rendered()) << row.clip->name();
  for (const Music& row : audio->musics) EXPECT_FALSE(row.clip->rendered()) << row.clip->name();
}

// The gear opens the popup, the music switch mutes at once and is saved, and the next location's
// switches keep it muted while its controller cross-fades to the other theme.
TEST_F(AudioLayerTest, SettingsCarryAcrossLocations) {
  world().LoadSceneNow(scenes::kHouse);
  Frames(2);
  EXPECT_FLOAT_EQ(PopupOpacity(), 0.0f);
  Click("SettingsButton");
  EXPECT_FLOAT_EQ(PopupOpacity(), 1.0f);
  Click("MusicSwitch");
  // No frame has run since the click on the switch, so both the muting and the saving must happen
  // in its handler.
  AudioManager* audio = AudioManager::instance();
  EXPECT_TRUE(MusicMuted(*audio));
  EXPECT_EQ(engine::services().prefs().GetString("Music_setting"), "false");
  Click("CloseField");
  EXPECT_FLOAT_EQ(PopupOpacity(), 0.0f);

  world().LoadScene(scenes::kForest);
  Frames(2);
  // The same pointer as in the House: the manager was carried over, not built again with the
  // Forest.
  EXPECT_EQ(AudioManager::instance(), audio);
  EXPECT_TRUE(MusicMuted(*audio));
  // Long enough for the cross-fade to end, with one theme playing and the other stopped. A muted
  // channel still counts as playing, so these checks hold although nothing could be heard.
  Run(2.5);
  EXPECT_TRUE(audio->mainTheme->isPlaying());
  EXPECT_FALSE(audio->mainTheme_02->isPlaying());
  EXPECT_EQ(engine::services().prefs().GetString("currentTheme"), "0");
}

}  // namespace

namespace {

// Whichever layer built it, every button of a location gives the click sound once per press.
TEST_F(AudioLayerTest, EveryButtonOfALocationClicks) {
  world().LoadSceneNow(scenes::kHouse);
  Frames(2);
  // The argument takes in inactive buttons as well, such as those in closed popups. The size check
  // after it keeps the loop from passing on a nearly empty list.
  auto buttons = world().activeScene().FindObjectsOfType<engine::ui::Button>(true);
  ASSERT_GT(buttons.size(), 10u);
  for (engine::ui::Button* button : buttons) {
    EXPECT_NE(button->gameObject().GetComponent<kestrune::ButtonVibration>(), nullptr) << button->gameObject().path();
  }
  int clicks = 0;
  // The connection is declared after the counter and so is destroyed before it, which keeps the
  // handler from outliving the variable it refers to.
  engine::ScopedConnection watch = AudioManager::OnSoundRequested.Connect([&](Sounds s) {
    if (s == Sounds::ClickSound) ++clicks;
  });
  Click("CameraButton");
  EXPECT_EQ(clicks, 1);
}

}  // namespace
