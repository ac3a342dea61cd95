/*
 * Checks that haptic calls reach the installed device while the global switch is on, and what
 * still gets through when it is off. A recording device turns the calls it receives into words in
 * a list owned by the fixture, which the tests compare with the expected order. The delivered
 * counts are checked beside it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/StaticState.h"
#include "services/haptics/Haptics.h"

namespace {

class RecordingDevice final : public haptics::HapticDevice {
 public:
  // Holds only a reference, because the device itself is handed over to the haptics code while the
  // test still has to read the list.
  explicit RecordingDevice(std::vector<std::string>& log) : log_(log) {}
  void Pulse(haptics::Impact impact) override { log_.push_back(impact == haptics::Impact::Light ? "light" : "soft"); }
  // The cast drops the fraction, so 2.0f is recorded as "start 2".
  void StartContinuous(float seconds) override { log_.push_back("start " + std::to_string(static_cast<int>(seconds))); }
  void StopContinuous() override { log_.push_back("stop"); }

 private:
  std::vector<std::string>& log_;
};

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetStatics();
    // Comes after the reset, which would put the counting device back in place of this one.
    haptics::SetDevice(std::make_unique<RecordingDevice>(device_));
  }
  // Drops the recorder before device_, the list it refers to, is destroyed.
  void TearDown() override { engine::ResetStatics(); }
  std::vector<std::string> device_;
};

TEST_F(HapticsTest, PulsesReachTheDeviceWhileTheSwitchIsOn) {
  haptics::LightImpact();
  haptics::SoftImpact();
  haptics::StartContinuous(2.0f);
  haptics::StopContinuous();
  EXPECT_EQ(device_, (std::vector<std::string>{"light", "soft", "start 2", "stop"}));
  EXPECT_EQ(haptics::delivered().light, 1);
  EXPECT_EQ(haptics::delivered().soft, 1);
  EXPECT_EQ(haptics::delivered().continuousStarts, 1);
}

// Off means silent at once: a continuous pulse is stopped, later pulses never arrive, and stopping
// still gets through because it can only make the device quieter.
TEST_F(HapticsTest, TheGlobalSwitchSilencesEverythingButStopping) {
  haptics::StartContinuous(5.0f);
  haptics::SetHapticsActive(false);
  EXPECT_FALSE(haptics::HapticsActive());
  haptics::LightImpact();
  haptics::SoftImpact();
  haptics::StartContinuous(1.0f);
  haptics::StopContinuous();
  // The first stop comes from switching off, the second from the explicit call.
  EXPECT_EQ(device_, (std::vector<std::string>{"start 5", "stop", "stop"}));
  EXPECT_EQ(haptics::delivered().light, 0);

  haptics::SetHapticsActive(true);
  haptics::LightImpact();
  EXPECT_EQ(device_.back(), "light");
}

TEST_F(HapticsTest, ResetTurnsHapticsBackOnWithCleanCounts) {
  haptics::SetHapticsActive(false);
  haptics::LightImpact();
  const std::size_t heard = device_.size();
  engine::ResetStatics();
  EXPECT_TRUE(haptics::HapticsActive());
  haptics::LightImpact();
  EXPECT_EQ(haptics::delivered().light, 1);
  EXPECT_EQ(device_.size(), heard);  // the counting device is back in place
}

}  // namespace
