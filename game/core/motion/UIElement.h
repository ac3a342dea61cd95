#pragma once
#include "engine/core/Component.h"

namespace kestrune::hc_kestrune_core {

// The way game code shows and hides a panel, animated or at once.
class UIElement : public engine::Component {
 public:
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void ShowInstantly() = 0;
  virtual void HideInstantly() = 0;
};

}  // namespace kestrune::hc_kestrune_core
