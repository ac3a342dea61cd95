/*
 * Checks the shipped hero data and the code that loads it. For each location the animation, skin
 * and material names of its design are looked up in the skeleton that the design names. A second
 * test poses the doll with every shipped animation and measures whether anything moved. The last
 * one writes short JSON texts to a temporary file to check how a location's section is laid over
 * the common one and how faults are reported.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/economy/EconomyData.h"
#include "game/hero/TorbekData.h"
#include "services/skeleton/AnimationState.h"
#include "services/skeleton/Skeleton.h"
#include "services/skeleton/SkeletonJson.h"

namespace {

using kestrune::TorbekLocation;

// The shipped designer data: every location's names must exist in the skeleton it names, since the
// hero only combines them.
TEST(TorbekData, EveryNameOfEveryLocationIsInItsSkeleton) {
  for (TorbekLocation location : {TorbekLocation::House, TorbekLocation::Forest, TorbekLocation::Gym, TorbekLocation::Minecraft}) {
    std::string where = kestrune::hc_kestrune_core::EnumName(location);
    SCOPED_TRACE(where);
    auto design = kestrune::LoadTorbekDesign(kestrune::DataFolder() / "Torbek.json", location);
    ASSERT_TRUE(design) << design.error;
    const kestrune::TorbekDesign& d = *design.value;
    auto skeleton = skeleton::LoadSkeletonData(kestrune::DataFolder() / d.skeleton);
    ASSERT_TRUE(skeleton) << skeleton.error;
    const skeleton::SkeletonData& data = *skeleton.data;

    // All the names are gathered into one list, first the idle lists, then the single fields, then
    // the gym sets, so one loop can check them. Fields left empty are not skipped but looked up
    // like the others.
    std::vector<std::string> animations = d.idleAnimations;
    animations.insert(animations.end(), d.idleTutorialAnimations.begin(), d.idleTutorialAnimations.end());
    for (const std::string* a : {&d.setupAnimation, &d.phoneUpTutorialAnimation, &d.phoneTalkTutorialAnimation,
                                 &d.greetingAnimation, &d.idleTalkAnimation, &d.idleStandAnimation, &d.boostIn, &d.boostIdle,
                                 &d.boostOut}) {
      animations.push_back(*a);
    }
    for (const kestrune::TorbekGymAnimations& set : d.torbekAnimations) {
      animations.insert(animations.end(), set.idleAnimations.begin(), set.idleAnimations.end());
      for (const std::string* a : {&set.greetingAnimation, &set.idleTalkAnimation, &set.idleStandAnimation, &set.boostIn,
                                   &set.boostIdle, &set.boostOut}) {
        animations.push_back(*a);
      }
    }
    for (const std::string& a : animations) EXPECT_NE(data.FindAnimation(a), nullptr) << "animation " << a;

    for (const auto* list : {&d.clothes, &d.watches, &d.glasses, &d.faces, &d.hats, &d.weapon, &d.shoes, &d.stuff, &d.helmets}) {
      for (const std::string& s : *list) EXPECT_NE(data.FindSkin(s), nullptr) << "skin " << s;
    }
    for (const auto* group : {&d.skin, &d.upgradeObject_01, &d.upgradeObject_02}) {
      // Without this an empty group would pass, since the loop below would have nothing to check.
      ASSERT_FALSE(group->empty());
      for (const std::string& m : *group) {
        bool found = false;
        for (const auto& material : data.materials) found = found || material.name == m;
        EXPECT_TRUE(found) << "material " << m;
      }
    }
    EXPECT_GE(d.clothes.size(), 6u) << "a clothes skin for each stage";
    if (location == TorbekLocation::Gym) {
      // The gym chooses among three sets by clothes level, so the shipped data must bring all
      // three.
      EXPECT_EQ(d.torbekAnimations.size(), 3u);
    }
  }
}

// Every animation of the shipped skeleton moves some part of the paper doll halfway through.
TEST(TorbekData, EveryShippedAnimationMovesTheDoll) {
  auto loaded = skeleton::LoadSkeletonData(kestrune::DataFolder() / "TorbekSkeleton.json");
  ASSERT_TRUE(loaded) << loaded.error;
  // The doll in its setup pose, against which each animation is measured.
  skeleton::Skeleton still(loaded.data);
  still.SetToSetupPose();
  still.UpdateWorldTransform();
  for (const skeleton::Animation& animation : loaded.data->animations) {
    // A new skeleton and state for each animation, so nothing carries over from the one before.
    skeleton::Skeleton posed(loaded.data);
    skeleton::AnimationState state(loaded.data);
    state.SetAnimation(0, animation.name, false);
    // Samples the middle, because an animation may well begin and end in the setup pose: one of a
    // second is read at 0.5.
    state.Update(animation.duration * 0.5f);
    state.Apply(posed);
    float moved = 0.0f;
    for (std::size_t i = 0; i < posed.bones().size(); ++i) {
      const skeleton::Affine& a = posed.bones()[i].world;
      const skeleton::Affine& b = still.bones()[i].world;
      // Keeps the largest change over all bones, in position or in the a and b parts of the
      // transform. A single bone shifted by 0.3 is enough to pass the limit of 0.01. Both
      // skeletons come from the same data, so equal indexes mean the same bone.
      moved = std::max({moved, std::abs(a.x - b.x), std::abs(a.y - b.y), std::abs(a.a - b.a), std::abs(a.b - b.b)});
    }
    EXPECT_GT(moved, 0.01f) << animation.name << " leaves the doll standing still";
  }
}

TEST(TorbekData, ALocationSectionIsReadOverTheCommonOneAndFaultsArePlaced) {
  // The process id keeps test runs going on at the same time from writing to one file.
  auto file = std::filesystem::temp_directory_path() / ("torbek_design_test_" + std::to_string(::getpid()) + ".json");
  struct Case {
    const char* text;
    const char* error;  // empty: loads
  };
  // The first case shows that lists are replaced and not joined: clothes become b and c without
  // the common a, while the talk name still comes from the common part. The faulty ones expect the
  // path to the bad value, down to the list position, as in torbekAnimations[0].
  const Case cases[] = {
      {R"({"common": {"idleTalkAnimation": "talk", "clothes": ["a"]}, "Gym": {"clothes": ["b", "c"]}})", ""},
      {R"({"common": {"clothes": "a"}})", "common.clothes: expected a list of names"},
      {R"({"Gym": {"torbekAnimations": [{"boostIn": 3}]}})", "Gym.torbekAnimations[0].boostIn: expected a text"},
      {R"({"Gym": []})", "Gym: expected an object"},
      {"{", "not valid JSON"},
  };
  for (const Case& c : cases) {
    {
      // The block closes the stream, so the text is written out before the file is read.
      std::ofstream out(file);
      out << c.text;
    }
    // Gym is asked for every time, so the fault in the common part is found even though that text
    // has no Gym section.
    auto result = kestrune::LoadTorbekDesign(file, TorbekLocation::Gym);
    if (std::string(c.error).empty()) {
      ASSERT_TRUE(result) << result.error;
      EXPECT_EQ(result.value->idleTalkAnimation, "talk");
      EXPECT_EQ(result.value->clothes, (std::vector<std::string>{"b", "c"}));
    } else {
      EXPECT_FALSE(result);
      // Looks for the text anywhere in the message, so the loader may add more around it.
      EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
  }
  std::filesystem::remove(file);
}

}  // namespace
