#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/hero/TorbekGymAnimations.h"
#include "game/hero/TorbekLocation.h"

namespace kestrune {

class Torbek;

// The hero's designer fields for one location, as the data file gives them: the skeleton file and
// the animation it is set up with, the animation and skin names, and the materials of each group by
// name. A location's section is read over the shared "common" section.
struct TorbekDesign {
  std::string skeleton = "TorbekSkeleton.json";
  std::string setupAnimation;
  std::vector<std::string> idleTutorialAnimations;
  std::string phoneUpTutorialAnimation;
  std::string phoneTalkTutorialAnimation;
  std::string greetingAnimation;
  std::string idleTalkAnimation;
  std::string idleStandAnimation;
  std::string boostIn;
  std::string boostIdle;
  std::string boostOut;
  std::vector<std::string> idleAnimations;
  std::vector<TorbekGymAnimations> torbekAnimations;
  std::vector<std::string> clothes, watches, glasses, faces, hats, weapon, shoes, stuff, helmets;
  std::vector<std::string> skin, upgradeObject_01, upgradeObject_02;
};

struct TorbekDesignResult {
  std::optional<TorbekDesign> value;
  std::string error;  // "<file>: <field>: <what is wrong>" when value is absent
  explicit operator bool() const { return value.has_value(); }
};

TorbekDesignResult LoadTorbekDesign(const std::filesystem::path& file, TorbekLocation location);

// Copies the names into the hero's fields; the material groups are looked up on his skeleton.
void ApplyDesign(const TorbekDesign& design, Torbek& torbek);

}  // namespace kestrune
