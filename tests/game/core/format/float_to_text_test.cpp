/*
 * Checks how amounts become short texts with one decimal, first through the free function
 * SoftCurrencyText and then through the FloatToText component. The function takes the decimal
 * separator and the notation as arguments; the component takes the separator from the culture in
 * force and the notation from a saved preference. It also keeps its last text and announces a
 * change of notation through a static event.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/culture/Culture.h"
#include "game/core/format/FloatToText.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::FloatToText;
using kestrune::SoftCurrencyText;

struct AmountCase {
  float amount;
  const char* text;
};

TEST(SoftCurrencyText, OneDecimalWithThousandsAndMillions) {
  // The suffix is chosen before rounding, so 999999 is divided by a thousand and then rounds up to
  // "1000.0K" instead of moving on to "1.0M". Exactly 1000 stays plain, while 1000.5 is already
  // "1.0K". Negative amounts get no suffix, and one that rounds to zero loses its sign.
  const AmountCase cases[] = {
      {0.0f, "0.0"},          {7.26f, "7.3"},          {10.0f, "10.0"},          {10.04f, "10.0"},
      {10.06f, "10.1"},       {100.0f, "100.0"},       {999.5f, "999.5"},        {1000.0f, "1000.0"},
      {1000.5f, "1.0K"},      {1500.0f, "1.5K"},       {12345.0f, "12.3K"},      {999999.0f, "1000.0K"},
      {1000000.0f, "1.0M"},   {2760000.0f, "2.8M"},    {5e9f, "5.0B"},        {0.04f, "0.0"},
      // Halves of the exact value round away from zero; 0.35 is stored a little below its half.
      {0.25f, "0.3"},         {0.35f, "0.3"},          {1250.0f, "1.3K"},        {2250000.0f, "2.3M"},
      {-0.25f, "-0.3"},       {-5.0f, "-5.0"},         {-1500.0f, "-1500.0"},    {-0.04f, "0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(SoftCurrencyText(c.amount, "."), c.text) << c.amount;
}

// Past a billion the letters go on, so no amount the game can reach is wider than "1000.0xx".
TEST(SoftCurrencyText, LettersGoOnPastMillionsAndScientificFormIsTheOtherChoice) {
  struct Case {
    double amount;
    const char* letters;
    const char* scientific;
  };
  // After T the suffixes count in pairs of letters from aa at 1e15, one step for each factor of
  // 1000. 1.7e308 is 170e306, which is 97 steps past aa; 97 = 3 * 26 + 19 gives "dt". In
  // scientific form a mantissa that rounds to 10 moves into the exponent: 9.96e20 becomes
  // "1.0e21", while the letters still show "996.0ab".
  const Case cases[] = {
      {7.26, "7.3", "7.3"},
      {1000.0, "1000.0", "1000.0"},
      {1500.0, "1.5K", "1.5e3"},
      {999999999.0, "1000.0M", "1.0e9"},
      {1e9, "1.0B", "1.0e9"},
      {4e11, "400.0B", "4.0e11"},
      {390000000000.0, "390.0B", "3.9e11"},
      {2.5e12, "2.5T", "2.5e12"},
      {1e15, "1.0aa", "1.0e15"},
      {3.2e18, "3.2ab", "3.2e18"},
      {1e30, "1.0af", "1.0e30"},
      {9.96e20, "996.0ab", "1.0e21"},
      {1.7e308, "170.0dt", "1.7e308"},
      {-2e9, "-2000000000.0", "-2000000000.0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SoftCurrencyText(c.amount, "."), c.letters) << c.amount;
    EXPECT_EQ(SoftCurrencyText(c.amount, ".", kestrune::NumberNotation::Scientific), c.scientific) << c.amount;
  }
  // The separator replaces only the decimal point; the exponent is written the same way.
  EXPECT_EQ(SoftCurrencyText(4e11, ",", kestrune::NumberNotation::Scientific), "4,0e11");
}

class FloatToTextTest : public testing_support::WorldFixture {
 protected:
  FloatToText* Add() {
    engine::World::Construction scope(world());
    return scene().CreateObject("FloatToText")->AddComponent<FloatToText>();
  }
};

TEST_F(FloatToTextTest, TheComponentWritesInTheCultureAndKeepsItsLastText) {
  EXPECT_EQ(FloatToText::instance(), nullptr);
  FloatToText* format = Add();
  ASSERT_EQ(FloatToText::instance(), format);
  EXPECT_FALSE(format->floatText().has_value());

  const std::pair<const char*, const char*> cultures[] = {{"en-US", "1.5K"}, {"ru-RU", "1,5K"}, {"uk-UA", "1,5K"},
                                                          {"es-ES", "1,5K"}, {"pt-BR", "1,5K"}, {"ja-JP", "1.5K"}};
  for (const auto& [name, text] : cultures) {
    // The culture changes between calls on one component, so a separator remembered from its
    // creation would fail here.
    engine::ScopedCulture culture(name);
    EXPECT_EQ(format->FloatText(1500.0f), text) << name;
    EXPECT_EQ(format->floatText(), text) << name;
  }
  engine::ScopedCulture comma("ru-RU");
  EXPECT_EQ(format->FloatText(7.26f), "7,3");
  EXPECT_EQ(format->FloatText(2760000.0f), "2,8M");
}

// The notation is the player's choice, saved, and announced so the texts on show rebuild.
TEST_F(FloatToTextTest, TheNotationIsSavedAndAnnounced) {
  FloatToText* format = Add();
  EXPECT_EQ(format->FloatText(4e11), "400.0B");
  int announced = 0;
  // Declared after the counter, so it is destroyed before the counter that its handler refers to.
  engine::ScopedConnection connection = FloatToText::OnNotationChanged.Connect([&] { ++announced; });
  format->SetNotation(kestrune::NumberNotation::Scientific);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(format->FloatText(4e11), "4.0e11");
  // The choice is stored as the text of its number, so renumbering the notations would change what
  // existing saves mean.
  EXPECT_EQ(engine::services().prefs().GetString("numberNotation"), "1");
  // The first component goes away before the second is added, so the scientific text below can
  // come only from the preference.
  world().Destroy(&format->gameObject());
  Frames(1);
  EXPECT_EQ(Add()->FloatText(4e11), "4.0e11") << "a new scene reads the saved choice";
}

}  // namespace
