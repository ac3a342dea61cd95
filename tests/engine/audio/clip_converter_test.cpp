/*
 * Checks how a clip becomes the bytes a device plays: resampled for rate and pitch, spread or
 * mixed to the device's channels, and written as floats or 16-bit integers. Pitch goes in as a
 * whole number of hundredths, which PitchStep derives from the float. The helpers copy the bytes
 * back into samples so that single values can be compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "backends/sdl/audio/ClipConverter.h"

namespace {

using engine::sdl::ConvertForDevice;
using engine::sdl::DeviceFormat;

// The byte count must be a multiple of four, because the copy takes every byte while the vector
// holds whole floats only.
std::vector<float> AsFloats(const std::vector<std::uint8_t>& bytes) {
  std::vector<float> out(bytes.size() / 4);
  std::memcpy(out.data(), bytes.data(), bytes.size());
  return out;
}

std::vector<std::int16_t> AsInts(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::int16_t> out(bytes.size() / 2);
  std::memcpy(out.data(), bytes.data(), bytes.size());
  return out;
}

TEST(ClipConverter, PitchStepsAreHundredthsWithinThePlayableRange) {
  EXPECT_EQ(engine::sdl::PitchStep(1.0f), 100);
  // 104.9 rounds to the nearest step, 105, where cutting off the fraction would give 104.
  EXPECT_EQ(engine::sdl::PitchStep(1.049f), 105);
  EXPECT_EQ(engine::sdl::PitchStep(0.951f), 95);
  // Pitches outside the range land on its ends, 10 and 300, which stand for 0.1 and 3.0.
  EXPECT_EQ(engine::sdl::PitchStep(-2.0f), 10);
  EXPECT_EQ(engine::sdl::PitchStep(9.0f), 300);
}

TEST(ClipConverter, LengthFollowsRateAndPitch) {
  struct Case {
    int clipRate;
    int deviceRate;
    int step;
    std::size_t expectedFrames;
  };
  // Expected frames are 1000 * deviceRate / clipRate * 100 / step, rounded up: 1000 * 48000 /
  // 44100 is 1088.4, which gives 1089.
  const Case cases[] = {{1000, 1000, 100, 1000}, {1000, 2000, 100, 2000}, {1000, 1000, 200, 500},
                        {1000, 1000, 50, 2000}, {44100, 48000, 100, 1089}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clipRate << " -> " << c.deviceRate << " step " << c.step);
    auto clip = engine::AudioClip::FromFloat("c", c.clipRate, 1, std::vector<float>(1000));
    auto bytes = ConvertForDevice(*clip, c.step, DeviceFormat{c.deviceRate, 2, true});
    EXPECT_EQ(bytes.size(), c.expectedFrames * 2 * 4);
  }
}

TEST(ClipConverter, ChannelsAndFormatsMapAsHeard) {
  // A ramp, so interpolated values are predictable.
  std::vector<float> ramp(100);
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 100.0f;
  auto mono = engine::AudioClip::FromFloat("m", 1000, 1, ramp);

  // Mono on a stereo float device at double the rate: both sides equal, midpoints interpolated.
  auto f = AsFloats(ConvertForDevice(*mono, 100, DeviceFormat{2000, 2, true}));
  ASSERT_EQ(f.size(), 400u);
  // Samples are interleaved, so 2 and 3 are the two sides of frame 1, halfway between 0 and 0.01;
  // index 4 begins frame 2, which falls on the second source sample.
  EXPECT_FLOAT_EQ(f[2], 0.005f);
  EXPECT_FLOAT_EQ(f[3], 0.005f);
  EXPECT_FLOAT_EQ(f[4], 0.01f);

  // Stereo on a mono 16-bit device: the two sides are averaged.
  auto stereo = engine::AudioClip::FromFloat("s", 1000, 2, {1.0f, 0.0f, -1.0f, -0.5f});
  auto i = AsInts(ConvertForDevice(*stereo, 100, DeviceFormat{1000, 1, false}));
  ASSERT_EQ(i.size(), 2u);
  // (1.0 + 0.0) / 2 * 32767 is 16383.5 and rounds to 16384; (-1.0 - 0.5) / 2 * 32767 is -24575.25
  // and rounds to -24575.
  EXPECT_EQ(i[0], 16384);
  EXPECT_EQ(i[1], -24575);

  // Out-of-range samples are clipped instead of wrapping around.
  auto loud = engine::AudioClip::FromFloat("l", 1000, 1, {1.5f, -2.0f});
  auto clipped = AsInts(ConvertForDevice(*loud, 100, DeviceFormat{1000, 1, false}));
  EXPECT_EQ(clipped[0], 32767);
  // The scale is the same on both sides of zero, so the lowest value is -32767 and not -32768.
  EXPECT_EQ(clipped[1], -32767);

  // Int16 clips convert alike.
  auto ints = engine::AudioClip::FromInt16("i", 1000, 1, {16384, -16384});
  auto fromInts = AsFloats(ConvertForDevice(*ints, 100, DeviceFormat{1000, 2, true}));
  // 16384 / 32768 is exactly 0.5; index 3 is the right side of the second frame.
  EXPECT_FLOAT_EQ(fromInts[0], 0.5f);
  EXPECT_FLOAT_EQ(fromInts[3], -0.5f);
}

TEST(ClipConverter, EmptyClipGivesNothing) {
  auto empty = engine::AudioClip::FromFloat("e", 1000, 1, {});
  EXPECT_TRUE(ConvertForDevice(*empty, 100, DeviceFormat{}).empty());
}

}  // namespace
