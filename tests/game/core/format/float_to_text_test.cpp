#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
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
  const AmountCase cases[] = {
      {0.0f, "0.0"},          {7.26f, "7.3"},          {10.0f, "10.0"},          {10.04f, "10.0"},
      {10.06f, "10.1"},       {100.0f, "100.0"},       {999.5f, "999.5"},        {1000.0f, "1000.0"},
      {1000.5f, "1.0K"},      {1500.0f, "1.5K"},       {12345.0f, "12.3K"},      {999999.0f, "1000.0K"},
      {1000000.0f, "1.0M"},   {2760000.0f, "2.8M"},    {5e9f, "5000.0M"},        {0.04f, "0.0"},
      // Halves of the exact value round away from zero; 0.35 is stored a little below its half.
      {0.25f, "0.3"},         {0.35f, "0.3"},          {1250.0f, "1.3K"},        {2250000.0f, "2.3M"},
      {-0.25f, "-0.3"},       {-5.0f, "-5.0"},         {-1500.0f, "-1500.0"},    {-0.04f, "0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(SoftCurrencyText(c.amount, "."), c.text) << c.amount;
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
    engine::ScopedCulture culture(name);
    EXPECT_EQ(format->FloatText(1500.0f), text) << name;
    EXPECT_EQ(format->floatText(), text) << name;
  }
  engine::ScopedCulture comma("ru-RU");
  EXPECT_EQ(format->FloatText(7.26f), "7,3");
  EXPECT_EQ(format->FloatText(2760000.0f), "2,8M");
}

}  // namespace
