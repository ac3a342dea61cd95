/*
 * Turns places in a text into line and column for fault messages, with PositionOfField finding the
 * byte offset of a name and PositionOf converting it.
 */
#include "game/datacheck/TextPosition.h"

#include <cctype>

namespace kestrune::datacheck {

TextPosition PositionOf(std::string_view text, std::size_t offset) {
  TextPosition at{1, 1};
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++at.line;
      // UTF-8 continuation bytes fall through both branches, so "é" moves the column by one
      // although it takes two bytes.
      at.column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++at.column;
    }
  }
  return at;
}

TextPosition PositionOfField(std::string_view text, const std::string& fieldPath) {
  std::size_t from = 0, found = std::string_view::npos;
  std::string name;
  // Looks up the collected name in quotes and moves past it; an empty name, as between "]" and
  // ".", succeeds without searching.
  auto search = [&]() {
    if (name.empty()) return true;
    found = text.find("\"" + name + "\"", from);
    if (found == std::string_view::npos) return false;
    from = found + name.size() + 2;
    name.clear();
    return true;
  };
  bool inIndex = false;
  for (char ch : fieldPath) {
    if (ch == '[' || ch == ']') {
      inIndex = ch == '[';
      if (!search()) return {};
    } else if (inIndex) {
      continue;
    } else if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') {
      name.push_back(ch);
    } else if (!search()) {
      return {};
    }
  }
  if (!search() || found == std::string_view::npos) return {};
  return PositionOf(text, found);
}

}  // namespace kestrune::datacheck
