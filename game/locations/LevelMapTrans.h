#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"

namespace kestrune {

// The map button of a location scene: fades to the level map.
class LevelMapTrans : public engine::Component {
 public:
  int levelMapBuildIndex = 1;  // designer

  void LoadLevelMap();

  void OnCreate() override;
  void Start() override;

 private:
  engine::Handle<engine::ui::Button> _button;
  engine::ScopedConnection click_;
};

}  // namespace kestrune
