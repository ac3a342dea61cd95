#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace kestrune {

// The settings button that switches how coin amounts are written. Its label is an example in the
// current notation ("1.5K" or "1.5e3").
class NotationToggle : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> text;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Switch();
  void Show();

  engine::Connections connections_;
};

}  // namespace kestrune
