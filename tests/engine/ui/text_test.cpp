/*
 * Checks line breaking and the sizes a text element reports, using made-up font metrics so that
 * expected widths can be counted by hand. WrapText is tested directly with those metrics as an
 * argument. The element tests reach them through the shared setting that the fixture installs and
 * clears, and the last test clears it early to see the default.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::ui::FontMetrics;
using engine::ui::WrapText;
using Lines = std::vector<std::string>;

// Every code point ten units wide, lines twenty high: widths are easy to count.
class TenUnitMetrics final : public FontMetrics {
 public:
  float LineHeight(const std::string&, float) const override { return 20.0f; }
  float TextWidth(const std::string&, float, std::string_view text) const override {
    float n = 0;
    // UTF-8 continuation bytes have 10 as their top two bits and are skipped, so a two-byte letter
    // still counts once and is ten wide.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80 ? 1.0f : 0.0f;
    return 10.0f * n;
  }
};

TEST(WrapTextTest, BreaksBetweenWordsAtNewlinesAndInsideLongWords) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    Lines lines;
  };
  // Widths are inclusive: "Buy it" is exactly 60 and stays whole. Zero means no limit. At 40 a
  // line holds four letters, so eleven split into 4, 4 and 3.
  const Case cases[] = {
      {"empty text has no lines", "", 100, {}},
      {"fits on one line", "Buy now", 70, {"Buy now"}},
      {"breaks between words", "Buy it now", 60, {"Buy it", "now"}},
      {"no width limit", "one two three", 0, {"one two three"}},
      {"newlines always break", "one\ntwo\n\nfour", 0, {"one", "two", "", "four"}},
      {"a word wider than the line is split", "Subscribers", 40, {"Subs", "crib", "ers"}},
      {"split words keep whole code points", "\xC3\xA9t\xC3\xA9\xC3\xA9", 20, {"\xC3\xA9t", "\xC3\xA9\xC3\xA9"}},
      {"a line narrower than a character still shows one per line", "abc", 5, {"a", "b", "c"}},
  };
  TenUnitMetrics metrics;
  for (const Case& c : cases) {
    EXPECT_EQ(WrapText(c.text, "", 10, c.width, metrics), c.lines) << c.name;
  }
}

class TextTest : public UiFixture {
 protected:
  // The metrics are shared state outside the fixture, so TearDown has to put the default back or
  // later tests would measure with these.
  void SetUp() override {
    UiFixture::SetUp();
    engine::ui::SetFontMetrics(std::make_shared<TenUnitMetrics>());
  }
  void TearDown() override {
    engine::ui::SetFontMetrics(nullptr);
    UiFixture::TearDown();
  }
};

TEST_F(TextTest, PreferredHeightFollowsTheWidthOfItsRectangle) {
  engine::GameObject* box = canvas()->AddChild("DialogText");
  box->rect().sizeDelta = {100, 40};
  auto* text = box->AddComponent<engine::ui::Text>();
  text->text = "Torbek starts a channel today";
  // Ten characters fit in 100: "Torbek starts" needs 13 and breaks, "starts a" needs 8. Four lines
  // of 20 give the height, while the preferred width is that of the unwrapped text, 29 * 10.
  EXPECT_EQ(text->Lines(), (Lines{"Torbek", "starts a", "channel", "today"}));
  EXPECT_FLOAT_EQ(text->preferredHeight(), 80.0f);
  EXPECT_FLOAT_EQ(text->preferredWidth(), 290.0f);

  box->rect().sizeDelta.x = 300;
  EXPECT_FLOAT_EQ(text->preferredHeight(), 20.0f);
  text->lineSpacing = 1.5f;
  text->text += "\nand films";
  // Spacing multiplies the height of both lines: 2 * 20 * 1.5 = 60.
  EXPECT_FLOAT_EQ(text->preferredHeight(), 60.0f);
  text->wrap = false;
  box->rect().sizeDelta.x = 10;
  EXPECT_FLOAT_EQ(text->preferredHeight(), 60.0f) << "without wrapping only newlines break";

  // A stretched box measures at its laid-out width, not its size delta.
  box->rect().Stretch(490, 0, 490, 0);
  text->wrap = true;
  text->lineSpacing = 1.0f;
  text->text = "Torbek starts a channel today";
  EXPECT_FLOAT_EQ(text->preferredHeight(), 80.0f);
}

TEST_F(TextTest, ApproximateMetricsAreTheDefault) {
  engine::ui::SetFontMetrics(nullptr);
  const FontMetrics& m = engine::ui::fontMetrics();
  EXPECT_FLOAT_EQ(m.LineHeight("DejaVuSans", 50), 60.0f);
  // The literal is split because a hex escape would otherwise swallow the digits after it. Three
  // code points give 33; counting the five bytes would give 55.
  EXPECT_FLOAT_EQ(m.TextWidth("DejaVuSans", 20, "\xE2\x82\xAC" "10"), 33.0f) << "counted in code points";
}

}  // namespace
