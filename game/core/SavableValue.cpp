/*
 * Moves saved values as text between SavableValue and the engine's preference store.
 * LoadStoredText sorts an entry into absent, text or wrong kind, and StoreText writes text back.
 * An entry that cannot be used goes through ReportUnreadable, which files a copy under a second
 * key.
 */
#include "game/core/SavableValue.h"

#include <stdexcept>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace kestrune::hc_kestrune_core::detail {

namespace {
constexpr std::string_view kEmptyKeyMessage = "Empty playerPrefsPath in savableValue";

// Float 2 becomes "2.0" and int 2 becomes "2", so the kept copy still shows the entry's kind.
std::string EntryText(const engine::PrefValue& entry) {
  if (const auto* i = std::get_if<int>(&entry)) return std::to_string(*i);
  if (const auto* f = std::get_if<float>(&entry)) {
    std::string out;
    saved_json::AppendFloat(out, *f);
    return out;
  }
  return std::get<std::string>(entry);
}
}  // namespace

// On Absent and Unreadable, `text` stays as the caller passed it.
LoadOutcome LoadStoredText(const std::string& key, std::string& text) {
  auto entry = engine::services().prefs().Get(key);
  if (!entry) return LoadOutcome::Absent;
  if (auto* s = std::get_if<std::string>(&*entry)) {
    text = std::move(*s);
    return LoadOutcome::Loaded;
  }
  ReportUnreadable(key, EntryText(*entry), "a number entry, not JSON text");
  return LoadOutcome::Unreadable;
}

// The stored text is the player's progress: keep it where a person can recover it instead of letting
// the next assignment overwrite it.
void ReportUnreadable(const std::string& key, const std::string& text, std::string_view why) {
  std::string aside = key + ".unreadable";
  engine::log::Error("Saved value \"" + key + "\" could not be read (" + std::string(why) +
                     "); using the default, the stored text is kept under \"" + aside + "\"");
  engine::services().prefs().SetString(aside, text);
}

void StoreText(const std::string& key, std::string text) {
  engine::services().prefs().SetString(key, std::move(text));
}

void ThrowEmptyKey() {
  // Logged first, so the message is recorded even where a caller catches the exception.
  engine::log::Error(kEmptyKeyMessage);
  throw std::invalid_argument(std::string(kEmptyKeyMessage));
}

}  // namespace kestrune::hc_kestrune_core::detail
