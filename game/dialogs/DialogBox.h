#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"

namespace engine {
class GameObject;
}

// The speech box: it grows (or shrinks) along its height to fit each message over `duration`
// seconds, measured on a hidden copy of the text so that the box is at its size before the typing
// reaches the last line.
class DialogBox : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> textComponent;               // designer: measures the message only
  engine::Handle<engine::GameObject> dialogBoxRectTransform;    // designer: the box
  float offSet = 0.0f;      // taken off the text's height (negative for margins)
  float duration = 1.0f;
  float finalHeight = 0.0f;
  float initialHeight = 0.0f;

  void SetText(const std::string& text, bool haveButton);
  void GrowDialogBoxInstantly();

 private:
  engine::Routine Grow();
  void SetHeight(float height);
};
