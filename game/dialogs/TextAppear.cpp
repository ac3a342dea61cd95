/*
 * Reveals or removes text step by step through a single routine whose id is kept in _routine; each
 * public call stops the running one before it touches the widget.
 */
#include "game/dialogs/TextAppear.h"

#include <vector>

#include "engine/culture/Graphemes.h"
#include "engine/ui/Text.h"

void TextAppear::Show(std::string shown) {
  if (engine::ui::Text* widget = text.get()) widget->text = std::move(shown);
}

void TextAppear::PrintText(const std::string& message, float time, const std::string& font) {
  StopRoutine(_routine);
  _routine = {};
  if (engine::ui::Text* widget = text.get(); widget && !font.empty()) widget->font = font;
  fullText = message;
  Show("");
  if (fullText.empty()) return;
  _routine = StartRoutine(Typing(time));
}

void TextAppear::PrintAllText(const std::string& message) {
  StopRoutine(_routine);
  // With the id cleared IsPrinting turns false, so the next tap moves on to the following message.
  _routine = {};
  Show(message);
}

void TextAppear::DeleteText(float time) {
  StopRoutine(_routine);
  _routine = {};
  engine::ui::Text* widget = text.get();
  if (!widget || widget->text.empty()) return;
  _routine = StartRoutine(Erasing(time));
}

engine::Routine TextAppear::Typing(float time) {
  // Works on a copy, as fullText is public and could change between steps.
  const std::string full = fullText;
  const std::vector<std::size_t> ends = engine::GraphemeEnds(full);
  // Typing 4 characters over 2 seconds waits 0.5 after each. PrintText returns early on an empty
  // message, which keeps the divisor above zero.
  const double delay = static_cast<double>(time) / static_cast<double>(ends.size());
  for (std::size_t end : ends) {
    Show(full.substr(0, end));
    co_await engine::Seconds{delay};
  }
}

engine::Routine TextAppear::Erasing(float time) {
  engine::ui::Text* widget = text.get();
  const std::string shown = widget ? widget->text : std::string();
  std::vector<std::size_t> ends = engine::GraphemeEnds(shown);
  const double delay = static_cast<double>(time) / static_cast<double>(ends.size());
  while (!ends.empty()) {
    ends.pop_back();
    // Ends of 1, 2 and 3 show two characters, then one, then none.
    Show(shown.substr(0, ends.empty() ? 0 : ends.back()));
    co_await engine::Seconds{delay};
  }
}
