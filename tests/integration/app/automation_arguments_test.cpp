/*
 * Checks the reading of automation scripts without starting the game: first the parsers that turn
 * one word into a number or an error, then the reader that splits a script into numbered commands.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "apps/torbek/automation/Arguments.h"
#include "apps/torbek/automation/Script.h"

namespace {

using automation::Argument;

// One row per input: the parser to call, its text, and the expected result. The value is compared
// only for accepted rows, so the 0 in refused rows has no meaning.
struct Case {
  Argument (*parse)(const std::string&);
  const char* text;
  bool accepted;
  double value;
};

// Most rows sit at an edge. 2147483648 is one more than a signed 32-bit integer can hold, a clock
// shift must begin with exactly one sign, and a screen fraction refuses "-0" although it equals
// zero.
TEST(AutomationArguments, NumbersOutsideTheirRangeOrFormAreRefused) {
  const Case cases[] = {
      {automation::RunSeconds, "0", true, 0},
      {automation::RunSeconds, "2.5", true, 2.5},
      {automation::RunSeconds, "1e7", true, 1e7},
      {automation::RunSeconds, "1e16", false, 0},
      {automation::RunSeconds, "1e308", false, 0},
      {automation::RunSeconds, "-1", false, 0},
      {automation::RunSeconds, "inf", false, 0},
      {automation::RunSeconds, "nan", false, 0},
      {automation::RunSeconds, "5s", false, 0},
      {automation::FrameCount, "1000000000", true, 1e9},
      {automation::FrameCount, "2147483648", false, 0},
      {automation::FrameCount, "1.5", false, 0},
      {automation::ClockShift, "+600", true, 600},
      {automation::ClockShift, "-3.5", true, -3.5},
      {automation::ClockShift, "+1e9", true, 1e9},
      {automation::ClockShift, "+1e10", false, 0},
      {automation::ClockShift, "--5", false, 0},
      {automation::ClockShift, "++5", false, 0},
      {automation::ClockShift, "+-5", false, 0},
      {automation::ClockShift, "600", false, 0},
      {automation::ClockShift, "+", false, 0},
      {automation::ScreenFraction, "0", true, 0},
      {automation::ScreenFraction, "1", true, 1},
      {automation::ScreenFraction, "1.0001", false, 0},
      {automation::ScreenFraction, "-0", false, 0},
      {automation::ScreenFraction, "nan", false, 0},
  };
  for (const Case& c : cases) {
    Argument a = c.parse(c.text);
    EXPECT_EQ(a.error.empty(), c.accepted) << c.text << ": " << a.error;
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(a.value, c.value) << c.text;
    }
  }
}

TEST(AutomationArguments, ALineLongerThan64KiBIsRefusedAndTheNextLineStillRead) {
  std::istringstream in("frames 1\n" + std::string(automation::kMaxLineBytes + 1, 'x') + "\nstate\n");
  automation::ScriptReader reader(in);
  auto first = reader.Next();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->error.empty());
  auto longLine = reader.Next();
  ASSERT_TRUE(longLine);
  EXPECT_EQ(longLine->line, 2);
  EXPECT_NE(longLine->error.find("64 KiB"), std::string::npos);
  auto last = reader.Next();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->verb, "state");
  EXPECT_EQ(last->line, 3);
  EXPECT_FALSE(reader.Next());
}

}  // namespace
