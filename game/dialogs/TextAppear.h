#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"

// Types a message out and erases it, one user-perceived character per step (an emoji joined from
// several code points, or a letter with its accent, is one step). One routine runs at a time:
// starting one stops the other.
class TextAppear : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> text;  // designer: the widget that shows the typed text
  std::string fullText;

  bool IsPrinting() const { return IsRoutineRunning(_routine); }

  // Types `message` over `time` seconds in the given font. An empty message is done at once.
  void PrintText(const std::string& message, float time, const std::string& font);
  void PrintAllText(const std::string& message);
  void DeleteText(float time);

 private:
  engine::Routine Typing(float time);
  engine::Routine Erasing(float time);
  void Show(std::string shown);

  engine::RoutineId _routine;
};
