#include "game/upgrades/PurchaseCounter.h"

#include <charconv>
#include <string>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Services.h"
#include "game/core/EnumNames.h"
#include "game/locations/LocationNumber.h"

namespace kestrune {
namespace {

// The entry, whichever way it was last written.
int StoredCount(const engine::PrefValue& entry) {
  if (const int* number = std::get_if<int>(&entry)) return *number;
  if (const float* number = std::get_if<float>(&entry)) return static_cast<int>(*number);
  const std::string& text = std::get<std::string>(entry);
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

int CountPurchase() {
  LocationNumber* location = LocationNumber::instance();
  std::string key = "count" + hc_kestrune_core::EnumName(location ? location->CurrentLocation() : level_map::Locations::None);
  engine::PrefStore& prefs = engine::services().prefs();
  int count = 0;
  if (auto entry = prefs.Get(key)) {
    count = StoredCount(*entry) + 1;
    // Kept as the decimal text the saved-value binding of the same key reads back as the same number.
    prefs.SetString(key, std::to_string(count));
  }
  engine::log::Info("Count: " + std::to_string(count));
  return count;
}

}  // namespace kestrune
