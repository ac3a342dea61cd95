/*
 * Folds art names to lower case and checks their form, one path part at a time.
 */
#include "backends/sdl/ArtName.h"

#include <algorithm>
#include <cctype>

namespace backends::sdl {

std::string LowerArtName(std::string_view name) {
  std::string out(name);
  // The lambda takes unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

bool IsSafeArtName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  if (name.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // The test is <= so that a trailing slash, as in "ui/", still yields an empty last part and is
  // refused.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    std::string_view part = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

}  // namespace backends::sdl
