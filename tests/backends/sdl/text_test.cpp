/*
 * Tests text from the string to its pixels: splitting a line into text and emoji runs, choosing a
 * face from a font id, measuring, and rendering a line. All the tests in it share one FontLibrary
 * and are skipped when the text or the emoji font is missing. The rendering tests judge pictures
 * by counting pixels of a colour, which leaves room for differences between rasterisers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/Fonts.h"
#include "backends/sdl/TextArt.h"
#include "backends/sdl/TextMetrics.h"

using backends::sdl::Face;
using backends::sdl::FontLibrary;
using backends::sdl::TextRun;

namespace {

class Text : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fonts().hasText() || !fonts().hasEmoji()) GTEST_SKIP() << "DejaVu or Noto Color Emoji is not installed";
  }
  static FontLibrary& fonts() { return FontLibrary::Shared(); }
};

// A line and the runs expected from it; the flag in each run is true for emoji.
struct SplitCase {
  const char* name;
  std::string line;
  std::vector<TextRun> runs;
};

TEST_F(Text, LinesSplitIntoTextAndWholeEmoji) {
  // Each emoji is a run of its own, even beside another, while joiners, skin tones and flag pairs
  // stay within one. The bolt is text by default because the text font has it, and the variation
  // selector after it asks for the emoji. A bad byte becomes U+FFFD, the bytes EF BF BD. The
  // literal is split before the b because the compiler would take it as part of the hex escape.
  const std::vector<SplitCase> cases{
      {"plain", "Coins 100", {{"Coins 100", false}}},
      {"emoji between words", "Shop 🛒 now", {{"Shop ", false}, {"🛒", true}, {" now", false}}},
      {"two emoji stay two", "🎁🎁", {{"🎁", true}, {"🎁", true}}},
      {"joined family is one", "👨‍👩‍👧", {{"👨‍👩‍👧", true}}},
      {"skin tone stays on", "👍🏽ok", {{"👍🏽", true}, {"ok", false}}},
      {"flag pairs", "🇩🇪🇫🇷", {{"🇩🇪", true}, {"🇫🇷", true}}},
      {"text symbol DejaVu has", "x ⚡ y", {{"x ⚡ y", false}}},
      {"asked for as emoji", "⚡️5", {{"⚡️", true}, {"5", false}}},
      {"bad bytes are kept as text", "a\xff" "b", {{"a\xEF\xBF\xBD" "b", false}}},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(fonts().SplitRuns(c.line, Face::SansBold), c.runs) << c.name;
  }
}

// The word Outline switches the outline on whatever the face. An id that names no known face, the
// empty one included, falls back to bold sans.
TEST_F(Text, FontIdsChooseFaceAndOutline) {
  struct Case {
    const char* id;
    Face face;
    bool outlined;
  };
  for (const Case& c : {Case{"", Face::SansBold, false}, Case{"Bold", Face::SansBold, false},
                        Case{"MainFont Outline", Face::SansBold, true}, Case{"Regular", Face::Sans, false},
                        Case{"Mono", Face::Mono, false}, Case{"Regular Outline", Face::Sans, true}}) {
    auto style = backends::sdl::StyleForFont(c.id);
    EXPECT_EQ(style.face, c.face) << c.id;
    EXPECT_EQ(style.outlined, c.outlined) << c.id;
  }
}

// Layout is done in canvas units at any window size, so measures must scale exactly with the size.
TEST_F(Text, MeasuresScaleWithTheSize) {
  backends::sdl::TextMetrics metrics(fonts());
  float w36 = metrics.TextWidth("", 36, "Subscribers 1.5K");
  // A rough lower bound, 180 units for 16 characters, which catches a width of zero or one left
  // unscaled.
  EXPECT_GT(w36, 36 * 5.0f);
  // Rounding widths to whole pixels at each size would break this exact doubling.
  EXPECT_FLOAT_EQ(metrics.TextWidth("", 72, "Subscribers 1.5K"), 2 * w36);
  EXPECT_FLOAT_EQ(metrics.LineHeight("", 72), 2 * metrics.LineHeight("", 36));
  EXPECT_GT(metrics.TextWidth("", 36, "WWW"), metrics.TextWidth("", 36, "iii"));
  EXPECT_GT(metrics.TextWidth("", 36, "a 🎁"), metrics.TextWidth("", 36, "a "));
  EXPECT_EQ(metrics.TextWidth("", 36, ""), 0.0f);
}

// Counts nearly opaque pixels within 40 of the colour on each channel; the faint pixels of smooth
// edges are left out.
int CountNear(const backends::sdl::RgbaImage& image, int r, int g, int b) {
  int n = 0;
  for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
    const std::uint8_t* p = &image.pixels[i];
    if (p[3] > 200 && std::abs(p[0] - r) < 40 && std::abs(p[1] - g) < 40 && std::abs(p[2] - b) < 40) ++n;
  }
  return n;
}

TEST_F(Text, OutlinedLinesHaveAnOutlineAroundTheFill) {
  backends::sdl::LineStyle plain{Face::SansBold, 40, engine::Color{1, 1, 0, 1}, 0, engine::Color::Black()};
  backends::sdl::LineStyle outlined = plain;
  outlined.outline = 3;
  auto a = backends::sdl::RenderLine(fonts(), "Level 7", plain);
  auto b = backends::sdl::RenderLine(fonts(), "Level 7", outlined);
  ASSERT_GT(a.width, 0);
  // An outline of 3 widens the line on both sides, hence 6.
  EXPECT_EQ(b.width, a.width + 6);
  EXPECT_EQ(CountNear(a, 0, 0, 0), 0);
  EXPECT_GT(CountNear(b, 0, 0, 0), 300) << "black outline";
  // The outline may cover some of the fill's edge, so half of the plain count is enough.
  EXPECT_GT(CountNear(b, 255, 255, 0), CountNear(a, 255, 255, 0) / 2) << "the yellow fill stays on top";
}

TEST_F(Text, EmojiAreDrawnInColourAtTheLineSize) {
  backends::sdl::LineStyle style{Face::SansBold, 48, engine::Color::White(), 0, engine::Color::Black()};
  auto gift = backends::sdl::RenderLine(fonts(), "🎁", style);
  ASSERT_GT(gift.width, 0);
  // Integer arithmetic: 48 * 128 / 109 is 56, so heights from 53 to 59 pass.
  EXPECT_NEAR(gift.height, 48 * 128 / 109, 3);
  int coloured = 0;
  for (std::size_t i = 0; i < gift.pixels.size(); i += 4) {
    const std::uint8_t* p = &gift.pixels[i];
    // A grey pixel has equal red and blue, so a gap above 60 means real colour.
    if (p[3] > 128 && std::abs(p[0] - p[2]) > 60) ++coloured;
  }
  EXPECT_GT(coloured, 200) << "not a grey glyph";
  EXPECT_EQ(backends::sdl::RenderLine(fonts(), "", style).width, 0);
}

}  // namespace
