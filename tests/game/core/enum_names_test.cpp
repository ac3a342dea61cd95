/*
 * Checks the conversion between enum values and their names, in both directions and for both kinds
 * of name table. Values without a name are written as numbers, and text is read back as a name or
 * a number, with nullopt for anything else.
 */
#include "game/core/EnumNames.h"

#include <gtest/gtest.h>

#include "tests/game/core/TestEnums.h"

namespace {

using kestrune::hc_kestrune_core::EnumName;
using kestrune::hc_kestrune_core::EnumNames;
using test_enums::Flag;
using test_enums::Fruit;

static_assert(kestrune::hc_kestrune_core::NamedEnum<Fruit>);
static_assert(!kestrune::hc_kestrune_core::NamedEnum<test_enums::Plain>);
static_assert(EnumNames<Flag>::Parse("Gold") == Flag::Gold, "usable at compile time");

TEST(EnumNames, IndexTableNamesEveryMemberAndWritesOthersAsNumbers) {
  EXPECT_EQ(EnumNames<Fruit>::Count(), 3u);
  EXPECT_EQ(EnumName(Fruit::Apple), "Apple");
  EXPECT_EQ(EnumName(Fruit::Plum) + "_priceLevel", "Plum_priceLevel");
  // 7 lies past the three names and -1 before them, so both are written as numbers instead of
  // indexing outside the table.
  EXPECT_EQ(EnumName(static_cast<Fruit>(7)), "7");
  EXPECT_EQ(EnumName(static_cast<Fruit>(-1)), "-1");
  EXPECT_FALSE(EnumNames<Fruit>::Find(static_cast<Fruit>(3)).has_value());
}

TEST(EnumNames, MemberTableHandlesGapsAndNegativeValues) {
  EXPECT_EQ(EnumName(Flag::Unknown), "Unknown");
  EXPECT_EQ(EnumName(Flag::Gold), "Gold");
  // 3 is Red and Blue combined, but no single member has that value, so the number is written.
  EXPECT_EQ(EnumName(static_cast<Flag>(3)), "3");
  // The argument is a place in the table, not a value: place 4 holds Gold, and place 0 holds
  // Unknown, whose value is -1.
  EXPECT_EQ(EnumNames<Flag>::ValueAt(4), Flag::Gold);
  EXPECT_EQ(EnumNames<Flag>::NameAt(0), "Unknown");
}

TEST(EnumNames, TextReadsBackByNameOrNumber) {
  struct Case {
    const char* text;
    std::optional<Flag> expected;
  };
  // Names are matched with their case, and the whole text has to fit, so a stray space or letter
  // gives nullopt. A number is accepted even when no member has it, as 3 shows.
  const Case cases[] = {
      {"Red", Flag::Red}, {"Unknown", Flag::Unknown}, {"4", Flag::Gold}, {"3", static_cast<Flag>(3)},
      {"-1", Flag::Unknown}, {"red", std::nullopt}, {"", std::nullopt}, {"4x", std::nullopt},
      {" 4", std::nullopt}, {"Gold ", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnumNames<Flag>::FromText(c.text), c.expected) << "text: \"" << c.text << "\"";
  }
  EXPECT_EQ(EnumNames<Fruit>::Parse("Pear"), Fruit::Pear);
  EXPECT_FALSE(EnumNames<Fruit>::Parse("Banana").has_value());
}

}  // namespace
