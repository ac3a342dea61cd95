/*
 * Checks the loaders of upgrade data on two kinds of input. Small JSON and CSV texts, written to a
 * temporary folder, show that a bad field is reported with its file and path and that absent
 * fields take defaults. The catalogue from the data and table folders is then examined as a whole:
 * the panels name the kinds, the infos give their level limits, and the cost tables must be long
 * enough for those limits and rise without jumps.
 */
#include "game/upgrades/UpgradeData.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

using kestrune::UpgradeObjectType;
using kestrune::level_map::Locations;

class UpgradeDataTest : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel processes, and the tests within one process,
    // out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() /
           ("upgrade_data_" + std::to_string(::getpid()) + "_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path Write(const std::string& name, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the text is written out
    // before the path is handed to a loader.
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  std::filesystem::path dir_;
};

TEST_F(UpgradeDataTest, FaultsNameTheFileTheFieldAndTheProblem) {
  // The offset case needs a readable table, so that its wrong offset is the fault reported.
  Write("Camera.csv", "0,10\n");
  struct Case {
    const char* file;
    const char* text;
    const char* error;  // after "<file>: "
  } cases[] = {
      {"info", R"({"Lamp": {}})", R"(Lamp: "Lamp" is not an upgradable object kind)"},
      {"info", R"({"None": {}})", R"(None: "None" is not an upgradable object kind)"},
      {"info", R"({"Camera": {"LevelMaxFirstLocation": -1}})", "Camera.LevelMaxFirstLocation: expected a whole number from 0"},
      {"info", R"({"Camera": {"Requirement": "Charm"}})", "Camera.Requirement: expected a member name"},
      {"info", R"({"Camera": {"RequirementsInfo": [{"ObjectLevel": 3}, {"ObjectLevel": 3}]}})",
       "Camera.RequirementsInfo[1].ObjectLevel: two records gate the same level"},
      {"info", R"({"Camera": {"RequirementsInfo": [{"ObjectLevel": 2, "Requirements": [{"RequiredObjectLvl": 1.5}]}]}})",
       "Camera.RequirementsInfo[0].Requirements[0].RequiredObjectLvl: expected a whole number from 0"},
      {"info", R"({"Camera": {"NeedToBeUnlocked": 1}})", "Camera.NeedToBeUnlocked: expected true or false"},
      {"cost", R"({"Camera": {}})", "Camera.filePath: expected the name of a table"},
      {"cost", R"({"Camera": {"filePath": "Missing.csv"}})", "Camera.filePath: cannot read the table Missing.csv"},
      {"cost", R"({"Camera": {"filePath": "Camera.csv", "offset": "1"}})", "Camera.offset: expected a whole number from 0"},
      {"icons", R"({"LampIcon": "icon/lamp"})", "LampIcon: not an icon field"},
      {"layout", R"({"locations": {"Moon": {}}})", "locations.Moon: not a location"},
      {"layout", R"({"locations": {"House": {"HomePopup": [{"type": "Lamp"}]}}})",
       R"(locations.House.HomePopup[0].type: "Lamp" is not an upgradable object kind)"},
      {"layout", R"({"locations": {"Gym": {"CameraPopup": [{"type": "Equipment", "priceType": "Cheap"}]}}})",
       "locations.Gym.CameraPopup[0].priceType: expected a member name"},
      {"layout", R"({"locations": {"House": {"pictures": {"TV": {"position": [1]}}}}})",
       "locations.House.pictures.TV.position: expected [x, y]"},
      {"layout", "[1]", "expected an object"},
  };
  for (const Case& c : cases) {
    std::filesystem::path file = Write("asset.json", c.text);
    // Each case goes to one of four loaders, and the message must then match in full, file path
    // included.
    std::string error;
    std::string what = c.file;
    if (what == "info") error = kestrune::LoadObjectUpgradeInfos(file).error;
    if (what == "cost") error = kestrune::LoadObjectUpgradeCosts(file, dir_).error;
    if (what == "icons") error = kestrune::LoadObjectIcons(file).error;
    if (what == "layout") error = kestrune::LoadUpgradeLayout(file).error;
    EXPECT_EQ(error, file.string() + ": " + c.error) << c.text;
  }
}

TEST_F(UpgradeDataTest, AbsentFieldsKeepTheirDefaults) {
  auto infos = kestrune::LoadObjectUpgradeInfos(Write("info.json", R"({"TV": {"NeedToBeUnlocked": true}})"));
  ASSERT_TRUE(infos) << infos.error;
  const auto& tv = infos.value->at(UpgradeObjectType::TV);
  EXPECT_TRUE(tv.NeedToBeUnlocked);
  EXPECT_EQ(tv.LevelMaxForResetingObjects, 25);
  EXPECT_EQ(tv.remainLvlToUpgrade, 5);
  Write("TV.csv", "1\n");
  auto costs = kestrune::LoadObjectUpgradeCosts(Write("cost.json", R"({"TV": {"filePath": "TV.csv"}})"), dir_);
  ASSERT_TRUE(costs) << costs.error;
  EXPECT_EQ(costs.value->at(UpgradeObjectType::TV).priceColumn, 13);
  EXPECT_EQ(costs.value->at(UpgradeObjectType::TV).amountSubscribersColumn, 12);
}

// The shipped upgrade data, checked as a whole.
class ShippedUpgradeDataTest : public testing::Test {
 protected:
  // Loaded on the first call and shared by later calls in the process, hence handed out as const.
  static const kestrune::UpgradeCatalogue& Catalogue() {
    static auto loaded = kestrune::LoadUpgradeCatalogue(kestrune::DataFolder(), kestrune::TablesFolder());
    EXPECT_TRUE(loaded) << loaded.error;
    return *loaded.value;
  }
};

// The highest price level each kind can stand at: a resetting curve collects the levels of every
// object that shares it, the one in the player's fourth location going to 40.
std::map<UpgradeObjectType, int> HighestPriceLevels(const kestrune::UpgradeCatalogue& catalogue) {
  std::map<UpgradeObjectType, int> highest;
  // Resetting kinds are gathered by curve first, because their highest level depends on what else
  // shares the curve and is known only after the panels have been walked.
  std::map<kestrune::upgrade_object::PriceLevelType, std::vector<UpgradeObjectType>> curves;
  for (const auto& [location, data] : catalogue.layout.locations) {
    for (const auto* panel : {&data.home, &data.camera, &data.clothes}) {
      for (const kestrune::UpgradeEntryData& entry : *panel) {
        const auto& info = *catalogue.infos.at(entry.type);
        if (entry.isReseting) {
          curves[entry.priceType].push_back(entry.type);
          continue;
        }
        int limit = 0;
        // The limit depends on which number the player's location has, so the largest of the four
        // is taken. A kind that appears in several locations just stores the same value again.
        for (int n = 1; n <= 4; ++n) limit = std::max(limit, info.ReturnMaxLvl(false, n));
        highest[entry.type] = limit;
      }
    }
  }
  for (const auto& [curve, kinds] : curves) {
    // One object at a time can be in the player's fourth location, so only the largest extra is
    // added. With three objects of 25 and a fourth-location limit of 40 the result is 75 + 15 =
    // 90.
    int total = 0;
    int fourth = 0;
    for (UpgradeObjectType kind : kinds) {
      int usual = catalogue.infos.at(kind)->LevelMaxForResetingObjects;
      total += usual;
      fourth = std::max(fourth, kestrune::upgrade_object::ObjectUpgradeInfoSO::kResetingLimitInFourthLocation - usual);
    }
    for (UpgradeObjectType kind : kinds) highest[kind] = total + fourth;
  }
  return highest;
}

TEST_F(ShippedUpgradeDataTest, EveryTableHasALineForEveryPriceLevelItsObjectCanReach) {
  std::map<UpgradeObjectType, int> highest = HighestPriceLevels(Catalogue());
  // The panel sizes expected further down give the same total: 12 kinds in House, and 9 less the 3
  // shared skills in each of the other three locations, make 12 + 18 = 30.
  EXPECT_EQ(highest.size(), 30u) << "every kind but None and Environment has a place in some panel";
  for (const auto& [kind, level] : highest) {
    // Price levels start at 0, so standing at level 90 takes 91 lines.
    EXPECT_GE(Catalogue().costs.at(kind)->LevelCount(), level + 1) << kestrune::hc_kestrune_core::EnumName(kind);
  }
}

TEST_F(ShippedUpgradeDataTest, PricesGrowSmoothlyAndEveryLevelBringsSomething) {
  const std::set<UpgradeObjectType> skills{UpgradeObjectType::Charisma, UpgradeObjectType::Humor,
                                           UpgradeObjectType::Intelligence};
  for (const auto& [kind, cost] : Catalogue().costs) {
    std::string name = kestrune::hc_kestrune_core::EnumName(kind);
    // Stops one line early because each step looks at p + 1; the income checks therefore leave out
    // the last line.
    for (int p = 0; p + 1 < cost->LevelCount(); ++p) {
      EXPECT_GT(cost->ReturnSubscribers(p), 0) << name << " level " << p;
      EXPECT_GT(cost->ReturnTapIncome(p) + cost->ReturnPassiveIncome(p), 0.0f) << name << " level " << p;
      // The shown tap income is cut, not rounded: 2.5 must show as 2.
      EXPECT_EQ(cost->ReturnTapIncomeVisual(p), static_cast<int>(cost->ReturnTapIncome(p))) << name << " level " << p;
      // A step from 100 to 130 passes and one from 100 to 140 fails. For skills the upper bound is
      // dropped when p is 9, 19 and so on.
      float ratio = cost->ReturnCost(p + 1) / cost->ReturnCost(p);
      // A skill's next location starts on that location's scale.
      bool newLocation = skills.count(kind) && (p + 1) % 10 == 0;
      EXPECT_GT(ratio, 1.0f) << name << " level " << p;
      if (!newLocation) {
        EXPECT_LT(ratio, 1.35f) << name << " level " << p;
      }
    }
  }
}

TEST_F(ShippedUpgradeDataTest, PanelsPlaceEachLocationsKindsWithTheSkillsThirdToFifth) {
  std::map<Locations, std::size_t> kinds{{Locations::House, 12}, {Locations::Forest, 9}, {Locations::Gym, 9},
                                         {Locations::Minecraft, 9}};
  for (const auto& [location, data] : Catalogue().layout.locations) {
    // A location missing from the map reads as 0 through operator[], so an unlisted location with
    // filled panels fails here.
    EXPECT_EQ(data.home.size() + data.camera.size() + data.clothes.size(), kinds[location]);
    // Ends the test before the fixed indexes 3 to 5 could run past the end of a shorter list.
    ASSERT_EQ(data.clothes.size(), 6u);
    EXPECT_EQ(data.clothes[3].type, UpgradeObjectType::Charisma);
    EXPECT_EQ(data.clothes[4].type, UpgradeObjectType::Humor);
    EXPECT_EQ(data.clothes[5].type, UpgradeObjectType::Intelligence);
    // Built anew for each location: a curve may recur in another location, while a refused insert
    // means two objects in the same one would push a single price level.
    std::set<kestrune::upgrade_object::PriceLevelType> curves;
    for (const auto* panel : {&data.home, &data.camera, &data.clothes}) {
      for (const auto& entry : *panel) {
        if (entry.isReseting) {
          EXPECT_TRUE(curves.insert(entry.priceType).second) << "one object per curve in a location";
        }
      }
    }
    for (const auto& pictures : data.pictures) EXPECT_FALSE(pictures.stages.empty());
  }
}

}  // namespace
