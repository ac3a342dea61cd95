/*
 * Checks the SDK's logger, its text form for elapsed times and the change events of its core
 * settings. Log lines are read back from the captured engine log and matched against patterns,
 * since the time in them differs from run to run.
 */
#include "game/sdk/Logger.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/sdk/CoreSettings.h"
#include "tests/common/WorldFixture.h"

namespace {

using plumix_sdk::Logger;
using plumix_sdk::LogLevel;

class LoggerTest : public testing_support::WorldFixture {};

TEST_F(LoggerTest, LinesCarryTimeLabelAndLevelLetterAndAreDroppedBelowTheLevel) {
  struct Case {
    LogLevel loggerLevel;
    LogLevel lineLevel;
    const char* letter;  // null: dropped
    // Not looked at in rows without a letter, whose pass ends before the level is compared.
    engine::LogLevel engineLevel;
  } cases[] = {
      {LogLevel::Info, LogLevel::Info, "I", engine::LogLevel::Info},
      {LogLevel::Info, LogLevel::Error, "E", engine::LogLevel::Error},
      {LogLevel::Warning, LogLevel::Info, nullptr, engine::LogLevel::Info},
      {LogLevel::Warning, LogLevel::Warning, "W", engine::LogLevel::Warning},
      {LogLevel::Error, LogLevel::Warning, nullptr, engine::LogLevel::Info},
  };
  for (const Case& c : cases) {
    logs_.Clear();
    Logger(c.loggerLevel).Log(c.lineLevel, "hello");
    if (!c.letter) {
      EXPECT_TRUE(logs_.entries().empty()) << static_cast<int>(c.loggerLevel) << " " << static_cast<int>(c.lineLevel);
      continue;
    }
    ASSERT_EQ(logs_.entries().size(), 1u);
    // A full match is asked for: date, time with six digits of fraction, label, level letter and
    // text, with nothing before or after.
    std::regex form(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\.\d{6} Plumix:)" + std::string(c.letter) + ": hello");
    EXPECT_TRUE(std::regex_match(logs_.entries()[0].text, form)) << logs_.entries()[0].text;
    EXPECT_EQ(logs_.entries()[0].level, c.engineLevel);
  }
  logs_.Clear();
  // The colour tag wraps the whole line, time and label included, and not just the message.
  Logger().LogInfo("tinted", plumix_sdk::LogColor::Yellow);
  ASSERT_EQ(logs_.entries().size(), 1u);
  EXPECT_TRUE(std::regex_match(logs_.entries()[0].text, std::regex(R"(<color=#FFEB04>.* Plumix:I: tinted</color>)")));
  // A half channel is 0.5 * 255 = 127.5 and is rounded up to 128, which is 80 in hex.
  EXPECT_EQ(plumix_sdk::LogColor::ToHex(1.0f, 0.5f, 0.0f), "#FF8000");
}

TEST_F(LoggerTest, ElapsedTimesUseTheInvariantSpanForm) {
  // Days appear only when there are some, and the fraction has either seven digits or is left out.
  // So 90061.25 s is one day, 1 h, 1 min and 1.25 s, and 0.0000002 s is 2 in the last digit.
  struct Case {
    double seconds;
    const char* text;
  } cases[] = {{0.0, "00:00:00"},
               {1.5, "00:00:01.5000000"},
               {59.0, "00:00:59"},
               {3600.0 * 25 + 61.25, "1.01:01:01.2500000"},
               {0.0000002, "00:00:00.0000002"}};
  for (const Case& c : cases) {
    EXPECT_EQ(plumix_sdk::FormatTimeSpan(std::chrono::duration<double>(c.seconds)), c.text) << c.seconds;
  }
}

TEST_F(LoggerTest, CoreFlagsRaiseTheirEventOnlyWhenTheyChange) {
  plumix_sdk::CoreSettings core;
  std::vector<bool> seen;
  engine::ScopedConnection c =
      plumix_sdk::CoreSettings::OnAnalyticsModuleAvailabilityStatusChanged.Connect([&](bool v) { seen.push_back(v); });
  // The flag is already true at the start, so this call raises nothing, and neither does the
  // second false; four calls give two events.
  core.SetIsAnalyticsEnabled(true);
  core.SetIsAnalyticsEnabled(false);
  core.SetIsAnalyticsEnabled(false);
  core.SetIsAnalyticsEnabled(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
