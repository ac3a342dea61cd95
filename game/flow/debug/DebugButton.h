#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine::ui {
class Button;
}

namespace kestrune {

// A developer's shortcut that adds currency on each click: hardValueAmount of the hard currency, or
// softValueAmount x 50 coins. Scenes carry it only in developer builds.
class DebugButton : public engine::Component {
 public:
  static constexpr float kSoftValueFactor = 50.0f;

  bool IsHardValue = false;
  int hardValueAmount = 0;
  float softValueAmount = 0.0f;

  void OnCreate() override;
  void Start() override;

 private:
  void AddValue();

  engine::Handle<engine::ui::Button> _button;
  engine::Connections connections_;
};

}  // namespace kestrune
