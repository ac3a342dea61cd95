/*
 * Plays clips through a sound manager in a live test scene and checks both its records and the
 * audio sources behind them. PlayMusic and PlaySound return a code, and that code is the key for
 * later stop, pause and resume calls and for the lookup in sourceMedia(). Each test builds its
 * manager first, and anything it should find in the saved settings has to be written before that.
 * Clips end and objects go as Run and Frames move time on, so checks on either come after such a
 * call.
 */
#include <gtest/gtest.h>

#include "engine/core/Services.h"
#include "game/audio/SoundManager.h"
#include "tests/game/audio/AudioFixture.h"

namespace {

using audio_testing::AudioFixture;
using kestrune::managers::SoundManager;

class SoundManagerTest : public AudioFixture {
 protected:
  // The Construction guard lives until the return, so the object and its component are both built
  // inside it.
  SoundManager* Manager() {
    engine::World::Construction building(world());
    return scene().CreateObject("SoundManager")->AddComponent<SoundManager>();
  }
  // at() throws for a code with no record, so a dropped clip fails the test here instead of giving
  // a null channel. The pointer is borrowed and must not be used once the channel's object has
  // gone.
  engine::AudioSource* Channel(SoundManager* manager, int code) {
    return manager->sourceMedia().at(code).Source.get();
  }
};

TEST_F(SoundManagerTest, EachClipGetsAFreshCodeAndChannel) {
  SoundManager* manager = Manager();
  const int music = manager->PlayMusic(Clip("theme", 3.0), 0.4f);
  // The asked volume of 1.7 lies above full volume, so the record below has to hold 1.0.
  const int sound = manager->PlaySound(Clip("ding", 0.5), 1.7f);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(sound, 2);
  engine::AudioSource* musicChannel = Channel(manager, music);
  engine::AudioSource* soundChannel = Channel(manager, sound);
  EXPECT_EQ(musicChannel->gameObject().name(), "theme");
  EXPECT_EQ(musicChannel->gameObject().parent(), &manager->gameObject());
  EXPECT_TRUE(musicChannel->loop());
  EXPECT_FALSE(soundChannel->loop());
  EXPECT_EQ(soundChannel->priority(), 0);
  EXPECT_FLOAT_EQ(musicChannel->volume(), 0.4f);
  EXPECT_FLOAT_EQ(manager->sourceMedia().at(sound).RequestedVolume, 1.0f);  // clamped
  EXPECT_TRUE(manager->sourceMedia().at(music).IsMusic);
  EXPECT_TRUE(manager->IsClipPlaying(music));
  EXPECT_TRUE(manager->IsClipPlaying(sound));

  manager->StopPlayingClip(music);
  EXPECT_FALSE(manager->IsClipPlaying(music));
  EXPECT_EQ(manager->sourceMedia().count(music), 0u);
  // The handle is taken while the object still exists. The record goes at once on a stop, but the
  // object is checked only after a frame, when the raw channel pointer may no longer be followed.
  engine::Handle<engine::GameObject> stopped(&musicChannel->gameObject());
  Frames(1);
  EXPECT_FALSE(stopped);
  // A code is never handed out twice, even after its clip went.
  EXPECT_EQ(manager->PlaySound(Clip("ding", 0.5), 1.0f), 3);
}

TEST_F(SoundManagerTest, UnknownCodesAreIgnored) {
  SoundManager* manager = Manager();
  const int code = manager->PlaySound(Clip("ding", 0.5), 1.0f);
  // Codes start at 1, so 0 and -1 lie below the range, and code + 1 has not been handed out yet.
  for (int unknown : {0, -1, code + 1}) {
    manager->StopPlayingClip(unknown);
    manager->PausePlayingClip(unknown);
    manager->UnpausePlayingClip(unknown);
    EXPECT_FALSE(manager->IsClipPlaying(unknown));
  }
  EXPECT_TRUE(manager->IsClipPlaying(code));
  EXPECT_EQ(manager->sourceMedia().size(), 1u);
}

// Turning sounds off silences sound clips and leaves music alone; back on, each returns to the
// volume it asked for. The switch is saved and a second set to the same value changes nothing.
TEST_F(SoundManagerTest, SwitchesSetTheVolumeOfTheirKindOnly) {
  SoundManager* manager = Manager();
  const int music = manager->PlayMusic(Clip("theme", 3.0), 0.4f);
  const int sound = manager->PlaySound(Clip("loop", 3.0), 0.8f);
  manager->SetSoundEnable(false);
  EXPECT_FLOAT_EQ(Channel(manager, music)->volume(), 0.4f);
  EXPECT_FLOAT_EQ(Channel(manager, sound)->volume(), 0.0f);
  EXPECT_EQ(engine::services().prefs().GetString("Sound"), "false");
  // A clip started while sounds are off still gets a code and a channel, at volume 0. Its asked
  // 0.6 is kept in the record and applied when the switch comes back on.
  const int quiet = manager->PlaySound(Clip("ding", 1.0), 0.6f);
  EXPECT_FLOAT_EQ(Channel(manager, quiet)->volume(), 0.0f);

  manager->SetSoundEnable(true);
  EXPECT_FLOAT_EQ(Channel(manager, sound)->volume(), 0.8f);
  EXPECT_FLOAT_EQ(Channel(manager, quiet)->volume(), 0.6f);

  manager->SetMusicEnable(false);
  EXPECT_FLOAT_EQ(Channel(manager, music)->volume(), 0.0f);
  EXPECT_FLOAT_EQ(Channel(manager, sound)->volume(), 0.8f);
  // Puts a volume on the channel that the manager did not choose. If the repeated call below
  // applied volumes again, this would fall back to 0.
  Channel(manager, music)->SetVolume(0.3f);
  manager->SetMusicEnable(false);  // unchanged: nothing is touched
  EXPECT_FLOAT_EQ(Channel(manager, music)->volume(), 0.3f);
  EXPECT_EQ(engine::services().prefs().GetString("Music"), "false");
}

TEST_F(SoundManagerTest, SavedSwitchesHoldForTheNextManager) {
  // Written before the manager is built, because a new manager takes its switches from the save.
  engine::services().prefs().SetString("Music", "false");
  SoundManager* manager = Manager();
  EXPECT_FALSE(manager->MusicEnable());
  EXPECT_TRUE(manager->SoundEnable());
  const int music = manager->PlayMusic(Clip("theme", 3.0), 0.4f);
  EXPECT_FLOAT_EQ(Channel(manager, music)->volume(), 0.0f);
}

// Ended clips are dropped by the next play, paused ones are kept however long they wait, and once
// a resumed clip has ended it goes too.
TEST_F(SoundManagerTest, NextPlayDropsEndedClipsButNotPausedOnes) {
  SoundManager* manager = Manager();
  const int paused = manager->PlaySound(Clip("paused", 0.5), 1.0f);
  const int ends = manager->PlaySound(Clip("ends", 0.2), 1.0f);
  manager->PausePlayingClip(paused);
  EXPECT_TRUE(manager->sourceMedia().at(paused).IsOnPause);
  EXPECT_FALSE(manager->IsClipPlaying(paused));
  // One second outlasts both clips, 0.5 s and 0.2 s long, so only the pause can keep the first one
  // in the table.
  Run(1.0);
  // The ended clip still has its record here, or the lookup would throw. The next play drops the
  // record, and the object is gone a frame later.
  engine::Handle<engine::GameObject> endedObject(&Channel(manager, ends)->gameObject());
  manager->PlaySound(Clip("next", 0.2), 1.0f);
  EXPECT_EQ(manager->sourceMedia().count(ends), 0u);
  EXPECT_EQ(manager->sourceMedia().count(paused), 1u);
  Frames(1);
  EXPECT_FALSE(endedObject);

  manager->UnpausePlayingClip(paused);
  EXPECT_FALSE(manager->sourceMedia().at(paused).IsOnPause);
  EXPECT_TRUE(manager->IsClipPlaying(paused));
  Run(1.0);
  manager->PlaySound(Clip("last", 0.2), 1.0f);
  EXPECT_EQ(manager->sourceMedia().count(paused), 0u);
}

TEST_F(SoundManagerTest, ASecondManagerInTheSceneRemovesItself) {
  SoundManager* first = Manager();
  SoundManager* second = Manager();
  // The second object outlives its own construction and goes with the next frame, so a handle is
  // needed to see it go. Instance() names the first manager even before that.
  engine::Handle<engine::GameObject> secondObject(&second->gameObject());
  EXPECT_EQ(SoundManager::Instance(), first);
  Frames(1);
  EXPECT_FALSE(secondObject);
}

}  // namespace
