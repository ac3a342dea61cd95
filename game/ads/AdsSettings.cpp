/*
 * Reads the ads and analytics settings from JSON and keeps one installed copy of each. Parsing
 * checks the fields one by one and answers either complete settings or an error naming the source
 * and the first bad field. The Installed functions load their file on first use and then serve the
 * kept copy, unless an Install function supplied one earlier. A static reset empties both slots. A
 * separate check reports badly formed ad identifiers without revealing them.
 */
#include "game/ads/AdsSettings.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "services/ads/AdUnitForm.h"

namespace kestrune::ads {
namespace {

using nlohmann::json;

std::string Quoted(const std::string& path) { return "field \"" + path + "\""; }

// Reads an optional text field of `object` into `out`; answers the fault, or empty.
std::string ReadText(const json& object, const std::string& prefix, const char* field, std::string& out) {
  // A missing field is no fault: out keeps the default it came with.
  if (!object.contains(field)) return {};
  if (!object[field].is_string()) return Quoted(prefix + field) + " is not a text";
  out = object[field].get<std::string>();
  return {};
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // An unreadable file answers nullopt, while an empty one answers an empty string, which the
  // parsers then refuse as not being a JSON object.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

template <class T, class Parse>
SettingsResult<T> LoadWith(const std::filesystem::path& file, Parse parse) {
  std::optional<std::string> text = ReadFile(file);
  if (!text) {
    SettingsResult<T> result;
    result.error = file.string() + ": cannot be read";
    return result;
  }
  // The path doubles as the source name, so parse errors begin with the file they came from.
  return parse(*text, file.string());
}

std::string ReadAdsFields(const json& root, AdsSettings& s) {
  // Pairs each JSON name with the member it fills; the first fault ends the reading, so later
  // fields are not looked at.
  for (auto [field, out] : {std::pair{"sdkKey", &s.sdkKey}, std::pair{"interAd", &s.interAd},
                            std::pair{"rewardedAd", &s.rewardedAd}, std::pair{"bannerAd", &s.bannerAd}}) {
    if (auto fault = ReadText(root, "", field, *out); !fault.empty()) return fault;
  }
  if (root.contains("adsTimerOffset")) {
    const json& v = root["adsTimerOffset"];
    // Zero is accepted and -1 refused. The type test must come first, because get<double>() throws
    // on a text or an object.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0.0) {
      return Quoted("adsTimerOffset") + " is not a number of seconds >= 0";
    }
    s.adsTimerOffset = v.get<float>();
  }
  return {};
}

std::string ReadAnalyticsFields(const json& root, AnalyticsSettings& s) {
  if (auto fault = ReadText(root, "", "buildVersion", s.buildVersion); !fault.empty()) return fault;
  // Ties a nested JSON object to the two members its fields fill.
  struct Group {
    const char* name;
    std::pair<const char*, std::string*> fields[2];
  };
  for (const Group& group : {Group{"gameAnalytics", {{"gameKey", &s.gameAnalyticsGameKey},
                                                     {"secretKey", &s.gameAnalyticsSecretKey}}},
                             Group{"byteBrew", {{"appId", &s.byteBrewAppId}, {"appKey", &s.byteBrewAppKey}}},
                             Group{"appsFlyer", {{"devKey", &s.devKeyAppFly}, {"appId", &s.appIDAppFly}}}}) {
    // An absent group is allowed and leaves both of its members at their defaults.
    if (!root.contains(group.name)) continue;
    const json& object = root[group.name];
    if (!object.is_object()) return Quoted(group.name) + " is not an object";
    for (auto [field, out] : group.fields) {
      // The prefix gives the full path in the message: a numeric gameKey is reported as field
      // "gameAnalytics.gameKey" is not a text.
      if (auto fault = ReadText(object, std::string(group.name) + ".", field, *out); !fault.empty()) return fault;
    }
  }
  return {};
}

template <class T>
struct InstalledSlot {
  // Empty means nothing has been installed or loaded since the start or the last static reset.
  std::optional<T> settings;
  InstalledSlot() {
    engine::RegisterStaticReset([this] { settings.reset(); });
  }
};

template <class T>
InstalledSlot<T>& Installed() {
  // Each T gets its own static slot, so ads and analytics settings do not displace each other.
  static InstalledSlot<T> slot;
  return slot;
}

template <class T, class Load>
const T& InstalledOrLoaded(const char* fileName, const char* what, Load load) {
  std::optional<T>& installed = Installed<T>().settings;
  // Runs once per slot until a reset. A failed read is stored too, so its error is logged once and
  // later calls get the same defaults without touching the file again.
  if (!installed) {
    SettingsResult<T> read = load(SettingsFolder() / fileName);
    if (!read.ok()) engine::log::Error(std::string(what) + ": " + read.error + "; using defaults");
    installed = std::move(read.settings);
  }
  // The reference points into the slot: a static reset ends its life and an Install call changes
  // what it shows, so callers should copy what they want to keep.
  return *installed;
}

}  // namespace

SettingsResult<AdsSettings> ParseAdsSettings(const std::string& jsonText, const std::string& sourceName) {
  SettingsResult<AdsSettings> result;
  // With exceptions turned off, a syntax error comes back as a discarded value. Valid JSON that is
  // not an object, such as 5 or [], is refused by the same test.
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    result.error = sourceName + ": not a JSON object";
    return result;
  }
  // Filled on the side and moved into the result at the end, so a failure part-way does not hand
  // out half-read settings.
  AdsSettings read;
  if (std::string fault = ReadAdsFields(root, read); !fault.empty()) {
    result.error = sourceName + ": " + fault;
    return result;
  }
  ads_mediation::NetworkSettingsResult network = ads_mediation::ParseNetworkSettings(jsonText, sourceName);
  if (!network.ok()) {
    // Passed on without a prefix, as the network parser was given the source name itself.
    result.error = network.error;
    return result;
  }
  read.network = network.settings;
  result.settings = std::move(read);
  return result;
}

SettingsResult<AdsSettings> LoadAdsSettings(const std::filesystem::path& file) {
  return LoadWith<AdsSettings>(file, ParseAdsSettings);
}

SettingsResult<AnalyticsSettings> ParseAnalyticsSettings(const std::string& jsonText, const std::string& sourceName) {
  SettingsResult<AnalyticsSettings> result;
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    result.error = sourceName + ": not a JSON object";
    return result;
  }
  // As with the ads settings, a local copy keeps partial values out of a failed result.
  AnalyticsSettings read;
  if (std::string fault = ReadAnalyticsFields(root, read); !fault.empty()) {
    result.error = sourceName + ": " + fault;
    return result;
  }
  result.settings = std::move(read);
  return result;
}

SettingsResult<AnalyticsSettings> LoadAnalyticsSettings(const std::filesystem::path& file) {
  return LoadWith<AnalyticsSettings>(file, ParseAnalyticsSettings);
}

// Answers field names, never values, in a fixed order: sdkKey, interAd, rewardedAd, bannerAd. An
// empty list means all four have the expected form.
std::vector<std::string> MalformedAdIdentifiers(const AdsSettings& settings) {
  std::vector<std::string> malformed;
  if (!ads_mediation::IsWellFormedSdkKey(settings.sdkKey)) malformed.emplace_back("sdkKey");
  for (auto [field, value] : {std::pair{"interAd", &settings.interAd}, std::pair{"rewardedAd", &settings.rewardedAd},
                              std::pair{"bannerAd", &settings.bannerAd}}) {
    if (!ads_mediation::IsWellFormedAdUnitId(*value)) malformed.emplace_back(field);
  }
  return malformed;
}

// Logs one error per malformed field and answers true when there was none.
bool ReportMalformedAdIdentifiers(const AdsSettings& settings) {
  std::vector<std::string> malformed = MalformedAdIdentifiers(settings);
  for (const std::string& field : malformed) {
    // The value identifies the game's ad account, so only the field and the expected form are told.
    const char* form = field == "sdkKey" ? "86 letters, digits or underscores" : "16 lower-case hexadecimal characters";
    engine::log::Error("Ads settings: \"" + field + "\" is malformed (expected " + form + ")");
  }
  return malformed.empty();
}

const AdsSettings& InstalledAdsSettings() {
  return InstalledOrLoaded<AdsSettings>("ads.json", "Ads settings", LoadAdsSettings);
}

// Replaces whatever the slot holds. Called before the first InstalledAdsSettings, it also keeps
// ads.json from being read.
void InstallAdsSettings(AdsSettings settings) { Installed<AdsSettings>().settings = std::move(settings); }

const AnalyticsSettings& InstalledAnalyticsSettings() {
  return InstalledOrLoaded<AnalyticsSettings>("analytics.json", "Analytics settings", LoadAnalyticsSettings);
}

void InstallAnalyticsSettings(AnalyticsSettings settings) {
  Installed<AnalyticsSettings>().settings = std::move(settings);
}

std::filesystem::path SettingsFolder() { return engine::services().assetsDir() / "settings"; }

}  // namespace kestrune::ads
