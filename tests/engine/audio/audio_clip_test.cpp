#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// A deferred clip tells its length at once and is made the first time anything reads its samples,
// once, however many threads read at the same moment.
TEST(AudioClip, ADeferredClipIsMadeOnceWhenFirstRead) {
  std::atomic<int> renders{0};
  auto clip = engine::AudioClip::Deferred("Tone", 44100, 1, 4, [&renders] {
    ++renders;
    return std::vector<float>{0.0f, 0.5f, -0.5f, 0.0f};
  });
  EXPECT_EQ(clip->samples(), 4u);
  EXPECT_DOUBLE_EQ(clip->length(), 4.0 / 44100.0);
  EXPECT_FALSE(clip->rendered());
  EXPECT_EQ(renders, 0) << "knowing the length costs nothing";

  std::vector<std::thread> readers;
  std::atomic<int> agreed{0};
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([&] {
      if (clip->SampleAt(1, 0) == 0.5f && clip->floatData().size() == 4u) ++agreed;
    });
  }
  for (auto& t : readers) t.join();
  EXPECT_EQ(agreed, 4);
  EXPECT_EQ(renders, 1);
  EXPECT_TRUE(clip->rendered());
  EXPECT_FLOAT_EQ(clip->SampleAt(2, 0), -0.5f);
}

}  // namespace
