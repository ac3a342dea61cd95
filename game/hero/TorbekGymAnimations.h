#pragma once
#include <string>
#include <vector>

namespace kestrune {

// The animations of one clothes stage in the Gym, where the hero's build changes how he moves.
struct TorbekGymAnimations {
  std::string greetingAnimation;
  std::string idleTalkAnimation;
  std::string idleStandAnimation;
  std::string boostIn;
  std::string boostIdle;
  std::string boostOut;
  std::vector<std::string> idleAnimations;
};

}  // namespace kestrune
