#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrune::datacheck {

struct TextPosition {
  int line = 0;
  int column = 0;
};

// 1-based line and column of a byte offset.
TextPosition PositionOf(std::string_view text, std::size_t offset);
// Where a dotted field path ("Camera.filePath", "entries[2].price") is written in a JSON text:
// each name in turn, searched after the previous one. 0 0 when a name is not found.
TextPosition PositionOfField(std::string_view text, const std::string& fieldPath);

}  // namespace kestrune::datacheck
