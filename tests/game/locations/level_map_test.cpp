/*
 * Plays the level map from a new game until every location is taken, and checks that the prefs,
 * level, clip, plots and choice window agree. A goal sets newLocationAvailable, the next map start
 * raises the level and opens the window, and a choice fills the plot, marks the location as taken
 * and clears the flag. Other tests write prefs by hand before OpenMap, to stand for a game that
 * stopped midway or whose data is damaged, and expect the map to settle them as it starts.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/locations/LevelMapAnimations.h"
#include "tests/game/locations/LevelMapFixture.h"

namespace {

using namespace level_map_testing;

class LevelMapTest : public LevelMapFixture {};

TEST_F(LevelMapTest, AFreshGameOffersEveryLocationButTheHouse) {
  OpenMap();
  // The House is left out of the list instead of being marked false, since it holds the first plot
  // from the start. That one filled plot also makes the level 1.
  EXPECT_EQ(Pref("availableLocations"), R"({"Forest":true,"Gym":true,"Minecraft":true})");
  EXPECT_EQ(Pref("locationsSaved"), "true");
  EXPECT_EQ(Pref("newLocationAvailable"), "false");
  EXPECT_EQ(controller_->Level(), 1);
  EXPECT_EQ(animation_->playingClip(), "1");
  EXPECT_EQ(PlotContent(0), Locations::House);
  EXPECT_TRUE(Shows(0, Locations::House));
  EXPECT_FALSE(controller_->levelMapLocations[0]->emptyBuilding->activeSelf());
  EXPECT_FALSE(popup_->IsOpen()) << "nothing earned yet";
  EXPECT_TRUE(Entries().empty());
}

TEST_F(LevelMapTest, TheFirstGoalLevelsTheMapAndTheChoiceIsBuiltOnTheSecondPlot) {
  ReachGoalIn(Locations::House);
  EXPECT_EQ(Pref("newLocationAvailable"), "true");
  OpenMap();
  EXPECT_EQ(controller_->Level(), 2);
  EXPECT_EQ(Pref("levelMap_level"), "2");
  EXPECT_EQ(animation_->playingClip(), "from_1_to_2");
  ASSERT_TRUE(popup_->IsOpen());
  std::vector<ChooseLocationObject*> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  // Two of the three free locations are offered. Which two is left open, so the test asks only
  // that they differ and are real choices.
  EXPECT_NE(entries[0]->Location(), entries[1]->Location());
  for (ChooseLocationObject* entry : entries) {
    EXPECT_NE(entry->Location(), Locations::House);
    EXPECT_NE(entry->Location(), Locations::None);
  }

  // The second entry is taken on purpose: a window that always built its first offer would fail
  // here.
  Locations chosen = entries[1]->Location();
  ASSERT_TRUE(Choose(chosen));
  EXPECT_EQ(PlotContent(1), chosen);
  EXPECT_TRUE(Shows(1, chosen));
  EXPECT_FALSE(controller_->levelMapLocations[1]->emptyBuilding->activeSelf());
  EXPECT_TRUE(controller_->levelMapLocations[1]->gameObject().GetComponentInChildren<engine::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(Playing(BuildingChannel())) << "the building sound";
  // The key is a prefix and the plot's object name, the value the location's enum number.
  EXPECT_EQ(Pref("levelMapSlot_Slot2"), std::to_string(static_cast<int>(chosen)));
  EXPECT_EQ(Pref("newLocationAvailable"), "false");
  EXPECT_EQ(Pref("availableLocations").find("\"" + Name(chosen) + "\":false") != std::string::npos, true)
      << Pref("availableLocations");
  EXPECT_FALSE(popup_->IsOpen());
  EXPECT_FALSE(engine::ui::Press(*entries[0]->button).ok) << "the closed window takes no touch";

  // Opened again with no goal in between, so the clip at rest plays instead of the way there, and
  // the plot comes back from the prefs.
  OpenMap();
  EXPECT_EQ(animation_->playingClip(), "2");
  EXPECT_EQ(controller_->Level(), 2);
  EXPECT_EQ(PlotContent(1), chosen);
  EXPECT_TRUE(Shows(1, chosen));
}

TEST_F(LevelMapTest, EachLevelPlaysItsWayToTheNextPlot) {
  // The location reached at each step is whatever the player chose; the goal is reached in it.
  const char* transitions[] = {"from_1_to_2", "from_2_to_3", "from_2_to_4"};
  Locations here = Locations::House;
  std::set<Locations> chosen;
  for (int step = 0; step < 3; ++step) {
    // The goal has to move on to the newest location, because each location's goal earns just
    // once.
    ReachGoalIn(here);
    OpenMap();
    EXPECT_EQ(animation_->playingClip(), transitions[step]);
    EXPECT_EQ(controller_->Level(), step + 2);
    // At most two are offered: three are free at step 0, two at step 1 and one at step 2.
    EXPECT_EQ(Entries().size(), step < 2 ? 2u : 1u) << "with one location left, one entry";
    for (ChooseLocationObject* entry : Entries()) EXPECT_EQ(chosen.count(entry->Location()), 0u);
    here = ChooseFirst();
    // Asserted, since the next round reaches its goal in this location and None would earn nothing
    // useful.
    ASSERT_NE(here, Locations::None);
    chosen.insert(here);
    EXPECT_EQ(PlotContent(step + 1), here);
  }
  OpenMap();
  EXPECT_EQ(animation_->playingClip(), "4");
  EXPECT_EQ(Pref("availableLocations"), R"({"Forest":false,"Gym":false,"Minecraft":false})");
}

// Mended: after the last choice a full bar earned nothing to choose, yet the map levelled up to 5
// and opened an empty window that held every touch.
TEST_F(LevelMapTest, NothingIsEarnedOnceEveryLocationIsTaken) {
  engine::services().prefs().SetString("locationsSaved", "true");
  engine::services().prefs().SetString("availableLocations", R"({"Forest":false,"Gym":false,"Minecraft":false})");
  // The numbers are the saved locations: 2 is Forest, 3 Gym and 4 Minecraft, with 1 for the House.
  // No levelMap_level is written, so the level 4 expected below has to come from the four filled
  // plots.
  engine::services().prefs().SetString("levelMapSlot_Slot2", "2");
  engine::services().prefs().SetString("levelMapSlot_Slot3", "3");
  engine::services().prefs().SetString("levelMapSlot_Slot4", "4");
  ReachGoalIn(Locations::Minecraft);
  EXPECT_EQ(Pref("newLocationAvailable"), "false");
  OpenMap();
  EXPECT_EQ(controller_->Level(), 4);
  EXPECT_EQ(animation_->playingClip(), "4");
  EXPECT_FALSE(popup_->IsOpen());

  // Called directly, past the map's own decision, to show that the popup refuses to open by itself
  // when it has no entries.
  popup_->OpenPopup();
  EXPECT_FALSE(popup_->IsOpen()) << "a window without entries never shows";
  EXPECT_TRUE(Entries().empty());
}

TEST_F(LevelMapTest, AFlagLeftFromAnOlderGameWithNothingToChooseIsCleared) {
  engine::services().prefs().SetString("locationsSaved", "true");
  engine::services().prefs().SetString("availableLocations", R"({"Forest":false,"Gym":false,"Minecraft":false})");
  // Written by hand, because a goal no longer sets the flag once the list is all false.
  engine::services().prefs().SetString("newLocationAvailable", "true");
  OpenMap();
  EXPECT_EQ(Pref("newLocationAvailable"), "false");
  EXPECT_FALSE(popup_->IsOpen());
}

// Mended: each arrival while a choice was pending levelled the map again.
TEST_F(LevelMapTest, ArrivingAgainBeforeChoosingKeepsTheLevel) {
  ReachGoalIn(Locations::House);
  for (int arrival = 0; arrival < 3; ++arrival) {
    // Drops the objects but keeps the prefs, so each round is a new arrival with the same choice
    // still pending. The way to plot 2 plays again each time, while the level stays.
    ResetWorld();
    OpenMap();
    EXPECT_EQ(controller_->Level(), 2) << "arrival " << arrival;
    EXPECT_EQ(Pref("levelMap_level"), "2");
    EXPECT_EQ(animation_->playingClip(), "from_1_to_2");
    EXPECT_EQ(Entries().size(), 2u);
  }
}

// Mended: the bar repeats its goal on every gain until claimed, and each repeat earned again.
TEST_F(LevelMapTest, EachLocationsGoalEarnsOneLocation) {
  ReachGoalIn(Locations::House);
  // Raised a second time in the same location. Had it counted, the flag would still be true after
  // the single choice below.
  kestrune::SubscribersBar::OnSubscribersFull.Raise();
  OpenMap();
  ASSERT_NE(ChooseFirst(), Locations::None);
  EXPECT_EQ(Pref("newLocationAvailable"), "false");

  // Back in the House after its location was spent, so this goal must leave the flag alone.
  ReachGoalIn(Locations::House);
  EXPECT_EQ(Pref("newLocationAvailable"), "false") << "the House's goal has earned its location";
  OpenMap();
  EXPECT_EQ(controller_->Level(), 2);
  EXPECT_FALSE(popup_->IsOpen());

  // The location is read from the map opened last, before ReachGoalIn adds anything.
  ReachGoalIn(PlotContent(1));
  EXPECT_EQ(Pref("newLocationAvailable"), "true") << "the second location's own goal earns";
}

// Mended: a stop between the saves of a choice lost the chosen location.
TEST_F(LevelMapTest, AChoiceCutShortIsSettledWhenTheMapStarts) {
  struct Case {
    const char* name;
    const char* list;
    const char* plot2;  // nullptr: never written
    const char* earned;
  } cases[] = {
      {"the plot was saved, nothing else", R"({"Forest":true,"Gym":true,"Minecraft":true})", "2", "true"},
      {"the plot and the flag", R"({"Forest":true,"Gym":true,"Minecraft":true})", "2", "false"},
      {"the list only, as the older order saved it", R"({"Forest":false,"Gym":true,"Minecraft":true})", nullptr,
       "false"},
  };
  // All three rows must end alike: Forest on the second plot, taken in the list, flag off, level
  // 2. In the first two the saved plot decides and the list is corrected. In the third the list
  // says Forest is taken but no plot holds it, so it goes to the first empty plot.
  for (const Case& c : cases) {
    ResetWorld();
    // Resetting the world keeps the prefs, and the last row needs a Slot2 key that was never
    // written; the previous row would leave one behind.
    engine::services().prefs().DeleteAll();
    engine::services().prefs().SetString("locationsSaved", "true");
    engine::services().prefs().SetString("availableLocations", c.list);
    engine::services().prefs().SetString("newLocationAvailable", c.earned);
    if (c.plot2) engine::services().prefs().SetString("levelMapSlot_Slot2", c.plot2);
    OpenMap();
    EXPECT_EQ(PlotContent(1), Locations::Forest) << c.name;
    EXPECT_TRUE(Shows(1, Locations::Forest)) << c.name;
    EXPECT_EQ(Pref("availableLocations"), R"({"Forest":false,"Gym":true,"Minecraft":true})") << c.name;
    EXPECT_EQ(Pref("newLocationAvailable"), "false") << c.name;
    EXPECT_EQ(controller_->Level(), 2) << c.name;
    EXPECT_FALSE(popup_->IsOpen()) << c.name << ": the choice was made";
  }
}

// Mended: plot keys were bare object names, so a plot could overwrite any other key.
TEST_F(LevelMapTest, PlotKeysCannotOverwriteOtherKeys) {
  ReachGoalIn(Locations::House);
  engine::services().prefs().SetInt("Scene", 3);
  // Two plots are named after keys already in use. The second, "Scene", is the one the choice
  // fills, so a bare name would replace the 3 saved above.
  OpenMap({"Slot1", "Scene", "levelMap_level", "Slot4"});
  ASSERT_TRUE(Choose(Entries().front()->Location()));
  EXPECT_EQ(engine::services().prefs().GetInt("Scene"), 3);
  EXPECT_EQ(Pref("levelMap_level"), "2");
  EXPECT_NE(Pref("levelMapSlot_Scene"), "<absent>");
  EXPECT_EQ(Pref("levelMapSlot_Slot1"), "1");
}

TEST_F(LevelMapTest, ADamagedPlotReadsEmptyAndTheChoiceIsPutBack) {
  engine::services().prefs().SetString("locationsSaved", "true");
  engine::services().prefs().SetString("availableLocations", R"({"Forest":true,"Gym":false,"Minecraft":true})");
  // 9 is no location, so the plot reads as empty. The list has Gym as taken while no plot holds
  // it, so Gym fills the gap and the 9 is overwritten with 3.
  engine::services().prefs().SetString("levelMapSlot_Slot2", "9");
  OpenMap();
  EXPECT_EQ(PlotContent(1), Locations::Gym);
  EXPECT_EQ(Pref("levelMapSlot_Slot2"), "3");
  EXPECT_TRUE(logs_.Contains("holds no known location"));
}

TEST_F(LevelMapTest, AnUnreadableListOffersWhatIsNotOnTheMap) {
  engine::services().prefs().SetString("locationsSaved", "true");
  engine::services().prefs().SetString("availableLocations", "{broken");
  engine::services().prefs().SetString("levelMapSlot_Slot2", "4");
  OpenMap();
  // Rebuilt from the plots: Minecraft (4) stands on the second one and becomes false, the other
  // two are free. With the House that makes two filled plots, hence level 2.
  EXPECT_EQ(Pref("availableLocations"), R"({"Forest":true,"Gym":true,"Minecraft":false})");
  EXPECT_EQ(controller_->Level(), 2);
}

TEST_F(LevelMapTest, TheHintShowsAfterTheFirstChoiceEverOnly) {
  ReachGoalIn(Locations::House);
  OpenMap();
  EXPECT_FALSE(popup_->tutor->activeSelf());
  Locations first = ChooseFirst();
  EXPECT_TRUE(popup_->tutor->activeSelf());
  // This saved mark is what keeps the hint away later: the map opened below builds a new hint
  // object, which knows nothing of the first.
  EXPECT_EQ(Pref("levelMapTutorial"), "true");

  ReachGoalIn(first);
  OpenMap();
  EXPECT_FALSE(popup_->tutor->activeSelf());
  ChooseFirst();
  EXPECT_FALSE(popup_->tutor->activeSelf());
}

TEST_F(LevelMapTest, ALocationAlreadyOnTheMapIsNotBuiltTwice) {
  ReachGoalIn(Locations::House);
  OpenMap();
  Locations chosen = ChooseFirst();
  // Called directly because the window would not offer a taken location. Neither this nor None may
  // fill one of the two empty plots.
  controller_->CheckForChosenLocation(chosen);
  controller_->CheckForChosenLocation(Locations::None);
  EXPECT_EQ(PlotContent(2), Locations::None);
  EXPECT_EQ(PlotContent(3), Locations::None);
}

TEST_F(LevelMapTest, TheAmbientAnimationReplaysAtItsPeriod) {
  engine::Animation* animation = nullptr;
  {
    engine::World::Construction scope(world());
    engine::GameObject* cloud = scene().CreateObject("Cloud");
    animation = cloud->AddComponent<engine::Animation>();
    // Added first, so that a replay which ignored animationName and took the first clip would not
    // be counted.
    animation->AddClip(engine::AnimationClip("Other", 0.1f));
    animation->AddClip(engine::AnimationClip("Drift", 0.5f));
    auto* replay = cloud->AddComponent<kestrune::LevelMapAnimations>();
    replay->animationName = "Drift";
    replay->timer = 3.0f;
  }
  int plays = 0;
  bool was = false;
  // 100 steps of 0.1 s make 10 s, enough for plays at 3, 6 and 9 s but not for the one at 12.
  for (int frame = 0; frame < 10 * 10; ++frame) {
    world().Step(0.1f);
    bool now = animation->IsPlaying("Drift");
    // Counts only the step at which the clip starts; it lasts 0.5 s and is seen playing over
    // several steps.
    plays += now && !was ? 1 : 0;
    was = now;
    // Frame 28 is the 29th step, at 2.9 s, the last one before the first play is due.
    if (frame == 28) {
      EXPECT_EQ(plays, 0) << "not before 3 s";
    }
  }
  EXPECT_EQ(plays, 3) << "at 3, 6 and 9 s";
}

}  // namespace
