#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
struct AsyncLoad;
}

namespace kestrune::system {

// Loads the current level's scene in the background and lets it appear after secondsToLoad.
class LoadingScene : public engine::Component {
 public:
  float secondsToLoad = 1.0f;

  // The load it started, once it has; its progress stops at 0.9 until activation is allowed.
  const std::shared_ptr<engine::AsyncLoad>& load() const { return load_; }

  void Start() override;

 private:
  engine::Routine LoadRoutine(int buildIndex);

  std::shared_ptr<engine::AsyncLoad> load_;
};

}  // namespace kestrune::system
