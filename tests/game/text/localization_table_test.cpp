/*
 * Checks the game's real localization table against the LocalizationTextID names, so that an
 * editing slip in the CSV fails a test instead of showing up on screen. SetUp groups the row
 * numbers by key, and the tests then walk the enumeration and look at each key's first row. The
 * checks cover completeness, translation and the placement of the '@' and '#' markers. Only the
 * first test reports absent keys; the others skip them, so one gap does not produce a string of
 * failures.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/EnumNames.h"
#include "game/text/LocalizationMarkers.h"
#include "game/text/LocalizationTextID.h"
#include "tests/game/text/TextFixture.h"

namespace text_test {
namespace {

using kestrune::LocalizationTextID;
using Names = kestrune::hc_kestrune_core::EnumNames<LocalizationTextID>;

// Pairs a language name, used in failure messages, with its column; columns 0 and 1 hold the key
// and the outline flag.
struct Language {
  const char* name;
  int column;
};
constexpr Language kLanguages[] = {{"Russian", 2}, {"English", 3}, {"Ukrainian", 4}, {"Spanish", 5}, {"Portuguese", 6}};

// Texts that read the same in English and in Spanish or Portuguese.
const std::set<std::string_view> kSameAsEnglish = {"equipment_humor", "map_nameMinecraft", "booster_discoBoost_name",
                                                   "equipment_Home_tv"};

bool HasCyrillic(std::string_view text) {
  // Cyrillic letters are two bytes in UTF-8, led by 0xD0 to 0xD3.
  return std::any_of(text.begin(), text.end(), [](char c) {
    // char may be signed, in which case 0xD0 would compare as a negative number. UTF-8
    // continuation bytes lie between 0x80 and 0xBF, so they cannot be mistaken for these lead
    // bytes.
    auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD0 && byte <= 0xD3;
  });
}

class LocalizationTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = GameTable();
    ASSERT_TRUE(table_);
    const auto& rows = table_->index().rows;
    // Row 0 is the header and is not a key.
    for (std::size_t r = 1; r < rows.size(); ++r) {
      // A final line feed leaves one last row with a single empty cell, which is not an entry.
      if (rows[r].size() == 1 && rows[r][0].empty()) continue;
      // All row numbers are kept, not just the first, so that duplicate keys can be detected.
      rowsByKey_[std::string(rows[r][0])].push_back(r);
    }
  }
  // Returns the first row of the key, the one a lookup in the game would use. The key must be
  // present, because at() throws otherwise; the tests check this first.
  const std::vector<std::string_view>& Row(std::string_view key) const {
    return table_->index().rows[rowsByKey_.at(std::string(key)).front()];
  }

  std::shared_ptr<const TextAsset> table_;
  std::map<std::string, std::vector<std::size_t>> rowsByKey_;
};

TEST_F(LocalizationTableTest, EveryKeyHasOneFullRow) {
  EXPECT_EQ(table_->text().find('\r'), std::string::npos);
  // Starts at 1 because the first name is None, which must not have a row.
  for (std::size_t i = 1; i < Names::Count(); ++i) {
    std::string key(Names::NameAt(i));
    auto found = rowsByKey_.find(key);
    if (found == rowsByKey_.end()) {
      ADD_FAILURE() << key << " has no row";
      continue;
    }
    EXPECT_EQ(found->second.size(), 1u) << key << " has more than one row";
    const auto& cells = Row(key);
    // Stops the test on a wrong width, since the checks below index cells up to column 6.
    ASSERT_EQ(cells.size(), 7u) << key;
    EXPECT_TRUE(cells[1] == "0" || cells[1] == "1") << key << " outline flag \"" << cells[1] << '"';
    for (const auto& language : kLanguages) {
      std::string_view text = cells[static_cast<std::size_t>(language.column)];
      EXPECT_NE(text.find_first_not_of(' '), std::string_view::npos) << key << ": no " << language.name << " text";
    }
  }
  for (const auto& [key, rows] : rowsByKey_) {
    EXPECT_TRUE(Names::Parse(key).has_value() && key != "None") << "row for unknown key " << key;
  }
  // With each name looked up above and unknown keys rejected, this closes the count: one key for
  // each name except None.
  EXPECT_EQ(rowsByKey_.size(), Names::Count() - 1);
}

TEST_F(LocalizationTableTest, TextsAreTranslated) {
  for (std::size_t i = 1; i < Names::Count(); ++i) {
    std::string key(Names::NameAt(i));
    if (!rowsByKey_.count(key)) continue;
    const auto& cells = Row(key);
    for (int column : {2, 4}) EXPECT_TRUE(HasCyrillic(cells[static_cast<std::size_t>(column)])) << key << " column " << column;
    // Exempts a key from the comparison with English only; its Russian and Ukrainian texts have
    // already been checked.
    if (kSameAsEnglish.count(key)) continue;
    EXPECT_NE(cells[5], cells[3]) << key << ": Spanish is the English text";
    EXPECT_NE(cells[6], cells[3]) << key << ": Portuguese is the English text";
  }
}

TEST_F(LocalizationTableTest, MarkersStandInEveryLanguageWhereTheGameFillsThem) {
  std::set<LocalizationTextID> withNumber(kestrune::kTextsWithNumber.begin(), kestrune::kTextsWithNumber.end());
  std::set<LocalizationTextID> withPrefix(kestrune::kTextsWithPrefix.begin(), kestrune::kTextsWithPrefix.end());
  for (std::size_t i = 1; i < Names::Count(); ++i) {
    std::string key(Names::NameAt(i));
    if (!rowsByKey_.count(key)) continue;
    LocalizationTextID id = Names::ValueAt(i);
    const auto& cells = Row(key);
    for (const auto& language : kLanguages) {
      std::string_view text = cells[static_cast<std::size_t>(language.column)];
      auto numbers = std::count(text.begin(), text.end(), '@');
      auto prefixes = std::count(text.begin(), text.end(), '#');
      // Exactly one '@' is required, because ChangeValue fills the first marker and drops whatever
      // follows a second one.
      EXPECT_EQ(numbers, withNumber.count(id) ? 1 : 0) << key << " in " << language.name << ": " << text;
      if (withPrefix.count(id)) {
        // The replaced name must open the sentence, so '#' has to be the first character and the
        // only one of its kind.
        EXPECT_TRUE(text.starts_with('#') && prefixes == 1) << key << " in " << language.name << ": " << text;
      } else {
        EXPECT_EQ(prefixes, 0) << key << " in " << language.name << ": " << text;
      }
    }
  }
}

}  // namespace
}  // namespace text_test
