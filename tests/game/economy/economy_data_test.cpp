/*
 * Checks the two loaders that turn economy JSON into typed values, using the shipped assets and
 * small texts written during the tests. A loaded result converts to true and carries a value; a
 * failed one carries an error that starts with the file's path. Faulty input goes into a scratch
 * folder made before each test and removed after it, and the expected error is rebuilt from that
 * same path.
 */
#include "game/economy/EconomyData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using kestrune::LoadEconomyDesign;
using kestrune::LoadIncomeValues;

class EconomyDataTest : public testing::Test {
 protected:
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    std::filesystem::path file = dir_ / name;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before a loader opens it. Opening also truncates, so writing a name again replaces its
    // text.
    std::ofstream(file) << text;
    return file;
  }
  void SetUp() override {
    // Process id plus test name keeps tests running at the same time out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("economy_data_" + std::to_string(::getpid()) + "_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::filesystem::path dir_;
};

TEST_F(EconomyDataTest, TheShippedAssetsLoad) {
  auto values = LoadIncomeValues(kestrune::DataFolder() / "IncomeValuesSO.json");
  ASSERT_TRUE(values) << values.error;
  EXPECT_GT(values.value->tapIncome, 0.0f);
  EXPECT_GT(values.value->passiveIncome, 0.0f);
  auto design = LoadEconomyDesign(kestrune::DataFolder() / "EconomyDesign.json");
  ASSERT_TRUE(design) << design.error;
  EXPECT_GT(design.value->energyBar.removeEnergyAmountPerTap, 0.0f);
}

TEST_F(EconomyDataTest, MissingFieldsKeepTheirDefaults) {
  auto design = LoadEconomyDesign(Write("partial.json", R"({"EnergyBar": {"removeEnergyAmountPerTap": 5}})"));
  ASSERT_TRUE(design) << design.error;
  EXPECT_FLOAT_EQ(design.value->energyBar.removeEnergyAmountPerTap, 5.0f);
  // Compared with a default-built design, so the expectation follows the struct when its default
  // changes.
  EXPECT_FLOAT_EQ(design.value->energyBar.restoreEnergyAmountInSec, kestrune::EconomyDesign{}.energyBar.restoreEnergyAmountInSec);
  EXPECT_FLOAT_EQ(design.value->tapIncome.timerMax, 1.0f);
}

TEST_F(EconomyDataTest, FaultsNameTheFileTheFieldAndTheProblem) {
  struct Case {
    const char* text;
    const char* error;  // after "<file>: "
  } cases[] = {
      {R"({"EnergyBar": {"redColor": [1, 0]}})", "EnergyBar.redColor: expected [r, g, b] or [r, g, b, a]"},
      {R"({"EnergyBar": {"greenColor": [1, 2, 0]}})", "EnergyBar.greenColor: each channel must be a number from 0 to 1"},
      {R"({"TapIncome": {"timerMax": "one"}})", "TapIncome.timerMax: expected a finite number"},
      {R"({"TapIncome": {"timerMax": 0}})", "TapIncome.timerMax: expected more than 0 seconds"},
      {R"({"ClaimCoins": {"coinsSpawnAmount": 2.5}})", "ClaimCoins.coinsSpawnAmount: expected a whole number"},
      {R"({"PassiveIncome": 3})", "PassiveIncome: expected an object"},
      {R"([1, 2])", "expected an object"},
      {R"({"EnergyBar": )", "not valid JSON"},
  };
  for (const Case& c : cases) {
    auto file = Write("broken.json", c.text);
    auto design = LoadEconomyDesign(file);
    EXPECT_FALSE(design) << c.text;
    EXPECT_EQ(design.error, file.string() + ": " + c.error);
  }
  // A field set to null is an error, unlike the absent design fields above. Income values sit at
  // the top level, so the path has no section name.
  auto values = LoadIncomeValues(Write("values.json", R"({"tapIncome": null})"));
  EXPECT_EQ(values.error, (dir_ / "values.json").string() + ": tapIncome: expected a finite number");
  auto missing = LoadIncomeValues(dir_ / "absent.json");
  EXPECT_EQ(missing.error, (dir_ / "absent.json").string() + ": cannot open the file");
}

}  // namespace
