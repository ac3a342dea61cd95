#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace kestrune {

// Applies the "larger text" switch to every text of the program, from its saved state when it first
// runs and on every press. Lives on a persistent object, so every scene shows the chosen size.
class TextSize : public engine::Component {
 public:
  // How much larger texts are drawn with the switch on, where they fit their boxes.
  static constexpr float kLargerText = 1.3f;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  engine::Connections connections_;
};

}  // namespace kestrune
