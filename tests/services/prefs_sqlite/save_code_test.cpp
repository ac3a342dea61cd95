/*
 * Exports a store to a one-line text code, parses it back and loads it into another store, using
 * in-memory stores throughout. Parsing and replacing are separate steps: ParseSaveCode only yields
 * entries or an error, and ReplaceSave then changes the target. The second test makes sure that a
 * refused code names its reason and carries no entries.
 */
#include "services/prefs_sqlite/SaveCode.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using prefs_sqlite::ExportSaveCode;
using prefs_sqlite::ParseSaveCode;

TEST(SaveCode, TheWholeSaveTravelsAsOneLineAndComesBackEntryForEntry) {
  engine::MemoryPrefStore from;
  from.SetInt("Scene", 3);
  from.SetFloat("f", 0.5f);
  // NaN is not equal to itself, so this entry is checked with isnan after the round trip.
  from.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  from.SetString("coinsAmount", "100000000010.0");
  from.SetString("text", "say \"hi\"\n\u00e9");
  std::string code = ExportSaveCode(from);
  EXPECT_EQ(code.find('\n'), std::string::npos);
  EXPECT_EQ(code.rfind("TORBEK-SAVE-1:", 0), 0u);

  // Blanks and a line ending around the code, as pasting may add, must not spoil it.
  auto save = ParseSaveCode("  " + code + "\r\n");
  ASSERT_TRUE(save.ok()) << save.error;
  engine::MemoryPrefStore to;
  to.SetInt("leftover", 1);
  ASSERT_TRUE(prefs_sqlite::ReplaceSave(to, save));
  EXPECT_EQ(to.Keys(), from.Keys()) << "what was there before is replaced, not merged";
  EXPECT_EQ(to.GetInt("Scene"), 3);
  EXPECT_EQ(to.GetFloat("f"), 0.5f);
  EXPECT_TRUE(std::isnan(to.GetFloat("nan")));
  EXPECT_EQ(to.GetString("coinsAmount"), "100000000010.0");
  EXPECT_EQ(to.GetString("text"), "say \"hi\"\n\u00e9");
}

TEST(SaveCode, DamagedForeignAndLaterCodesAreRefusedWithAReason) {
  engine::MemoryPrefStore from;
  from.SetString("coinsAmount", "5.0");
  std::string code = ExportSaveCode(from);
  std::string flipped = code;
  // The prefix "TORBEK-SAVE-1:" is 14 characters long, so index 20 lies behind it and the damage
  // is not mistaken for a foreign code. Choosing between A and B makes sure the character really
  // changes.
  flipped[20] = flipped[20] == 'A' ? 'B' : 'A';
  struct Case {
    std::string code;
    const char* reason;
  };
  // "TORBEK-SAVE-1" has 13 characters, so substr(13) keeps the colon and everything after it, and
  // only the version number differs in the last case.
  for (const Case& c : {Case{flipped, "checksum"}, Case{code.substr(0, code.size() - 5), "checksum"},
                        Case{"hello", "not a Torbek save code"}, Case{"TORBEK-SAVE-1", "cut short"},
                        Case{"TORBEK-SAVE-2" + code.substr(13), "another version"}}) {
    auto save = ParseSaveCode(c.code);
    EXPECT_FALSE(save.ok()) << c.code;
    EXPECT_NE(save.error.find(c.reason), std::string::npos) << save.error;
    EXPECT_TRUE(save.entries.empty());
  }
}

}  // namespace
