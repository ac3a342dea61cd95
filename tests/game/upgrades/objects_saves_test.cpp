/*
 * Covers how object levels are stored, repaired and turned into other values. The first group of
 * tests starts scenes over prepared saves and checks the level map in memory against its stored
 * text, so a level must survive a restart, a damaged map and a kind that is not tracked. The rest
 * check plain lookups without depending on that map: the maximum level for a location, the cost of
 * a level read from a table line, and the title and icon of a kind.
 */
#include "game/upgrades/ObjectsSaves.h"

#include <gtest/gtest.h>

#include "game/upgrades/UpgradeAssets.h"
#include "tests/game/upgrades/UpgradesFixture.h"

namespace {

using kestrune::UpgradeObjectType;
using kestrune::level_map::Locations;
using kestrune::upgrade_object::ObjectUpgradeInfoSO;
using upgrades_test::UpgradesFixture;

// The thirty tracked kinds in the order they are written. It is compared as text, so a reordered
// member fails just as a wrong level does.
constexpr const char* kFirstRunLevels =
    R"({"Camera":0,"Stand":0,"Light":0,"Home":0,"Computer":0,"TV":0,"Charisma":0,"ClothesHouse":0,)"
    R"("Glasses":0,"Humor":0,"Intelligence":0,"Watches":0,"Hut":0,"ClothesForest":0,"FaceAndHat":0,)"
    R"("Weapon":0,"Fireplace":0,"Chair":0,"Anabolics":0,"ClothesGym":0,"ShoeGym":0,"StuffGym":0,)"
    R"("Equipment":0,"GymBG":0,"MinecraftClothes":0,"MinecraftEnvir":0,"MinecraftHelmet":0,)"
    R"("MinecraftHouse":0,"MinecraftPig":0,"MinecraftWeapon":0})";

class ObjectsSavesTest : public UpgradesFixture {};

TEST_F(ObjectsSavesTest, AFirstStartWritesThirtyKindsInOrderAndALaterStartKeepsThem) {
  Enter();
  EXPECT_EQ(Pref("_dictionarySaved"), "true");
  EXPECT_EQ(Pref("_levels"), kFirstRunLevels);

  // Raised by hand with no entry in the scene: the level store listens to the event itself and
  // adds one level for each call.
  kestrune::upgrade_object::UpgradeController::OnLevelClaimed.Raise(UpgradeObjectType::Light);
  kestrune::upgrade_object::UpgradeController::OnLevelClaimed.Raise(UpgradeObjectType::Light);
  EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::Light), 2);

  // The reset ends the scene but keeps the saved values, so the second Enter acts as a later start
  // of the game.
  ResetWorld();
  Enter();
  EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::Light), 2);
  std::string expected = kFirstRunLevels;
  // The nine characters replaced are exactly "Light":0 with its quotes, so the rest of the text,
  // order included, must be unchanged.
  expected.replace(expected.find("\"Light\":0"), 9, "\"Light\":2");
  EXPECT_EQ(Pref("_levels"), expected) << "the member order survives loading";
}

TEST_F(ObjectsSavesTest, VisualStagesAreWholeMultiplesOfTheStageSize) {
  Enter();
  // A stage is the level divided by 5 with the remainder dropped: 9 gives 1 and 12 gives 2. Keep
  // the cases in rising order, because the loop below adds levels one at a time and cannot take
  // them back.
  struct Case {
    int level;
    int stage;
  } cases[] = {{0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {12, 2}};
  int reached = 0;
  for (const Case& c : cases) {
    while (reached < c.level) {
      saves().SaveObjectLevel(UpgradeObjectType::Stand);
      ++reached;
    }
    EXPECT_EQ(saves().ReturnVisualLvl(UpgradeObjectType::Stand), c.stage) << "level " << c.level;
  }
  // Adds five levels in one call, from the 12 reached above to 17.
  saves().ForVideo(UpgradeObjectType::Stand);
  EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::Stand), 17);
}

TEST_F(ObjectsSavesTest, ADamagedSaveStillTracksEveryKindAndUntrackedKindsReadAsZero) {
  // With this flag set the store loads the saved map instead of writing a new one. The map names a
  // single kind, so the other 29 must be filled in with 0.
  engine::services().prefs().SetString("_dictionarySaved", "true");
  engine::services().prefs().SetString("_levels", R"({"Camera":7})");
  Enter();
  EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::Camera), 7);
  EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::MinecraftPig), 0);
  EXPECT_EQ(saves().levels().size(), 30u);

  // Environment is a valid kind but has no place in the map. Saving it logs an error and adds no
  // entry, and reading such a kind gives 0 instead of failing.
  saves().SaveObjectLevel(UpgradeObjectType::Environment);
  EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::None), 0);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "no level is kept for Environment"));
  EXPECT_EQ(saves().levels().size(), 30u);
}

// The map is one text; each kind's own level key is another, and survives the map's damage.
TEST_F(ObjectsSavesTest, ADamagedMapIsRebuiltFromEachKindsOwnLevel) {
  // The texts are a map cut off in the middle, valid JSON that is not a map, and a valid map that
  // lacks most kinds. In each case a missing kind falls back to its own key, such as
  // "Camera_level", and then to 0.
  for (const char* damaged : {"{\"Camera\":", "null", R"({"Light":2})"}) {
    SCOPED_TRACE(damaged);
    // Clears what the previous pass saved, so each damaged text is met without a map that was
    // already repaired.
    engine::services().Reset();
    engine::services().prefs().SetString("_dictionarySaved", "true");
    engine::services().prefs().SetString("_levels", damaged);
    engine::services().prefs().SetString("Camera_level", "9");
    engine::services().prefs().SetString("TV_level", "4");
    Enter();
    EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::Camera), 9);
    EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::TV), 4);
    EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::Home), 0);
    EXPECT_EQ(saves().levels().size(), 30u);
    EXPECT_NE(engine::services().prefs().GetString("_levels").find("\"Camera\":9"), std::string::npos)
        << "the rebuilt map is saved";
  }
  // Looks at the scene of the last pass, whose map still held Light.
  EXPECT_EQ(saves().ReturnLvl(UpgradeObjectType::Light), 2) << "a kind the map still holds keeps its entry";
}

class ReturnMaxLvlTest : public UpgradesFixture {};

TEST_F(ReturnMaxLvlTest, ResettingObjectsFollowTheLocationNumberAndOthersTheirArgument) {
  // Each cap has a different value, so the result tells which field was read.
  ObjectUpgradeInfoSO info;
  info.LevelMaxForResetingObjects = 25;
  info.LevelMaxFirstLocation = 11;
  info.LevelMaxSecondLocation = 12;
  info.LevelMaxThirdLocation = 13;
  info.LevelMaxFourthLocation = 14;
  // For resetting objects the location number decides and the level argument is ignored: 1 gives
  // the first cap, 2 and 3 give 25, and 4 gives 40, which is in none of the fields set above. For
  // the others the argument 1 to 4 picks the cap, and 0 or 5 gives 0.
  struct Case {
    int locationNumber;
    bool isResting;
    int level;
    int expected;
  } cases[] = {
      {4, true, 0, 40},  {4, true, 2, 40},  {1, true, 4, 11},   {2, true, 1, 25},   {3, true, 3, 25},
      {2, false, 1, 11}, {2, false, 2, 12}, {2, false, 3, 13},  {2, false, 4, 14},  {4, false, 0, 0},
      {4, false, 5, 0},
  };
  for (const Case& c : cases) {
    ResetWorld();
    NumberLocation(Locations::Gym, c.locationNumber);
    Enter({}, Locations::Gym);
    EXPECT_EQ(info.ReturnMaxLvl(c.isResting, c.level), c.expected)
        << "location " << c.locationNumber << ", resetting " << c.isResting << ", level " << c.level;
  }
}

TEST(ObjectUpgradeCostTest, LevelsReadTheirLineFromTheOffsetInTheirColumns) {
  kestrune::ObjectUpgradeCostSO cost;
  // Ten filler cells put the data in columns 10 to 13. The first data line thus holds passive
  // income 4, tap income 3, 250 subscribers and a price of 1500. The price, subscriber and shown
  // income columns are left at their defaults, so those defaults are tested too.
  std::string cells13 = "0,0,0,0,0,0,0,0,0,0,";
  cost.filePath = std::make_shared<TextAsset>("header\nnotes\n" + cells13 + "4,3,250,1.5e3\n" + cells13 + "8,6,500,x\n");
  // Skips the two text lines at the top, so level 0 is the third line. The line break at the end
  // must not count as a further level.
  cost.offset = 2;
  cost.tapIncomeColumn = 11;
  cost.passiveIncomeColumn = 10;
  EXPECT_FLOAT_EQ(cost.ReturnCost(0), 1500.0f);
  EXPECT_EQ(cost.ReturnSubscribers(0), 250);
  EXPECT_EQ(cost.ReturnTapIncomeVisual(1), 6);
  EXPECT_EQ(cost.ReturnPassiveIncomeVisual(1), 8);
  EXPECT_FLOAT_EQ(cost.ReturnTapIncome(0), 3.0f);
  EXPECT_FLOAT_EQ(cost.ReturnPassiveIncome(0), 4.0f);
  EXPECT_EQ(cost.LevelCount(), 2);

  // Created after the good reads, so the message found below comes from the bad one.
  engine::CapturingLogSink logs;
  // The price cell of the second line is "x". An unreadable price gives 0 and a log entry, not an
  // exception.
  EXPECT_FLOAT_EQ(cost.ReturnCost(1), 0.0f);
  EXPECT_TRUE(logs.Contains("Can't pars float, wrong text"));
}

TEST(UpgradeObjectTypeTest, KindsNameTheirTitleAndIcon) {
  kestrune::ObjectIconsSO icons;
  // Value 32 lies past the named kinds: its name falls back to the number and it has no title at
  // all. None and Environment differ from it, as they do have a title, namely the None text.
  // Expected icons come from the same object, so the test checks which field is chosen and not
  // what it holds.
  struct Case {
    int value;
    const char* name;
    std::optional<kestrune::LocalizationTextID> title;
    std::string icon;
  } cases[] = {
      {0, "None", kestrune::LocalizationTextID::None, ""},
      {1, "Environment", kestrune::LocalizationTextID::None, ""},
      {4, "Intelligence", kestrune::LocalizationTextID::equipment_int, icons.IntelligenceIcon},
      {5, "Camera", kestrune::LocalizationTextID::equipment_Home_camera, icons.CameraIcon},
      {15, "FaceAndHat", kestrune::LocalizationTextID::equipment_Forest_face, icons.BeardAndHatIcon},
      {22, "GymBG", kestrune::LocalizationTextID::equipment_Gym_decor, icons.GymBGIcon},
      {31, "MinecraftPig", kestrune::LocalizationTextID::equipment_Minecraft_pig, icons.MinecraftPigIcon},
      {32, "32", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    auto type = static_cast<UpgradeObjectType>(c.value);
    EXPECT_EQ(kestrune::hc_kestrune_core::EnumName(type), c.name);
    EXPECT_EQ(kestrune::TitleTextOf(type), c.title) << c.name;
    EXPECT_EQ(icons.ReturnIcon(type), c.icon) << c.name;
  }
}

}  // namespace
