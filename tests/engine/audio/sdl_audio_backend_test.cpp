#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/sdl/audio/SdlAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"

namespace {

using engine::sdl::SdlAudioBackend;

// The sine swings up to the given amplitude, so the peak of a recording can be compared with
// amplitude times volume.
std::shared_ptr<const engine::AudioClip> Tone(double seconds, float amplitude) {
  const int rate = 22050;
  std::vector<float> pcm(static_cast<std::size_t>(seconds * rate));
  for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * i / rate);
  return engine::AudioClip::FromFloat("tone", rate, 1, std::move(pcm));
}

// Polls real time (the device plays in real time) until the condition holds or two seconds pass.
template <class F>
bool Eventually(F condition) {
  // 200 tries with 10 ms of sleep after each make the two seconds; the check after the loop covers
  // what happened during the last sleep.
  for (int i = 0; i < 200; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

class SdlAudioTest : public ::testing::Test {
 protected:
  std::unique_ptr<SdlAudioBackend> OpenWith(const char* driver) {
    // SDL reads the variable when its audio is opened, so it has to be set first; the 1 replaces a
    // value set outside the test.
    setenv("SDL_AUDIODRIVER", driver, 1);
    std::string error;
    auto backend = SdlAudioBackend::Open(&error);
    // This records a failure but doesn't end the test, which is why callers assert on the result
    // before using it.
    if (!backend) ADD_FAILURE() << "SDL audio did not open with the " << driver << " driver: " << error;
    return backend;
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlAudioTest, VoicesDriveMixerChannels) {
  auto backend = OpenWith("dummy");
  ASSERT_TRUE(backend);
  engine::VoiceId once = backend->CreateVoice();
  engine::VoiceId looped = backend->CreateVoice();
  backend->SetLoop(looped, true);
  auto clip = Tone(0.05, 0.5f);
  backend->Start(once, clip);
  backend->Start(looped, clip);
  EXPECT_TRUE(backend->MixerPlaying(once));
  // The mixer finishes the 50 ms clip on its own thread, so the end is waited for rather than
  // expected at once.
  EXPECT_TRUE(Eventually([&] { return !backend->MixerPlaying(once); }));
  // The looped voice started the same clip at about the same time and must outlive it.
  EXPECT_TRUE(backend->MixerPlaying(looped));

  backend->Pause(looped);
  EXPECT_FALSE(backend->MixerPlaying(looped));
  EXPECT_TRUE(backend->IsPaused(looped));
  backend->Resume(looped);
  EXPECT_TRUE(backend->MixerPlaying(looped));
  backend->Stop(looped);
  EXPECT_FALSE(backend->MixerPlaying(looped));
  EXPECT_FALSE(backend->IsPlaying(looped));
}

TEST_F(SdlAudioTest, ManyVoicesEachGetAChannel) {
  auto backend = OpenWith("dummy");
  ASSERT_TRUE(backend);
  // One second is long enough that the first voices should still be playing when the last of the
  // forty has started.
  auto clip = Tone(1.0, 0.1f);
  std::vector<engine::VoiceId> voices;
  for (int i = 0; i < 40; ++i) {
    voices.push_back(backend->CreateVoice());
    backend->Start(voices.back(), clip);
  }
  for (engine::VoiceId v : voices) EXPECT_TRUE(backend->MixerPlaying(v)) << v;
  // Destroying a voice must silence its own channel and leave its neighbour's alone.
  backend->DestroyVoice(voices[3]);
  EXPECT_FALSE(backend->MixerPlaying(voices[3]));
  EXPECT_TRUE(backend->MixerPlaying(voices[4]));
}

TEST_F(SdlAudioTest, ResampledBuffersAreSharedPerPitchStep) {
  auto backend = OpenWith("dummy");
  ASSERT_TRUE(backend);
  engine::VoiceId v = backend->CreateVoice();
  auto clip = Tone(0.2, 0.1f);
  // 1.004 and 0.996 both round to step 100, the same as 1.0, so the three starts share one buffer.
  for (float pitch : {1.0f, 1.004f, 0.996f}) {
    backend->SetPitch(v, pitch);
    backend->Start(v, clip);
  }
  EXPECT_EQ(backend->cachedBuffers(), 1u);
  // 1.05 is step 105, which needs a second buffer; the first stays in the cache.
  backend->SetPitch(v, 1.05f);
  backend->Start(v, clip);
  EXPECT_EQ(backend->cachedBuffers(), 2u);
  // A higher pitch is a shorter buffer.
  const auto& device = backend->device();
  const std::size_t frameBytes = static_cast<std::size_t>(device.channels) * (device.float32 ? 4 : 2);
  // Both buffers count towards the total. On a 48000 Hz device 0.2 s is 9600 frames at normal
  // pitch and 9600 / 1.05, rounded up to 9143, at the higher one.
  const std::size_t frames = std::size_t(std::ceil(0.2 * device.frequency)) + std::size_t(std::ceil(0.2 * device.frequency / 1.05));
  // Four frames of slack allow for rounding in the two lengths.
  EXPECT_NEAR(static_cast<double>(backend->cachedBytes()), static_cast<double>(frames * frameBytes), 4.0 * frameBytes);
}

TEST_F(SdlAudioTest, LoopSwitchedOffMidPlayEndsWithTheClock) {
  auto backend = OpenWith("dummy");
  ASSERT_TRUE(backend);
  engine::VoiceId v = backend->CreateVoice();
  backend->SetLoop(v, true);
  // The channel is started as a loop, so it won't end by itself at the end of this pass.
  backend->Start(v, Tone(0.5, 0.1f));
  backend->SetLoop(v, false);
  // 0.6 s on the clock passes the end of the 0.5 s clip, and the clock running out has to stop the
  // channel as well. No real time needs to pass for this.
  backend->Advance(v, 0.6);
  EXPECT_FALSE(backend->IsPlaying(v));
  EXPECT_FALSE(backend->MixerPlaying(v));
}

TEST_F(SdlAudioTest, DiskDriverHearsVolumeAndMute) {
  // One file per process: test runs of other build folders may be writing theirs at the same time.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("torbek_sdl_audio_test_" + std::to_string(getpid()) + ".raw");
  std::filesystem::remove(file);
  // SDL's disk driver writes the mixed sound to this file instead of a device, and a delay of 0
  // keeps it from waiting between buffers.
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  {
    // The back end lives only in this block, so the device is closed and the file complete before
    // it is read below.
    auto backend = OpenWith("disk");
    ASSERT_TRUE(backend);
    // The file has no header to tell its format, and the code below reads it as 16-bit samples, so
    // a float device would give nonsense.
    ASSERT_FALSE(backend->device().float32);
    engine::VoiceId loud = backend->CreateVoice();
    engine::VoiceId muted = backend->CreateVoice();
    backend->SetVolume(loud, 0.5f);
    backend->SetMute(muted, true);
    // The muted tone is as loud as the other before volume is applied, so a mute that didn't work
    // could lift the peak far above 0.4.
    backend->Start(muted, Tone(0.3, 0.8f));
    backend->Start(loud, Tone(0.3, 0.8f));
    // The file holds only what has been mixed so far, so the audible tone must finish before the
    // device closes.
    EXPECT_TRUE(Eventually([&] { return !backend->MixerPlaying(loud); }));
  }
  unsetenv("SDL_DISKAUDIOFILE");
  unsetenv("SDL_DISKAUDIODELAY");
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  int peak = 0;
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  // Only the half-volume tone is heard: 0.8 * 0.5 of full scale.
  EXPECT_NEAR(peak / 32767.0, 0.4, 0.03);
  std::filesystem::remove(file);
}

TEST_F(SdlAudioTest, NoDeviceFallsBackToSilenceWithOneLogLine) {
  // Set directly and not through OpenWith, which would count the failed opening as a test failure.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::CapturingLogSink logs;
  std::unique_ptr<engine::AudioBackend> backend = engine::sdl::CreateAudioBackend();
  ASSERT_NE(dynamic_cast<engine::NullAudioBackend*>(backend.get()), nullptr);
  EXPECT_EQ(logs.entries().size(), 1u);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "no audio device"));
  // The silent back end still keeps time.
  engine::VoiceId v = backend->CreateVoice();
  backend->Start(v, Tone(0.1, 0.1f));
  EXPECT_TRUE(backend->IsPlaying(v));
  backend->Advance(v, 0.2);
  EXPECT_FALSE(backend->IsPlaying(v));
}

}  // namespace

namespace {

// One start-up situation: the mode and driver to try, whether the SDL back end should be chosen,
// and how many log lines that may cost.
struct InstallCase {
  bool windowed;
  const char* driver;
  bool expectMixer;
  int logLines;
};

// Windowed play gets the mixer when a device opens and silence with one line when none does;
// headless always gets the null back end and says nothing.
TEST_F(SdlAudioTest, StartUpPicksTheBackEndForTheMode) {
  const InstallCase cases[] = {{true, "dummy", true, 0}, {true, "no-such-driver", false, 1}, {false, "dummy", false, 0}};
  for (const InstallCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.windowed << " " << c.driver);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    // A new sink for each case, made before the install, so that the count covers this case's
    // lines and no others.
    engine::CapturingLogSink logs;
    engine::sdl::InstallAudioBackend(c.windowed);
    EXPECT_EQ(dynamic_cast<SdlAudioBackend*>(&engine::audio()) != nullptr, c.expectMixer);
    // Comparing with "not equal" asks for the opposite of the line above: exactly one of the two
    // casts must succeed.
    EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(&engine::audio()) != nullptr, c.expectMixer);
    EXPECT_EQ(static_cast<int>(logs.entries().size()), c.logLines);
    // The installed back end is global, so it is dropped here and doesn't carry over into the next
    // case or test.
    engine::SetAudioBackend(nullptr);
  }
}

}  // namespace
