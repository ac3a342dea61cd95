#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/PrefStore.h"

namespace prefs_sqlite {

// The whole save as one line of text a player can keep or move: "TORBEK-SAVE-1:" then the entries
// as base64 JSON, then ":" and a 64-bit FNV-1a checksum of the base64 in hex.
std::string ExportSaveCode(const engine::PrefStore& store);

struct ImportedSave {
  // What is wrong with a refused code, for a message in the player's language.
  enum class Fault { None, NotACode, Damaged, OtherVersion };
  std::vector<std::pair<std::string, engine::PrefValue>> entries;
  Fault fault = Fault::None;
  std::string error;  // in English, for the command line and the log; empty when the code is sound
  bool ok() const { return error.empty(); }
};

// Refuses a code that is damaged, of another game or of a later version.
ImportedSave ParseSaveCode(std::string_view code);

// Replaces every entry of the store with the imported ones and commits; false when the commit fails.
bool ReplaceSave(engine::PrefStore& store, const ImportedSave& save);

}  // namespace prefs_sqlite
