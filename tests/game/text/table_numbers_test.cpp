/*
 * Fixes which table cells read as a number and which read as nothing. Two of the tests pair a cell
 * text with an expected optional and compare the parser's result exactly, so std::nullopt stands
 * for refused text while 0 stays an ordinary value. Floats and doubles are held to the same loose
 * spreadsheet style, integers to a much stricter one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "game/text/TableNumbers.h"

namespace {

struct FloatCase {
  const char* text;
  std::optional<float> expected;
};

TEST(TableNumbers, DecimalsAcceptEveryNumberStyleOfEnUs) {
  // A comma after a digit is dropped without a check of the group size, so "1,2,3" gives 123 and
  // "1,5" gives 15, not 1.5. One mark of a negative is allowed: "3-" and "(2.5)" read, "-1-" and
  // "(-1)" do not. Too small a value becomes 0, too large a one is refused.
  const FloatCase cases[] = {
      {"1.5", 1.5f},          {"12\r", 12.0f},          {" \t42.25 \r\n", 42.25f}, {"-3", -3.0f},
      {"+3", 3.0f},           {"3-", -3.0f},            {"(2.5)", -2.5f},          {"$7", 7.0f},
      {"7$", 7.0f},           {"-$7", -7.0f},           {"$ 7", 7.0f},             {"1,234.5", 1234.5f},
      {"1,2,3", 123.0f},      {"1.5e3", 1500.0f},       {"1.5E-1", 0.15f},         {"2e+2", 200.0f},
      {".5", 0.5f},           {"5.", 5.0f},             {"0.1", 0.1f},             {"1e-60", 0.0f},
      {"16777217", 16777216.0f},
      // What does not read.
      {"", std::nullopt},     {"   ", std::nullopt},    {"abc", std::nullopt},     {"1.5x", std::nullopt},
      {"1,5", 15.0f},         {",5", std::nullopt},     {"1.2.3", std::nullopt},   {"--1", std::nullopt},
      {"-1-", std::nullopt},  {"(1", std::nullopt},     {"1)", std::nullopt},      {"(-1)", std::nullopt},
      {"- 1", std::nullopt},  {"1e", std::nullopt},     {"e5", std::nullopt},      {"1e400", std::nullopt},
      {"NaN", std::nullopt},  {"Infinity", std::nullopt}, {"$$1", std::nullopt},   {"1 2", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseTableFloat(c.text), c.expected) << '"' << c.text << '"';
  }
}

// Prices late in the game need every digit; the rules are the same as for floats.
TEST(TableNumbers, CoinAmountsReadWithADoublesDigits) {
  // 16777217 is 2^24 + 1, which a float rounds to 16777216, so this fails if the text passes
  // through a float on the way.
  EXPECT_EQ(ParseTableDouble("16777217"), 16777217.0);
  EXPECT_EQ(ParseTableDouble("1,234,567,890.25\r"), 1234567890.25);
  EXPECT_EQ(ParseTableDouble("(2.5e12)"), -2.5e12);
  EXPECT_EQ(ParseTableDouble("1e39"), 1e39) << "beyond a float, within a double";
  EXPECT_EQ(ParseTableDouble("1e400"), std::nullopt);
  EXPECT_EQ(ParseTableDouble("1e-400"), 0.0);
  EXPECT_EQ(ParseTableDouble("1.5x"), std::nullopt);
}

struct IntCase {
  const char* text;
  std::optional<int> expected;
};

TEST(TableNumbers, IntegersAcceptOnlyBlanksAndALeadingSign) {
  // Styles the float reader takes, such as "1,000", "5-" and "(5)", are refused here. 2147483647
  // and -2147483648 are the ends of the range; 2147483648 must give nothing instead of wrapping
  // round.
  const IntCase cases[] = {
      {"12\r", 12},           {" 7 ", 7},               {"-15", -15},              {"+4", 4},
      {"0001", 1},            {"2147483647", 2147483647}, {"-2147483648", -2147483648},
      {"", std::nullopt},     {"1.0", std::nullopt},    {"1,000", std::nullopt},   {"5-", std::nullopt},
      {"(5)", std::nullopt},  {"$5", std::nullopt},     {"1e2", std::nullopt},     {"2147483648", std::nullopt},
      {"- 5", std::nullopt},  {"abc", std::nullopt},    {"1 2", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseTableInt(c.text), c.expected) << '"' << c.text << '"';
  }
}

}  // namespace
