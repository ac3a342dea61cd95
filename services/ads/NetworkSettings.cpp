/*
 * Turns a JSON settings file into NetworkSettings. Loading reads the whole file and hands its text
 * to the parser, which checks the "network" object field by field. A missing field keeps its
 * default, while the first bad one ends the reading with a reason. Faults travel as strings, where
 * empty means none, and the caller gets them in the result's error, prefixed with the source name.
 */
#include "services/ads/NetworkSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Services.h"
namespace ads_mediation {
namespace {

using nlohmann::json;

// Reads one optional number field into `out`; answers the fault, or empty.
std::string ReadNumber(const json& network, const char* field, float& out, float min, float max) {
  if (!network.contains(field)) return {};
  const json& v = network[field];
  if (!v.is_number()) return std::string("field \"") + field + "\" is not a number";
  float value = v.get<float>();
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  // `out` keeps its value on a fault.
  if (!(value >= min && value <= max)) {
    std::ostringstream text;
    text << "field \"" << field << "\" is outside " << min << ".." << max;
    return text.str();
  }
  out = value;
  return {};
}

std::string ReadNetwork(const json& network, NetworkSettings& s) {
  if (!network.is_object()) return "field \"network\" is not an object";
  constexpr float kLongest = 3600.0f;
  // The tuples hold pointers, so the copies made by the loop still write into `s`. A fillRate of
  // 1.5 ends here with "outside 0..1".
  for (auto [field, out, max] : {std::tuple{"initializeSeconds", &s.initializeSeconds, kLongest},
                                 std::tuple{"fillRate", &s.fillRate, 1.0f},
                                 std::tuple{"loadSeconds", &s.loadSeconds, kLongest},
                                 std::tuple{"interstitialSeconds", &s.interstitialSeconds, kLongest},
                                 std::tuple{"rewardedSeconds", &s.rewardedSeconds, kLongest}}) {
    if (auto fault = ReadNumber(network, field, *out, 0.0f, max); !fault.empty()) return fault;
  }
  if (network.contains("failLoads")) {
    if (!network["failLoads"].is_boolean()) return "field \"failLoads\" is not true or false";
    s.failLoads = network["failLoads"].get<bool>();
  }
  for (auto [field, out] : {std::pair{"networkName", &s.networkName}, std::pair{"rewardLabel", &s.rewardLabel}}) {
    if (!network.contains(field)) continue;
    if (!network[field].is_string()) return std::string("field \"") + field + "\" is not a text";
    *out = network[field].get<std::string>();
  }
  if (network.contains("rewardAmount")) {
    // A number written as 2.0 is refused too, since the parser stores it as floating.
    if (!network["rewardAmount"].is_number_integer()) return "field \"rewardAmount\" is not a whole number";
    s.rewardAmount = network["rewardAmount"].get<int>();
  }
  if (network.contains("revenuePerImpression")) {
    const json& v = network["revenuePerImpression"];
    // The type is tested first, because get<double> throws on a value such as a text.
    if (!v.is_number() || v.get<double>() < 0.0) return "field \"revenuePerImpression\" is not a number >= 0";
    s.revenuePerImpression = v.get<double>();
  }
  return {};
}

}  // namespace

NetworkSettingsResult ParseNetworkSettings(const std::string& jsonText, const std::string& sourceName) {
  NetworkSettingsResult result;
  // With exceptions turned off, broken JSON comes back as a discarded value, which is tested
  // below.
  json root = json::parse(jsonText, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    result.error = sourceName + ": not a JSON object";
    return result;
  }
  if (!root.contains("network")) return result;
  // Read into a separate object, so a fault leaves no half-read settings: with a good fillRate of
  // 0.5 and a numeric networkName, the result still holds the default 1.0.
  NetworkSettings read;
  if (std::string fault = ReadNetwork(root["network"], read); !fault.empty()) {
    result.error = sourceName + ": " + fault;
    return result;
  }
  result.settings = read;
  return result;
}

NetworkSettingsResult LoadNetworkSettings(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    NetworkSettingsResult result;
    result.error = file.string() + ": cannot be read";
    return result;
  }
  std::ostringstream text;
  // An empty file gives an empty text, which the parser reports as not a JSON object.
  text << in.rdbuf();
  return ParseNetworkSettings(text.str(), file.string());
}

std::filesystem::path DefaultSettingsFile(const std::string& name) {
  return engine::services().assetsDir() / "settings" / name;
}

}  // namespace ads_mediation
