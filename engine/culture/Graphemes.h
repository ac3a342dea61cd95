#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace engine {

// Where each user-perceived character of a UTF-8 text ends, as byte offsets in rising order (the last
// is the text's size; none for an empty text). Joined emoji, flags and letters with accents count as
// one character each, so a text cut at these offsets never shows half a character.
std::vector<std::size_t> GraphemeEnds(std::string_view utf8);

}  // namespace engine
