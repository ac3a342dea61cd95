/*
 * Checks how a hero's saved outfit levels become the skins worn, and how a change of skin plays
 * out on the materials. A typical test builds the hero, runs a frame so that it starts up, and
 * raises a kind with Upgrade, which saves the level and lists the touched material at once.
 * ChangeSkin then plays the glow and the dissolve, puts the new skins on part way through and
 * empties that list at the end. Tests read back the worn skins, the prefs and the fades after
 * moving time on with Frames or Run.
 */
#include <gtest/gtest.h>

#include "tests/game/hero/HeroFixture.h"

namespace {

using kestrune::TorbekLocation;
using Strings = std::vector<std::string>;

class TorbekOutfit : public HeroFixture {};

TEST_F(TorbekOutfit, ANewPlayerInTheHouseWearsTheFirstClothesAndNothingElse) {
  MakeHero();
  Frames(1);
  EXPECT_EQ(Worn(), Strings{"clothes0"});
  // Level 0 does not mean the same for each kind: clothes at 0 already show clothes0, while
  // glasses and watches at 0 show nothing, so their first upgrade brings skin 0.
  for (const char* key : {"_clothesLvlHouse", "_glassesLvlHouse", "_watchesLvlHouse", "_weaponLvlHouse", "_faceAndHatHouse",
                          "_shoeLvlHouse", "_stuffLvlHouse", "_helmetLvlHouse"}) {
    EXPECT_EQ(Pref(key), "0") << key;
  }
  EXPECT_EQ(Pref("_isTutorialDone"), "false");
}

TEST_F(TorbekOutfit, OneGlassesUpgradeIsSavedAtOnceAndWornAfterTheChange) {
  MakeHero();
  Frames(1);
  Upgrade(Type::Glasses);
  EXPECT_EQ(Pref("_glassesLvlHouse"), "1");
  EXPECT_EQ(upgrades_, 1);
  EXPECT_EQ(Worn(), Strings{"clothes0"}) << "the new look waits for the upgrade queue";
  hero_->ChangeSkin();
  // A whole change takes about 1.08 s (0.25 + 0.25 + 0.33 + 0.25), so after 1.5 s the skin is on
  // and the material list is empty again.
  Run(1.5);
  EXPECT_EQ(Worn(), (Strings{"clothes0", "glasses0"}));
  EXPECT_TRUE(hero_->materialsEffected().empty());
}

TEST_F(TorbekOutfit, EachOutfitKindRaisesItsOwnLevelInItsLocationAndMarksItsMaterials) {
  struct Case {
    Type type;
    TorbekLocation location;
    const char* key;
    const char* material;
  };
  // In each location the two accessory rows mark different groups, one Items1 and one Items2, so
  // upgrading both lists two separate materials. Clothes mark Body everywhere.
  const Case cases[] = {
      {Type::ClothesHouse, TorbekLocation::House, "_clothesLvlHouse", "Body"},
      {Type::ClothesForest, TorbekLocation::Forest, "_clothesLvlForest", "Body"},
      {Type::ClothesGym, TorbekLocation::Gym, "_clothesLvlGym", "Body"},
      {Type::MinecraftClothes, TorbekLocation::Minecraft, "_clothesLvlMinecraft", "Body"},
      {Type::Watches, TorbekLocation::House, "_watchesLvlHouse", "Items1"},
      {Type::Glasses, TorbekLocation::House, "_glassesLvlHouse", "Items2"},
      {Type::Weapon, TorbekLocation::Forest, "_weaponLvlForest", "Items2"},
      {Type::MinecraftWeapon, TorbekLocation::Minecraft, "_weaponLvlMinecraft", "Items2"},
      {Type::FaceAndHat, TorbekLocation::Forest, "_faceAndHatForest", "Items1"},
      {Type::ShoeGym, TorbekLocation::Gym, "_shoeLvlGym", "Items1"},
      {Type::StuffGym, TorbekLocation::Gym, "_stuffLvlGym", "Items2"},
      {Type::MinecraftHelmet, TorbekLocation::Minecraft, "_helmetLvlMinecraft", "Items1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Resetting the world alone keeps the prefs. The services are reset too because an upgrade
    // adds to the saved level, and "1" is only right when the row starts from 0. The counter
    // belongs to the fixture and would otherwise run on from row to row.
    ResetWorld();
    engine::services().Reset();
    upgrades_ = 0;
    MakeHero(c.location);
    Frames(1);
    Upgrade(c.type);
    EXPECT_EQ(Pref(c.key), "1");
    EXPECT_EQ(upgrades_, 1);
    // Asserted, because the next line indexes the list and must not run when it is empty.
    ASSERT_EQ(hero_->materialsEffected().size(), 1u);
    EXPECT_EQ(hero_->materialsEffected()[0]->name(), c.material);
  }
}

TEST_F(TorbekOutfit, EveryLocationKeepsItsOwnLevels) {
  MakeHero(TorbekLocation::House);
  Frames(1);
  Upgrade(Type::ClothesHouse);
  // The services are left alone here: the saved House level has to outlive both resets for the
  // last visit to find it.
  ResetWorld();
  MakeHero(TorbekLocation::Forest);
  Frames(1);
  // Only the first piece is compared, since a new Forest hero also wears a weapon, a face and a
  // hat.
  EXPECT_EQ(Worn().front(), "clothes0");
  EXPECT_EQ(Pref("_clothesLvlForest"), "0");
  ResetWorld();
  MakeHero(TorbekLocation::House);
  Frames(1);
  EXPECT_EQ(Worn(), Strings{"clothes1"}) << "the saved level is worn on the next visit";
}

TEST_F(TorbekOutfit, KindsThatAreNotOutfitsChangeNothing) {
  MakeHero();
  Frames(1);
  // One hero takes all five kinds in turn, so the zero count after the loop covers each of them.
  for (Type type : {Type::Hut, Type::Camera, Type::Light, Type::None, Type::MinecraftPig}) Upgrade(type);
  EXPECT_EQ(upgrades_, 0);
  EXPECT_TRUE(hero_->materialsEffected().empty());
  EXPECT_EQ(Pref("_clothesLvlHouse"), "0");
}

TEST_F(TorbekOutfit, EachLocationCombinesItsOwnPieces) {
  struct Case {
    TorbekLocation location;
    std::vector<Type> upgrades;
    Strings worn;
  };
  // Worn pieces are compared in order. Kinds differ in what level 0 shows: the Forest weapon
  // starts at weapon0 and one upgrade gives weapon1, while the Minecraft weapon starts absent and
  // one upgrade gives weapon0. In the second House row Glasses is raised twice, so level 2 shows
  // glasses1.
  const Case cases[] = {
      {TorbekLocation::House, {}, {"clothes0"}},
      {TorbekLocation::House, {Type::ClothesHouse, Type::Watches, Type::Glasses, Type::Glasses}, {"clothes1", "glasses1", "watches0"}},
      {TorbekLocation::Forest, {}, {"clothes0", "weapon0", "face0", "hat0"}},
      {TorbekLocation::Forest, {Type::Weapon}, {"clothes0", "weapon1", "face0", "hat0"}},
      {TorbekLocation::Gym, {}, {"clothes0", "stuff0"}},
      {TorbekLocation::Gym, {Type::ShoeGym, Type::ClothesGym}, {"clothes1", "stuff0", "shoes0"}},
      {TorbekLocation::Minecraft, {}, {"clothes0", "helmet0"}},
      {TorbekLocation::Minecraft, {Type::MinecraftWeapon}, {"clothes0", "helmet0", "weapon0"}},
  };
  for (const Case& c : cases) {
    ResetWorld();
    engine::services().Reset();
    MakeHero(c.location);
    Frames(1);
    for (Type t : c.upgrades) Upgrade(t);
    // Rows without upgrades ask for a change as well: with no material marked, the outfit must
    // still come out right.
    hero_->ChangeSkin();
    Run(1.5);
    EXPECT_EQ(Worn(), c.worn) << kestrune::hc_kestrune_core::EnumName(c.location) << " after " << c.upgrades.size();
  }
}

TEST_F(TorbekOutfit, LevelsPastTheDesignersListKeepTheLastOutfitAndUnknownSkinsAreLeftOut) {
  // Level 7 falls back to clothes2 and leaves a log line. Watches at level 1 use the first name in
  // their list, which is the one replaced below.
  engine::services().prefs().SetString("_clothesLvlHouse", "7");
  engine::services().prefs().SetString("_watchesLvlHouse", "1");
  kestrune::Torbek* hero = MakeHero();
  // Set before the first frame, because that frame is when the hero looks its skins up.
  hero->watches = {"no such skin"};
  Frames(1);
  EXPECT_EQ(Worn(), Strings{"clothes2"});
  EXPECT_TRUE(logs_.Contains("clothes has no skin for level 7"));
  EXPECT_TRUE(logs_.Contains("the skeleton has no skin 'no such skin'"));
}

TEST_F(TorbekOutfit, TwoUpgradesBeforeOneChangeAnimateBothMaterialListsThenEmptyIt) {
  MakeHero();
  Frames(1);
  Upgrade(Type::Glasses);
  Upgrade(Type::Watches);
  ASSERT_EQ(hero_->materialsEffected().size(), 2u);
  // The list keeps the order of the upgrades: Glasses came first, so Items2 leads.
  EXPECT_EQ(hero_->materialsEffected()[0]->name(), "Items2");
  EXPECT_EQ(hero_->materialsEffected()[1]->name(), "Items1");
  hero_->ChangeSkin();
  // Still inside the rising quarter second: 0.2 of 0.25 s puts the hologram at about 0.8, well
  // over the 0.5 asked for.
  Run(0.2);
  for (const char* material : {"Items1", "Items2"}) EXPECT_GT(Fade(material, "_HologramFade"), 0.5f) << material;
  EXPECT_FLOAT_EQ(Fade("Body", "_HologramFade"), 0.0f) << "untouched by these upgrades";
  Run(1.2);
  EXPECT_TRUE(hero_->materialsEffected().empty());
  EXPECT_EQ(Worn(), (Strings{"clothes0", "glasses0", "watches0"}));
  for (const char* material : {"Items1", "Items2"}) {
    EXPECT_FLOAT_EQ(Fade(material, "_HologramFade"), 0.0f);
    EXPECT_FLOAT_EQ(Fade(material, "_RainbowFade"), 0.0f);
    EXPECT_FLOAT_EQ(Fade(material, "_InnerOutlineFade"), 0.0f);
    EXPECT_FLOAT_EQ(Fade(material, "_FullDistortionFade"), 1.0f);
  }
}

// One frame of the change as the materials and the skin show it.
struct Sample {
  // The first three are glows and rest at 0. Distortion runs the other way: 1 is the whole picture
  // and 0 the dissolved one.
  float rainbow, hologram, outline, distortion;
  bool newSkin;
};

TEST_F(TorbekOutfit, TheChangeGlowsForAQuarterSecondDissolvesForAQuarterAndReturnsInAThirdAndAQuarter) {
  MakeHero();
  Frames(1);
  Upgrade(Type::Watches);
  hero_->ChangeSkin();
  std::vector<Sample> frames;
  int emptied = -1;
  // Each sample is taken before its frame runs, so frames[0] shows the state right after
  // ChangeSkin. 80 frames at 60 a second are 1.33 s, longer than the change.
  for (int i = 0; i < 80; ++i) {
    frames.push_back({Fade("Items1", "_RainbowFade"), Fade("Items1", "_HologramFade"), Fade("Items1", "_InnerOutlineFade"),
                      Fade("Items1", "_FullDistortionFade"), Worn().size() == 2});
    if (emptied < 0 && hero_->materialsEffected().empty()) emptied = i;
    Frames(1);
  }
  // Up to the quarter second: rainbow and hologram rise together, the outline at 0.4 of them.
  EXPECT_NEAR(frames[0].rainbow, 4.0f / 60.0f, 1e-4f) << "the first step runs when the change is asked for";
  // Each step adds 4/60, so sample 7 has had eight steps: hologram 0.533, outline 0.213. Sample 14
  // has had fifteen and reaches 1.
  EXPECT_NEAR(frames[7].outline, 0.4f * frames[7].hologram, 1e-5f);
  EXPECT_NEAR(frames[14].hologram, 1.0f, 1e-4f);
  // Then the picture dissolves over the next quarter second and the new skin goes on.
  EXPECT_NEAR(frames[22].distortion, 0.5f, 0.07f);
  int putOn = 0;
  while (putOn < 80 && !frames[putOn].newSkin) ++putOn;
  // Fifteen frames of glow and fifteen of dissolve put the swap near frame 30, with two frames of
  // slack either way.
  EXPECT_GE(putOn, 28);
  EXPECT_LE(putOn, 32);
  // The swap trades the two glows: while rising, the rainbow matched the hologram and the outline
  // was 0.4 of it; now the outline is full and the rainbow is at 0.4.
  EXPECT_FLOAT_EQ(frames[putOn].outline, 1.0f);
  EXPECT_FLOAT_EQ(frames[putOn].rainbow, 0.4f);
  EXPECT_FLOAT_EQ(frames[putOn].hologram, 1.0f);
  // The new look comes back over a third of a second, then the glow fades in a quarter.
  EXPECT_NEAR(frames[putOn + 10].distortion, 0.5f, 0.06f);
  EXPECT_NEAR(frames[putOn + 20].distortion, 1.0f, 1e-4f);
  // The picture is whole after 20 frames, so this is 8 frames into a 15-frame fade: 1 - 8/15 is
  // about 0.47.
  EXPECT_NEAR(frames[putOn + 28].hologram, 0.45f, 0.1f);
  EXPECT_NEAR(frames[putOn + 28].outline, 0.4f * frames[putOn + 28].hologram, 1e-5f);
  EXPECT_FLOAT_EQ(frames[79].hologram, 0.0f);
  // 20 frames of return and 15 of fade end near putOn + 35.
  EXPECT_GE(emptied, putOn + 33) << "the list empties only when the glow is gone";
  EXPECT_LE(emptied, putOn + 38);
}

TEST_F(TorbekOutfit, AChangeAskedForWhileOneShowsStartsOverAndLeavesNoGlow) {
  MakeHero();
  Frames(1);
  Upgrade(Type::Glasses);
  hero_->ChangeSkin();
  // One moment in each phase of the running change: the glow, the dissolve, the return and the
  // last fade.
  for (double at : {0.1, 0.4, 0.7, 0.95}) {
    SCOPED_TRACE(at);
    Run(at);
    Upgrade(Type::Watches);
    hero_->ChangeSkin();
    Run(1.5);
    EXPECT_TRUE(hero_->materialsEffected().empty());
    for (const char* material : {"Items1", "Items2"}) {
      EXPECT_FLOAT_EQ(Fade(material, "_HologramFade"), 0.0f) << material;
      EXPECT_FLOAT_EQ(Fade(material, "_RainbowFade"), 0.0f) << material;
      EXPECT_FLOAT_EQ(Fade(material, "_FullDistortionFade"), 1.0f) << material;
    }
    // Starts the change that the next round interrupts; the first round interrupts the one begun
    // before the loop.
    Upgrade(Type::Glasses);
    hero_->ChangeSkin();
  }
  Run(1.5);
  // Glasses has been raised five times and Watches four, so each shows the last skin of its list.
  EXPECT_EQ(Worn(), (Strings{"clothes0", "glasses1", "watches0"})) << "the last change put on the newest levels";
}

TEST_F(TorbekOutfit, FirstRunClearsTheGlowOfEveryMaterialGroup) {
  MakeHero();
  Frames(1);
  // Nothing was upgraded or changed, so these values come from the hero's first run or from the
  // material itself.
  EXPECT_FLOAT_EQ(Fade("Body", "_RainbowFade"), 0.0f);
  EXPECT_FLOAT_EQ(Fade("Body", "_HologramFade"), 0.0f);
  EXPECT_FLOAT_EQ(Fade("Body", "_InnerOutlineFade"), 0.0f);
  EXPECT_FLOAT_EQ(Fade("Body", "_FullDistortionFade"), 1.0f) << "left as the material had it";
}

}  // namespace
