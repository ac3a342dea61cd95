#pragma once
#include "engine/core/Component.h"

namespace kestrune::system {

// Loads the current level's scene in the background and lets it appear after secondsToLoad.
class LoadingScene : public engine::Component {
 public:
  float secondsToLoad = 1.0f;

  void Start() override;

 private:
  engine::Routine LoadRoutine(int buildIndex);
};

}  // namespace kestrune::system
