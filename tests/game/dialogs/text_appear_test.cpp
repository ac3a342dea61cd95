/*
 * Checks that text is typed and erased by whole visible characters rather than bytes. The first
 * test pins the byte offsets at which characters end. The fixture's tests then watch a Text
 * component frame by frame while a routine fills or empties it, expecting prefixes of the sample
 * cut at those same offsets.
 */
#include "game/dialogs/TextAppear.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/culture/Graphemes.h"
#include "engine/ui/Text.h"
#include "tests/common/WorldFixture.h"

namespace {

// "a", a thumbs-up with a skin tone, "e" with a combining accent, and a family joined by zero-width joiners.
const std::string kMixed = "a\U0001F44D\U0001F3FDe\u0301\U0001F468\u200D\U0001F469\u200D\U0001F467";

TEST(GraphemeEnds, JoinedEmojiAndAccentsAreOneCharacterEach) {
  // The ends are running byte counts: 1 for the letter, 4 + 4 more to 9, 1 + 2 more to 12, then 4
  // + 3 + 4 + 3 + 4 more to 30.
  EXPECT_EQ(engine::GraphemeEnds(kMixed), (std::vector<std::size_t>{1, 9, 12, 30}));
  EXPECT_EQ(engine::GraphemeEnds("Привіт"), (std::vector<std::size_t>{2, 4, 6, 8, 10, 12}));
  EXPECT_TRUE(engine::GraphemeEnds("").empty());
}

class TextAppearTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::GameObject* object = scene().CreateObject("Typing");
    text_ = object->AddComponent<engine::ui::Text>();
    appear_ = object->AddComponent<TextAppear>();
    appear_->text = text_;
  }
  // Every text shown, frame by frame, until the routine is idle.
  std::vector<std::string> Watch() {
    std::vector<std::string> seen;
    // The cap of 600 frames ends the loop even if printing never stops.
    for (int i = 0; i < 600 && appear_->IsPrinting(); ++i) {
      if (seen.empty() || seen.back() != text_->text) seen.push_back(text_->text);
      Frames(1);
    }
    // The loop leaves as soon as printing ends, so text written in the last frame is picked up
    // here.
    if (seen.empty() || seen.back() != text_->text) seen.push_back(text_->text);
    return seen;
  }
  engine::ui::Text* text_ = nullptr;
  TextAppear* appear_ = nullptr;
};

TEST_F(TextAppearTest, TypingAndErasingStepByWholeCharactersOverTheGivenTime) {
  appear_->PrintText(kMixed, 1.0f, "DejaVuSans");
  EXPECT_EQ(text_->font, "DejaVuSans");
  std::vector<std::string> typed = Watch();
  EXPECT_EQ(typed, (std::vector<std::string>{"a", kMixed.substr(0, 9), kMixed.substr(0, 12), kMixed}));

  appear_->DeleteText(1.0f);
  std::vector<std::string> erased = Watch();
  EXPECT_EQ(erased, (std::vector<std::string>{kMixed.substr(0, 12), kMixed.substr(0, 9), "a", ""}));
}

TEST_F(TextAppearTest, AMessageTakesItsDurationAndAStartStopsTheRunningOne) {
  appear_->PrintText("abcd", 1.0f, "");
  Run(0.5);
  EXPECT_TRUE(appear_->IsPrinting());
  EXPECT_LT(text_->text.size(), 4u);
  // The two runs add up to 1.05 seconds, just past the one-second duration.
  Run(0.55);
  EXPECT_FALSE(appear_->IsPrinting());
  EXPECT_EQ(text_->text, "abcd");

  appear_->PrintText("xyz", 1.0f, "");
  Frames(1);
  appear_->PrintAllText("whole");
  EXPECT_FALSE(appear_->IsPrinting());
  Run(1.0);
  EXPECT_EQ(text_->text, "whole") << "the stopped typing writes nothing more";
}

}  // namespace
