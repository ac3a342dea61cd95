#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/sdk/Settings.h"

namespace plumix_sdk {

// What reading the settings file gave: the settings (the defaults on a fault), the first fault
// ("<file>: <field>: <what is wrong>"), and the names of the keys and addresses whose form is wrong.
struct SettingsLoadResult {
  std::shared_ptr<plumix_sdk::Settings> settings;
  std::string error;
  std::vector<std::string> malformed;
  bool ok() const { return error.empty(); }
};

// Strict: an unknown field or a field of the wrong kind rejects the whole file; a missing field keeps
// its default. Keys are checked for form only when their service is enabled.
SettingsLoadResult LoadSettingsFile(const std::filesystem::path& file);
// Logs the fault and one error per malformed field, by field name and expected form, never the value.
// Answers whether everything was well formed.
bool ReportSettingsFaults(const SettingsLoadResult& result);

// assets/settings/plumix.json of the source tree.
std::filesystem::path DefaultSettingsFile();

}  // namespace plumix_sdk
