/*
 * Checks the booster settings loader on the table the game ships with and on short broken files
 * written to the temporary folder. A load gives either a table indexed by booster type or an error
 * text that names the entry and field at fault.
 */
#include "game/boosters/BoosterSettingsSO.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/economy/EconomyData.h"

namespace {

using kestrune::BoostType;

TEST(BoosterSettings, TheShippedBoostersAreAllThereAndTheTutorialsIsAffordableAtTheStart) {
  auto table = kestrune::LoadBoosterSettings(kestrune::DataFolder() / "BoosterSettingsSO.json");
  ASSERT_TRUE(table) << table.error;
  const auto& t = *table.value;
  // The table is indexed by type: 3 is the combined booster, and 1 and 2 are the two triple ones.
  EXPECT_EQ(t[3].Type, BoostType::PassiveAndTapIncome30x);
  EXPECT_LE(t[3].Price, 110) << "the starting hard currency buys the tutorial's booster";
  EXPECT_EQ(t[1].multiply, 3);
  EXPECT_EQ(t[2].multiply, 3);
  EXPECT_EQ(t[3].multiply, 30);
}

struct BadCase {
  const char* json;
  const char* error;
};

TEST(BoosterSettings, ABrokenFileNamesTheFieldAndTheFault) {
  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's file.
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("booster_settings_test_" + std::to_string(::getpid()) + ".json");
  for (BadCase c : {BadCase{R"({"Boosters": [{"Type": "EnergyBooster"}]})", "no entry for TapIncomeBooster3x"},
                    BadCase{R"({"Boosters": [{"Type": "EnergyBooster"}, {"Type": "EnergyBooster"}]})",
                            "Boosters[1].Type: a second entry for EnergyBooster"},
                    BadCase{R"({"Boosters": [{"Type": "Turbo"}]})", "Boosters[0].Type"},
                    BadCase{R"({"Boosters": [{"Price": 3}]})", "Boosters[0].Type: missing"},
                    BadCase{R"({"Boosters": [{"Type": "EnergyBooster", "ActiveTimeInSec": 0}]})",
                            "Boosters[0].ActiveTimeInSec"},
                    BadCase{R"({"Boosters": [{"Type": "EnergyBooster", "Price": -5}]})", "Boosters[0].Price"}}) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load. Opening truncates, so each case replaces the one before.
    std::ofstream(file) << c.json;
    auto table = kestrune::LoadBoosterSettings(file);
    EXPECT_FALSE(table) << c.json;
    // Only part of the message has to match, so a case can name the field and leave the wording
    // after it open.
    EXPECT_NE(table.error.find(c.error), std::string::npos) << table.error;
  }
  std::filesystem::remove(file);
}

}  // namespace
