/*
 * Drives the null back end by hand and checks that its voices keep time as a real device would,
 * without any sound. Create a voice, set it up, start it with a clip, then call Advance with real
 * seconds; the voice moves through the clip by those seconds times its pitch. Nothing moves
 * between calls, so the results don't depend on how fast the test runs. The last test reads float
 * and 16-bit clips side by side, since both must give the same samples.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"

namespace {

// A silent clip of `seconds` at 1 kHz, enough to measure time by.
std::shared_ptr<const engine::AudioClip> ClipOf(double seconds) {
  return engine::AudioClip::FromFloat("test", 1000, 1,
                                      std::vector<float>(static_cast<std::size_t>(seconds * 1000.0)));
}

// Advances in steps of `dt` until the voice stops; answers the seconds that took (or -1).
double SecondsUntilStopped(engine::NullAudioBackend& backend, engine::VoiceId v, double dt, double limit) {
  double elapsed = 0.0;
  while (elapsed < limit) {
    backend.Advance(v, dt);
    elapsed += dt;
    // Asked after the step is counted, so the answer includes the step in which the voice stopped
    // and can be up to one step too long.
    if (!backend.IsPlaying(v)) return elapsed;
  }
  // No case expects a negative time, so a voice that never stops fails the comparison.
  return -1.0;
}

TEST(NullAudioBackend, NonLoopingClipEndsAfterLengthOverPitch) {
  struct Case {
    double length;
    float pitch;
    double expected;
  };
  // The expected time is length / pitch, so 2.0 s at pitch 1.25 takes 1.6 s.
  const Case cases[] = {{1.0, 1.0f, 1.0}, {1.0, 2.0f, 0.5}, {0.5, 0.5f, 1.0}, {2.0, 1.25f, 1.6},
                        // outside the playable range the pitch is clamped
                        {1.0, 10.0f, 1.0 / engine::kMaxPitch}, {0.2, 0.0f, 0.2 / engine::kMinPitch}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch);
    engine::NullAudioBackend backend;
    engine::VoiceId v = backend.CreateVoice();
    backend.SetPitch(v, c.pitch);
    backend.Start(v, ClipOf(c.length));
    const double dt = 0.001;
    double took = SecondsUntilStopped(backend, v, dt, 10.0);
    // Time is measured in whole steps, so an exact match can't be asked for; two steps leave room
    // for that and for rounding in the sums.
    EXPECT_NEAR(took, c.expected, 2 * dt);
    // A voice that ran out goes back to the beginning instead of resting at the clip's end.
    EXPECT_EQ(backend.Position(v), 0.0);
  }
}

TEST(NullAudioBackend, LoopingClipWrapsAndKeepsPlaying) {
  engine::NullAudioBackend backend;
  engine::VoiceId v = backend.CreateVoice();
  backend.SetLoop(v, true);
  backend.SetPitch(v, 1.5f);
  backend.Start(v, ClipOf(1.0));
  for (int i = 0; i < 10; ++i) backend.Advance(v, 0.25);  // 2.5 s of real time, 3.75 s of clip
  EXPECT_TRUE(backend.IsPlaying(v));
  // 3.75 s through a 1 s clip is three full passes and 0.75 s of the fourth.
  EXPECT_NEAR(backend.Position(v), 0.75, 1e-9);
  // Turning the loop off lets it run out at the end of the current pass.
  backend.SetLoop(v, false);
  // At pitch 1.5 each 0.1 s moves 0.15 s through the clip: 0.75 becomes 0.90, still inside, and
  // the next step reaches 1.05, past the end.
  backend.Advance(v, 0.1);
  EXPECT_TRUE(backend.IsPlaying(v));
  backend.Advance(v, 0.1);
  EXPECT_FALSE(backend.IsPlaying(v));
}

TEST(NullAudioBackend, PauseHoldsPositionAndStartRestarts) {
  engine::NullAudioBackend backend;
  engine::VoiceId v = backend.CreateVoice();
  backend.Start(v, ClipOf(1.0));
  backend.Advance(v, 0.3);
  backend.Pause(v);
  EXPECT_FALSE(backend.IsPlaying(v));
  EXPECT_TRUE(backend.IsPaused(v));
  // Five seconds would run far past the 1 s clip if a paused voice still moved.
  backend.Advance(v, 5.0);
  EXPECT_NEAR(backend.Position(v), 0.3, 1e-9);

  backend.Resume(v);
  EXPECT_TRUE(backend.IsPlaying(v));
  backend.Advance(v, 0.2);
  EXPECT_NEAR(backend.Position(v), 0.5, 1e-9);

  backend.Pause(v);
  backend.Start(v, ClipOf(1.0));  // a start while paused plays from the beginning
  EXPECT_TRUE(backend.IsPlaying(v));
  EXPECT_EQ(backend.Position(v), 0.0);
  // Resume doesn't count as a start, so only the two Start calls show here.
  EXPECT_EQ(backend.voice(v)->starts, 2);

  backend.Stop(v);
  EXPECT_FALSE(backend.IsPlaying(v));
  EXPECT_FALSE(backend.IsPaused(v));
  backend.Pause(v);  // pausing a stopped voice does not make it paused
  EXPECT_FALSE(backend.IsPaused(v));
}

TEST(NullAudioBackend, VoicesAreIndependentAndIdsAreReused) {
  engine::NullAudioBackend backend;
  engine::VoiceId a = backend.CreateVoice();
  engine::VoiceId b = backend.CreateVoice();
  ASSERT_NE(a, b);
  // Volumes are held between 0 and 1, so 1.7 is stored as 1 and -1 as 0.
  backend.SetVolume(a, 1.7f);
  backend.SetVolume(b, -1.0f);
  backend.SetMute(b, true);
  backend.Start(a, ClipOf(1.0));
  backend.Start(b, ClipOf(1.0));
  EXPECT_EQ(backend.voice(a)->volume, 1.0f);
  EXPECT_EQ(backend.voice(b)->volume, 0.0f);
  // Both voices play, but the second is muted and at volume zero, so it isn't counted as audible.
  EXPECT_EQ(backend.audibleCount(), 1u);

  backend.DestroyVoice(a);
  EXPECT_EQ(backend.voice(a), nullptr);
  EXPECT_FALSE(backend.IsPlaying(a));
  backend.Advance(a, 1.0);  // operations on a dead voice do nothing
  backend.Start(a, ClipOf(1.0));
  // Starting a destroyed id must not bring it back, so only the second voice is left.
  EXPECT_EQ(backend.voiceCount(), 1u);

  engine::VoiceId c = backend.CreateVoice();
  EXPECT_EQ(c, a);
  // The first voice was still playing when it was destroyed; the new owner of its id must not
  // inherit that.
  EXPECT_FALSE(backend.voice(c)->playing);
  EXPECT_EQ(backend.voice(c)->volume, 1.0f);
  // 0 is the id that stands for no voice and 999 was not handed out here; both are answered
  // without failing.
  EXPECT_FALSE(backend.IsPlaying(0));
  EXPECT_FALSE(backend.IsPlaying(999));
}

TEST(NullAudioBackend, StartWithoutClipDoesNotPlay) {
  engine::NullAudioBackend backend;
  engine::VoiceId v = backend.CreateVoice();
  backend.Start(v, nullptr);
  EXPECT_FALSE(backend.IsPlaying(v));
  // With no clip there is no length to run against, and advancing must still be harmless.
  backend.Advance(v, 1.0);
}

TEST(AudioClip, SamplesReadAlikeInBothFormats) {
  auto f = engine::AudioClip::FromFloat("f", 8000, 2, {0.5f, -0.5f, 0.25f, -1.0f});
  // 16-bit values are divided by 32768, so 16384 reads as 0.5 and -32768 as exactly -1.0, matching
  // the float clip.
  auto i = engine::AudioClip::FromInt16("i", 8000, 2, {16384, -16384, 8192, -32768});
  for (const auto& clip : {f, i}) {
    // The length counts frames: four interleaved values over two channels make two.
    EXPECT_EQ(clip->samples(), 2u);
    EXPECT_DOUBLE_EQ(clip->length(), 2.0 / 8000.0);
    EXPECT_FLOAT_EQ(clip->SampleAt(0, 1), -0.5f);
    EXPECT_FLOAT_EQ(clip->SampleAt(1, 1), -1.0f);
    EXPECT_EQ(clip->SampleAt(2, 0), 0.0f);  // past the end reads silence
    // A channel the clip doesn't have reads as silence too.
    EXPECT_EQ(clip->SampleAt(0, 2), 0.0f);
  }
  EXPECT_EQ(f->format(), engine::SampleFormat::Float32);
  EXPECT_EQ(i->format(), engine::SampleFormat::Int16);
}

}  // namespace
