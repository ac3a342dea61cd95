#pragma once
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"
#include "game/text/TextAsset.h"

namespace kestrune {

// Developer aid: shows one table cell, and the next column's while the A key is held.
class TestSwitch : public engine::Component {
 public:
  std::shared_ptr<const TextAsset> _textAsset;
  engine::Handle<engine::ui::Text> _text;
  int raw = 0;
  int column = 0;
  // Whether the A key is held this frame; the runtime reads no keyboard, so a tool installs it.
  std::function<bool()> isKeyAHeld;

  void Start() override;
  void Update() override;

 private:
  void ShowColumn(int shownColumn);
};

}  // namespace kestrune
