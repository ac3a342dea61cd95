/*
 * Checks an address before the subclass's Launch gets it.
 */
#include "engine/core/UrlOpener.h"

#include <cctype>

#include "engine/core/Log.h"

namespace engine {

bool UrlOpener::IsAllowed(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (char c : url) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and count as
    // controls.
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;  // no spaces or controls
  }
  return true;
}

bool UrlOpener::Open(std::string_view url) {
  if (!IsAllowed(url)) {
    log::Error("Refused to open a web address that is not http or https");
    return false;
  }
  return Launch(std::string(url));
}

}  // namespace engine
