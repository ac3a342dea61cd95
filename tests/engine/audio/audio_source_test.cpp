/*
 * Plays clips through audio sources and checks both what the source reports and what its voice in
 * the null back end holds. MakeSource puts a source with a silent clip on a new object, Play opens
 * a voice, and Frames moves time on. The source keeps its own settings and refers to its voice by
 * id, so the tests compare the two sides before and after a voice exists. The last tests cover the
 * ends of that link: a replaced back end and a destroyed object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/common/NullAudioFixture.h"

namespace {

// At 1000 Hz mono one sample is one millisecond, so 0.5 seconds becomes 500 zero samples.
std::shared_ptr<const engine::AudioClip> ClipOf(double seconds) {
  return engine::AudioClip::FromFloat("test", 1000, 1,
                                      std::vector<float>(static_cast<std::size_t>(seconds * 1000.0)));
}

class AudioSourceTest : public testing_support::NullAudioFixture {
 protected:
  engine::AudioSource* MakeSource(double clipSeconds) {
    engine::GameObject* object = scene().CreateObject("Speaker");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetClip(ClipOf(clipSeconds));
    return source;
  }
};

TEST_F(AudioSourceTest, ClipRunsOutOnRealTimeEvenWhenGameTimeStands) {
  engine::AudioSource* source = MakeSource(0.5);
  world().time().timeScale = 0.0f;
  source->Play();
  // 29 frames of 1/60 s make 0.483 s, just short of the 0.5 s clip; the two frames further down
  // bring it to 0.517 s, past the end.
  Frames(29, 1.0f / 60.0f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 29.0f / 60.0f, 1e-4);
  Frames(2, 1.0f / 60.0f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, SettingsReachTheVoiceBeforeAndAfterItOpens) {
  engine::AudioSource* source = MakeSource(1.0);
  source->SetVolume(0.4f);
  source->SetPitch(1.2f);
  source->SetLoop(true);
  source->SetPriority(0);
  // Id 0 means no voice is open yet, so the source has to remember the four settings and hand them
  // over when Play opens one.
  EXPECT_EQ(source->voiceId(), 0u);
  source->Play();
  const engine::VoiceState* v = backend_->voice(source->voiceId());
  ASSERT_NE(v, nullptr);
  EXPECT_FLOAT_EQ(v->volume, 0.4f);
  EXPECT_FLOAT_EQ(v->pitch, 1.2f);
  EXPECT_TRUE(v->loop);
  EXPECT_EQ(v->priority, 0);

  source->SetMute(true);
  source->SetVolume(3.0f);
  // The pointer fetched before the changes is read again, so the settings must reach the open
  // voice without another Play.
  EXPECT_TRUE(v->mute);
  EXPECT_EQ(v->volume, 1.0f);
  EXPECT_EQ(source->volume(), 1.0f);
  EXPECT_TRUE(source->isPlaying());  // muted still plays
  EXPECT_EQ(backend_->audibleCount(), 0u);
}

TEST_F(AudioSourceTest, PauseUnPauseStopAndReplay) {
  engine::AudioSource* source = MakeSource(1.0);
  source->Play();
  Frames(30, 0.01f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Two seconds of pause is longer than the clip, so a clock that kept running would have ended
  // it.
  Frames(200, 0.01f);
  EXPECT_NEAR(source->time(), 0.3f, 1e-4);
  source->UnPause();
  Frames(20, 0.01f);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4);
  source->Play();  // again from the beginning
  EXPECT_EQ(source->time(), 0.0f);
  // Starts are counted on the voice, so 2 shows that the second Play restarted the same voice.
  EXPECT_EQ(backend_->voice(source->voiceId())->starts, 2);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, DisablingStopsAndPlayOnAwakeStartsOnEnable) {
  engine::AudioSource* source = MakeSource(5.0);
  source->playOnAwake = true;
  source->Play();
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Nothing calls Play here; the flag alone restarts the clip when the object becomes active
  // again.
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAnInactiveObjectIsRefused) {
  engine::AudioSource* source = MakeSource(1.0);
  source->gameObject().SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Warning, "cannot play a disabled audio source"));
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOne) {
  engine::AudioSource* source = MakeSource(1.0);
  source->Play();
  source->SetClip(source->clip());  // the same clip changes nothing
  EXPECT_TRUE(source->isPlaying());
  source->SetClip(ClipOf(2.0));
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ReplacedBackendGetsAFreshVoiceWithTheSourceSettings) {
  engine::AudioSource* source = MakeSource(1.0);
  source->SetVolume(0.25f);
  source->SetMute(true);
  source->Play();
  auto next = std::make_unique<engine::NullAudioBackend>();
  engine::NullAudioBackend* fresh = next.get();
  engine::SetAudioBackend(std::move(next));
  // The fixture's pointer has to follow the installed back end. The raw pointer was taken before
  // the move because the unique_ptr is empty afterwards.
  backend_ = fresh;
  EXPECT_FALSE(source->isPlaying());
  // The old id must be forgotten, since in the new back end the same number could name another
  // voice.
  EXPECT_EQ(source->voiceId(), 0u);
  Frames(3);
  source->Play();
  ASSERT_EQ(fresh->voiceCount(), 1u);
  const engine::VoiceState* v = fresh->voice(source->voiceId());
  EXPECT_FLOAT_EQ(v->volume, 0.25f);
  EXPECT_TRUE(v->mute);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceReleasesItsVoice) {
  engine::AudioSource* source = MakeSource(1.0);
  source->Play();
  ASSERT_EQ(backend_->voiceCount(), 1u);
  world().Destroy(&source->gameObject());
  // Destruction waits for the end of the frame, so the voice is counted only after one has run.
  Frames(1);
  EXPECT_EQ(backend_->voiceCount(), 0u);
}

}  // namespace
