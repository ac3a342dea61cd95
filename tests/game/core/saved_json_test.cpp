/*
 * Pins the text that ToText writes for each kind of saved value and what FromText makes of it, in
 * both directions. Read and ReadFailure wrap FromText for the two outcomes, and ExpectStored holds
 * one literal against writing and reading alike. Floating-point values go through chosen cases and
 * then random bit patterns, compared as bits. The last two tests look at reading alone: other
 * spellings that are accepted, and text that is refused with an exact reason.
 */
#include "game/core/SavedJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "tests/game/core/TestEnums.h"

namespace {

namespace saved_json = kestrune::hc_kestrune_core::saved_json;
using test_enums::Flag;
using test_enums::Fruit;
using PairMap = std::map<std::string, std::pair<int, bool>>;

// A refusal is recorded without stopping the test, so the caller still gets `out` in whatever
// state FromText left it. T needs a default value, since `out` is made before the text is parsed.
template <class T>
T Read(std::string_view text) {
  T out{};
  std::string why;
  EXPECT_TRUE(saved_json::FromText(text, out, why)) << "text: " << text << " why: " << why;
  return out;
}

// Hands back the reason for the caller to compare, and drops whatever was parsed before the
// refusal. Text that is accepted by mistake fails here, with the text in the message.
template <class T>
std::string ReadFailure(std::string_view text) {
  T out{};
  std::string why;
  EXPECT_FALSE(saved_json::FromText(text, out, why)) << "text: " << text;
  return why;
}

// The text is what the store holds, and it reads back to the same value.
template <class T>
void ExpectStored(const T& value, std::string_view text) {
  EXPECT_EQ(saved_json::ToText(value), text);
  EXPECT_EQ(Read<T>(text), value) << "text: " << text;
}

// T is deduced from the first argument, so the literal's type picks the reader: 4000000000u does
// not fit an int and has to stay unsigned. Enumerations are stored by number. In the string, the
// quotes and the newline are escaped, while the accented letter goes through as it is.
TEST(SavedJson, ScalarsAndEnumerationsAreStoredInTheirJsonForms) {
  ExpectStored(true, "true");
  ExpectStored(false, "false");
  ExpectStored(110, "110");
  ExpectStored(-5, "-5");
  ExpectStored(std::numeric_limits<int>::min(), "-2147483648");
  ExpectStored(4000000000u, "4000000000");
  ExpectStored(Fruit::Plum, "2");
  ExpectStored(Flag::Unknown, "-1");
  ExpectStored(test_enums::Plain::Second, "1");
  ExpectStored(std::string("say \"hi\"\n\u00e9"), "\"say \\\"hi\\\"\\n\u00e9\"");
}

TEST(SavedJson, FloatsAreShortestWithAPointOnIntegralValues) {
  struct Case {
    float value;
    const char* text;
  };
  // The cases sit on both sides of the switch to exponents: 0.00001 and 999999919882240.0 are
  // written out, 9.9999e-06 and 1e+15 are not. Exponents have a sign and at least two digits.
  const Case cases[] = {
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {1.5f, "1.5"},
      {100.0f, "100.0"},
      {-2.0f, "-2.0"},
      {0.1f, "0.1"},
      {1e7f, "10000000.0"},
      {123456792.0f, "123456792.0"},
      {0.0001f, "0.0001"},
      {1e-5f, "0.00001"},
      {9.9999e-6f, "9.9999e-06"},
      {999999919882240.0f, "999999919882240.0"},
      {1e15f, "1e+15"},
      {1e20f, "1e+20"},
      {1e-7f, "1e-07"},
      {3.4028235e38f, "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      // Through a double this text would read one float off.
      {7.038531e-26f, "7.038531e-26"},
      {-7.038531e-26f, "-7.038531e-26"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saved_json::ToText(c.value), c.text);
    // Compared as bits because -0.0f == 0.0f holds, so a lost sign would go unnoticed with plain
    // equality.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(Read<float>(c.text)), std::bit_cast<std::uint32_t>(c.value)) << c.text;
  }
  // JSON has no number for infinity or NaN, so they are stored as quoted words. NaN needs isnan,
  // as it does not equal even itself.
  EXPECT_EQ(saved_json::ToText(std::numeric_limits<float>::infinity()), "\"Infinity\"");
  EXPECT_TRUE(std::isnan(Read<float>(saved_json::ToText(std::numeric_limits<float>::quiet_NaN()))));
  EXPECT_EQ(Read<float>("\"-Infinity\""), -std::numeric_limits<float>::infinity());
}

// The fixed seed gives the same sequence in each run, so a failure can be repeated. Random bits
// spread over all exponents, tiny denormals included; about one pattern in 256 is an infinity or
// NaN and is skipped. ASSERT stops at the first mismatch instead of printing thousands.
TEST(SavedJson, EveryFiniteFloatReadsBackBitForBit) {
  std::mt19937 rng(20261222);
  for (int i = 0; i < 20000; ++i) {
    float f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    if (!std::isfinite(f)) continue;
    std::string text = saved_json::ToText(f);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(Read<float>(text)), std::bit_cast<std::uint32_t>(f)) << text;
  }
}

// Coin amounts: the text a float would have had where the value is a float's, more digits where not.
TEST(SavedJson, DoublesKeepTheFloatTextFormAndEveryDigit) {
  struct Case {
    double value;
    const char* text;
  };
  // Several values are ones a float cannot hold. Near 1e11 floats lie 8192 apart, so
  // 100000000010.0 would be lost, and 123456789 would become the 123456792 of the float cases.
  // Just above 1 the float step is 2^-23, which puts 1 + 2^-24 exactly in the middle.
  const Case cases[] = {
      {0.0, "0.0"},
      {1.5, "1.5"},
      {0.1, "0.1"},
      {100000000010.0, "100000000010.0"},
      {100000000000.5, "100000000000.5"},
      {123456789.0, "123456789.0"},
      {1e15, "1e+15"},
      {1e-7, "1e-07"},
      // Halfway between two floats: the reader's float correction must not touch a double.
      {1.0 + 0x1p-24, "1.0000000596046448"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(saved_json::ToText(c.value), c.text);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Read<double>(c.text)), std::bit_cast<std::uint64_t>(c.value)) << c.text;
  }
  EXPECT_EQ(Read<double>("12.3"), 12.3) << "a balance saved as a float reads as its digits say";
  EXPECT_EQ(Read<double>(" 110 "), 110.0);
  EXPECT_EQ(Read<double>("\"Infinity\""), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadFailure<double>("\"lots\""), "expected a number");
  std::mt19937_64 rng(20261224);
  for (int i = 0; i < 20000; ++i) {
    double d = std::bit_cast<double>(static_cast<std::uint64_t>(rng()));
    if (!std::isfinite(d)) continue;
    std::string text = saved_json::ToText(d);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(Read<double>(text)), std::bit_cast<std::uint64_t>(d)) << text;
  }
}

TEST(SavedJson, CollectionsUseMemberNamesForKeysAndNumbersForValues) {
  ExpectStored(std::map<Fruit, bool>{{Fruit::Apple, true}, {Fruit::Plum, false}}, R"({"Apple":true,"Plum":false})");
  ExpectStored(std::map<Flag, int>{{Flag::Unknown, 3}, {Flag::Gold, -4}}, R"({"Unknown":3,"Gold":-4})");
  // A value with no member name is written as its number in quotes, since a JSON key has to be a
  // string, and it reads back to the same value.
  ExpectStored(std::map<Fruit, int>{{static_cast<Fruit>(9), 1}}, R"({"9":1})");
  ExpectStored(std::map<Fruit, bool>{}, "{}");
  ExpectStored(PairMap{{"Quest \"A\"", {3, true}}, {"b", {-1, false}}},
               R"({"Quest \"A\"":{"Item1":3,"Item2":true},"b":{"Item1":-1,"Item2":false}})");
  ExpectStored(std::vector<Fruit>{Fruit::Plum, Fruit::Apple, Fruit::Plum}, "[2,0,2]");
  ExpectStored(std::vector<Fruit>{}, "[]");
}

// A null pointer and an empty map are different states: the first is "null", the second "{}". The
// map's contents are compared through the pointer, because comparing the pointers would compare
// addresses.
TEST(SavedJson, AbsentCollectionIsNull) {
  using Shared = std::shared_ptr<std::map<Fruit, bool>>;
  EXPECT_EQ(saved_json::ToText(Shared{}), "null");
  EXPECT_EQ(Read<Shared>("null"), nullptr);
  Shared present = Read<Shared>(R"({"Pear":true})");
  ASSERT_NE(present, nullptr);
  EXPECT_EQ(*present, (std::map<Fruit, bool>{{Fruit::Pear, true}}));
  EXPECT_EQ(saved_json::ToText(present), R"({"Pear":true})");
}

TEST(SavedJson, ReadingAcceptsAnyJsonThatMapsOntoTheType) {
  EXPECT_EQ(Read<float>("1e3"), 1000.0f);
  EXPECT_EQ(Read<float>("-2.5E-3"), -0.0025f);
  EXPECT_EQ(Read<float>("7"), 7.0f);
  // Too large for a float but not for a double, so it becomes infinity; 1e400 is too large for
  // both and is refused in the next test.
  EXPECT_EQ(Read<float>("1e39"), std::numeric_limits<float>::infinity());
  // The halfway point between the largest float and the next step is about 3.40282357e38.
  // 3.40282356e38 lies below it and rounds back to the largest float, 3.4028236e38 lies above and
  // becomes infinity.
  EXPECT_EQ(Read<float>("-3.40282356e38"), -std::numeric_limits<float>::max());
  EXPECT_EQ(Read<float>("3.4028236e38"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(Read<int>("1e2"), 100);
  EXPECT_EQ(Read<int>("5.0"), 5);
  EXPECT_EQ(Read<unsigned>("  42 "), 42u);
  EXPECT_EQ(Read<Fruit>("\"Pear\""), Fruit::Pear);
  EXPECT_EQ(Read<Fruit>("7"), static_cast<Fruit>(7));
  EXPECT_EQ((Read<std::map<Fruit, bool>>("{ \"Plum\" : true,\n \"0\": false }")),
            (std::map<Fruit, bool>{{Fruit::Apple, false}, {Fruit::Plum, true}}));
  // With a repeated key the last value wins.
  EXPECT_EQ((Read<std::map<Fruit, bool>>(R"({"Pear":true,"Pear":false})")),
            (std::map<Fruit, bool>{{Fruit::Pear, false}}));
  // A missing Item1 is no error and leaves the number at 0.
  EXPECT_EQ(Read<PairMap>(R"({"q":{"Item2":true}})"), (PairMap{{"q", {0, true}}}));
  EXPECT_EQ(Read<std::vector<Fruit>>(R"([1, "Plum", 2.0])"), (std::vector<Fruit>{Fruit::Pear, Fruit::Plum, Fruit::Plum}));
}

// The reasons are compared word for word, so rewording one in saved_json means changing it here
// too. A fault inside a collection gives the same reason as the bare value would, and null is
// refused for a number or a bool.
TEST(SavedJson, TextThatDoesNotMapOntoTheTypeIsRefusedWithAReason) {
  EXPECT_EQ(ReadFailure<int>(""), "not valid JSON");
  EXPECT_EQ(ReadFailure<int>("1 2"), "not valid JSON");
  EXPECT_EQ(ReadFailure<float>("1e400"), "not valid JSON");
  EXPECT_EQ(ReadFailure<int>("1.5"), "expected a whole number");
  EXPECT_EQ(ReadFailure<int>("3000000000"), "number out of range");
  EXPECT_EQ(ReadFailure<unsigned>("-1"), "number out of range");
  EXPECT_EQ(ReadFailure<int>("null"), "expected a number");
  EXPECT_EQ(ReadFailure<bool>("1"), "expected true or false");
  EXPECT_EQ(ReadFailure<float>("\"fast\""), "expected a number");
  EXPECT_EQ(ReadFailure<Fruit>("\"Banana\""), "unknown member name \"Banana\"");
  EXPECT_EQ((ReadFailure<std::map<Fruit, bool>>(R"({"Banana":true})")), "unknown member name \"Banana\"");
  EXPECT_EQ((ReadFailure<std::map<Fruit, bool>>(R"({"Pear":1})")), "expected true or false");
  EXPECT_EQ((ReadFailure<std::map<Fruit, bool>>("[]")), "expected an object");
  EXPECT_EQ(ReadFailure<std::vector<Fruit>>(R"([0, "x"])"), "unknown member name \"x\"");
  EXPECT_EQ(ReadFailure<PairMap>(R"({"q":[1,true]})"), "expected an object with Item1 and Item2");
  EXPECT_EQ((ReadFailure<std::map<Fruit, bool>>(R"({"Pear":null})")), "expected true or false");
}

}  // namespace
