/*
 * Checks ToAmericanMoneyStringFormat on one table of amounts, each formatted under a culture with
 * a decimal point and again under one with a comma. Only the separator may differ between the two
 * texts.
 */
#include <gtest/gtest.h>

#include "engine/culture/Culture.h"
#include "game/core/format/MoneyFormat.h"

namespace {

namespace MH = kestrune::hc_kestrune_core::MathHelper;

struct MoneyCase {
  double amount;
  int roundTo;
  int doIfDigitsMoreThan;
  bool useFlooredAmount;
  const char* point;
  const char* comma;
};

TEST(MoneyFormat, ThousandsGroupsAndRounding) {
  // A larger doIfDigitsMoreThan holds grouping back: 1234567 is "1.2M" with 0 but "1234.6K" with
  // 3, and 12345.678 with 3 is not grouped at all. Flooring drops the decimals even when roundTo
  // asks for one. 0.125 is exact in binary, a true half, so it goes to the even digit: 0.12.
  const MoneyCase cases[] = {
      {1234567, 1, 3, false, "1234.6K", "1234,6K"},
      {1234567, 1, 0, false, "1.2M", "1,2M"},
      {12345.678, 1, 3, false, "12345.7", "12345,7"},
      {12345.678, 1, 3, true, "12345", "12345"},
      {2000000, 2, 0, false, "2M", "2M"},
      {10000, 0, 0, false, "10K", "10K"},
      {1200000, 2, 0, false, "1.2M", "1,2M"},
      {1234567890, 1, 0, false, "1.2B", "1,2B"},
      {1e12, 1, 0, false, "1B", "1B"},
      {999, 0, 0, false, "1K", "1K"},
      {999, 0, 1, false, "999", "999"},
      {10, 0, 0, false, "10", "10"},
      // Below the grouping the value is rounded halves to even and written without trailing zeros.
      {2.5, 0, 3, false, "2", "2"},
      {3.5, 0, 3, false, "4", "4"},
      {0.125, 2, 3, false, "0.12", "0,12"},
      {12.10, 2, 3, false, "12.1", "12,1"},
      {-1500, 0, 0, false, "-2K", "-2K"},
      {-1500, 1, 0, false, "-1.5K", "-1,5K"},
  };
  for (const auto& c : cases) {
    {
      // The block ends this culture before the comma culture is set for the second call.
      engine::ScopedCulture point("en-US");
      EXPECT_EQ(MH::ToAmericanMoneyStringFormat(c.amount, c.roundTo, c.doIfDigitsMoreThan, c.useFlooredAmount), c.point)
          << c.amount << " " << c.roundTo << " " << c.doIfDigitsMoreThan;
    }
    engine::ScopedCulture comma("uk-UA");
    EXPECT_EQ(MH::ToAmericanMoneyStringFormat(c.amount, c.roundTo, c.doIfDigitsMoreThan, c.useFlooredAmount), c.comma)
        << c.amount << " " << c.roundTo << " " << c.doIfDigitsMoreThan;
  }
}

}  // namespace
