/*
 * Reads the settings file into a Settings object and judges the form of the keys and addresses in
 * it. LoadSettingsFile passes one DataReader through a reader function per group, and the fault it
 * keeps decides at the end whether the result or a fresh set of defaults is returned. Form is a
 * separate, milder matter: FormChecks builds a table from the finished settings, and a malformed
 * value is listed but still kept. ReportSettingsFaults builds the same table again to find the
 * expected form for each listed field.
 */
#include "game/sdk/SettingsLoader.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/DataReader.h"
#include "services/ads/AdUnitForm.h"

namespace plumix_sdk {
namespace {

using kestrune::hc_kestrune_core::DataReader;
using Json = DataReader::Json;

// Turns a misspelt key into a fault instead of letting it pass as a missing field with a silent
// default. The path is put in front of the key as it stands, so callers pass it with its final
// dot, or empty for the root.
bool OnlyKnown(DataReader& reader, const Json& object, const std::string& path,
               std::initializer_list<std::string_view> known) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
      return reader.Fail(path + it.key(), "not a known setting");
    }
  }
  return true;
}

void Level(DataReader& reader, const Json& parent, const std::string& path, const char* name, LogLevel& out) {
  std::string text;
  // Presence is asked separately because a missing level and an empty text would both leave the
  // local empty: the first keeps the default, the second is a fault. The names are case-sensitive,
  // so "info" is refused.
  bool present = DataReader::Find(parent, name) != nullptr;
  reader.Text(parent, path, name, text);
  if (!present || !reader.ok()) return;
  if (text == "Info") {
    out = LogLevel::Info;
  } else if (text == "Warning") {
    out = LogLevel::Warning;
  } else if (text == "Error") {
    out = LogLevel::Error;
  } else {
    reader.Fail(path + name, "expected Info, Warning or Error");
  }
}

// A setter-backed flag: read into a local, then set through the property so its event stays honest.
template <class Setter>
void FlagVia(DataReader& reader, const Json& parent, const std::string& path, const char* name, bool current,
             Setter set) {
  // Starting from the current value means that a missing key sets the flag to what it already was.
  bool value = current;
  reader.Flag(parent, path, name, value);
  set(value);
}

// A null result tells the caller to leave its group alone, either because Section gave none or
// because a key was unknown. In the second case the reader already holds the fault, so callers
// need not tell the two apart.
const Json* Group(DataReader& reader, const Json& root, const char* name,
                  std::initializer_list<std::string_view> known) {
  const Json* group = reader.Section(root, name);
  if (group && !OnlyKnown(reader, *group, std::string(name) + ".", known)) return nullptr;
  return group;
}

void ReadCore(DataReader& r, const Json& root, Settings& s) {
  const Json* g = Group(r, root, "core",
                        {"isPrivacyPolicyEnabled", "isAttEnabled", "isAnalyticsEnabled", "isAdvertisingEnabled",
                         "serviceTimeoutSeconds"});
  if (!g) return;
  CoreSettings& c = s._coreSettings;
  FlagVia(r, *g, "core.", "isPrivacyPolicyEnabled", c.IsPrivacyPolicyEnabled(),
          [&](bool v) { c.SetIsPrivacyPolicyEnabled(v); });
  FlagVia(r, *g, "core.", "isAttEnabled", c.IsAttEnabled(), [&](bool v) { c.SetIsAttEnabled(v); });
  FlagVia(r, *g, "core.", "isAnalyticsEnabled", c.IsAnalyticsEnabled(), [&](bool v) { c.SetIsAnalyticsEnabled(v); });
  FlagVia(r, *g, "core.", "isAdvertisingEnabled", c.IsAdvertisingEnabled(),
          [&](bool v) { c.SetIsAdvertisingEnabled(v); });
  // Duration fills a float, so the setting goes through a local that starts at the default; a
  // missing key writes that default back.
  float timeout = static_cast<float>(c.serviceTimeoutSeconds);
  r.Duration(*g, "core.", "serviceTimeoutSeconds", timeout);
  c.serviceTimeoutSeconds = timeout;
}

void ReadLogging(DataReader& r, const Json& root, Settings& s) {
  const Json* g = Group(r, root, "logging", {"editorLogLevel", "debugBuildLogLevel", "releaseBuildLogLevel"});
  if (!g) return;
  Level(r, *g, "logging.", "editorLogLevel", s._loggingSettings.EditorLogLevel);
  Level(r, *g, "logging.", "debugBuildLogLevel", s._loggingSettings.DebugBuildLogLevel);
  Level(r, *g, "logging.", "releaseBuildLogLevel", s._loggingSettings.ReleaseBuildLogLevel);
}

// Fills one language's texts over whatever the target already holds. The object check comes first
// because OnlyKnown walks the keys.
void ReadTexts(DataReader& r, const Json& object, const std::string& path, PrivacyPolicyTexts& out) {
  if (!r.Object(object, path) || !OnlyKnown(r, object, path + ".", {"header", "description", "link", "acceptButton"})) {
    return;
  }
  for (auto [name, field] : {std::pair{"header", &out.Header}, std::pair{"description", &out.Description},
                             std::pair{"link", &out.Link}, std::pair{"acceptButton", &out.AcceptButton}}) {
    r.Text(object, path + ".", name, *field);
    // Catches a text given as "". A missing one passes, since the field then still holds its
    // default, which is not empty.
    if (r.ok() && field->empty()) r.Fail(path + "." + name, "expected a text that is not empty");
  }
}

void ReadPrivacy(DataReader& r, const Json& root, Settings& s) {
  const Json* g = Group(r, root, "privacyPolicy",
                        {"popupTemplate", "iosPrivacyPolicyLink", "androidPrivacyPolicyLink", "texts"});
  if (!g) return;
  PrivacyPolicySettings& p = s._privacyPolicySettings;
  r.Text(*g, "privacyPolicy.", "popupTemplate", p.popupTemplate);
  r.Text(*g, "privacyPolicy.", "iosPrivacyPolicyLink", p._iosPrivacyPolicyLink);
  r.Text(*g, "privacyPolicy.", "androidPrivacyPolicyLink", p._androidPrivacyPolicyLink);
  const Json* texts = r.Section(*g, "texts");
  if (!texts || !OnlyKnown(r, *texts, "privacyPolicy.texts.", {"en", "ru", "ua", "es", "pt"})) return;
  // Stops at the first fault, as the whole file is rejected then anyway.
  for (auto it = texts->begin(); it != texts->end() && r.ok(); ++it) {
    // Indexing creates the entry with the built-in texts, so a partly translated language is
    // completed from them: "es" with only a header gets that header and the English description,
    // link and button.
    ReadTexts(r, it.value(), "privacyPolicy.texts." + it.key(), p.localizedTexts[it.key()]);
  }
  // Without an "en" entry the built-in texts stay in use, even when other languages were read.
  if (auto en = p.localizedTexts.find("en"); en != p.localizedTexts.end()) p.PrivacyPolicyTexts = en->second;
}

void ReadAnalytics(DataReader& r, const Json& root, Settings& s) {
  const Json* g = Group(r, root, "analytics",
                        {"useLegacyEventSystem", "isFacebookEnabled", "isGameAnalyticsEnabled", "isAppMetricaEnabled",
                         "isAppsFlyerEnabled", "isFirebaseEnabled", "isFlyAnalyticsEnabled"});
  if (!g) return;
  AnalyticsSettings& a = s._analyticsSettings;
  // This flag has no setter in use here and is written straight into its field, unlike the ones
  // below.
  r.Flag(*g, "analytics.", "useLegacyEventSystem", a._useLegacyEventSystem);
  FlagVia(r, *g, "analytics.", "isFacebookEnabled", a.IsFacebookEnabled(), [&](bool v) { a.SetIsFacebookEnabled(v); });
  FlagVia(r, *g, "analytics.", "isGameAnalyticsEnabled", a.IsGameAnalyticsEnabled(),
          [&](bool v) { a.SetIsGameAnalyticsEnabled(v); });
  FlagVia(r, *g, "analytics.", "isAppMetricaEnabled", a.IsAppMetricaEnabled(),
          [&](bool v) { a.SetIsAppMetricaEnabled(v); });
  FlagVia(r, *g, "analytics.", "isAppsFlyerEnabled", a.IsAppsFlyerEnabled(),
          [&](bool v) { a.SetIsAppsFlyerEnabled(v); });
  FlagVia(r, *g, "analytics.", "isFirebaseEnabled", a.IsFirebaseEnabled(), [&](bool v) { a.SetIsFirebaseEnabled(v); });
  FlagVia(r, *g, "analytics.", "isFlyAnalyticsEnabled", a.IsFlyAnalyticsEnabled(),
          [&](bool v) { a.SetIsFlyAnalyticsEnabled(v); });
}

// Reads a group made up of texts only. The pairs of key and target serve both as the list of known
// keys and as the list of fields to fill, so the two cannot drift apart. The check repeats
// OnlyKnown's loop because that function takes an initializer_list, which cannot be built from the
// pairs at run time.
void ReadTextGroup(DataReader& r, const Json& root, const char* name,
                   std::initializer_list<std::pair<const char*, std::string*>> fields) {
  std::vector<std::string_view> known;
  for (const auto& f : fields) known.emplace_back(f.first);
  const Json* g = r.Section(root, name);
  if (!g) return;
  for (auto it = g->begin(); it != g->end(); ++it) {
    if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
      r.Fail(std::string(name) + "." + it.key(), "not a known setting");
      // Leaves before any field of the group is written.
      return;
    }
  }
  for (const auto& [field, out] : fields) r.Text(*g, std::string(name) + ".", field, *out);
}

void ReadAdvertising(DataReader& r, const Json& root, Settings& s) {
  const Json* g = Group(r, root, "advertising", {"isIronSourceEnabled", "isAppLovinEnabled"});
  if (!g) return;
  r.Flag(*g, "advertising.", "isIronSourceEnabled", s._advertisingSettings.isIronSourceEnabled);
  r.Flag(*g, "advertising.", "isAppLovinEnabled", s._advertisingSettings.isAppLovinEnabled);
}

// Tests for an exact length and an accepted character at each place. An empty text with length 0
// passes, so callers that hand in the text's own size need a minimum of their own. The cast
// matters because the character functions are undefined for negative values other than EOF.
bool All(std::string_view text, std::size_t length, int (*accept)(int)) {
  return text.size() == length && std::all_of(text.begin(), text.end(), [&](char c) {
           return accept(static_cast<unsigned char>(c)) != 0;
         });
}
// Upper-case digits are refused: "3f" passes, "3F" does not.
int LowerHex(int c) { return std::isdigit(c) || (c >= 'a' && c <= 'f'); }
int Alnum(int c) { return std::isalnum(c); }
int Digit(int c) { return std::isdigit(c); }

// Accepts the 8-4-4-4-12 layout: the groups put dashes at 8, 13, 18 and 23, and the last 12 digits
// bring the length to 36. Only the layout is tested, not the version or variant digits.
bool IsUuid(std::string_view t) {
  if (t.size() != 36) return false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? t[i] != '-' : !LowerHex(static_cast<unsigned char>(t[i]))) return false;
  }
  return true;
}

bool IsHttpsAddress(std::string_view t) {
  constexpr std::string_view scheme = "https://";
  // A text shorter than the scheme is simply unequal, as substr cuts at the end. The size test
  // then refuses the bare scheme, which is 8 characters with nothing after it.
  if (t.substr(0, scheme.size()) != scheme || t.size() <= scheme.size()) return false;
  return std::none_of(t.begin(), t.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c < 32; });
}

// One row of the form table. The field and form point to string literals, so they outlive the
// settings that were checked, and the form is the wording shown in the log, which has to be kept
// in step with the test beside it.
struct FormCheck {
  const char* field;
  bool needed;
  bool wellFormed;
  const char* form;
};

// Builds a row for each checked value, tested whether or not its service is enabled; the caller
// combines needed and wellFormed. Android and iOS values are both judged, whatever platform is
// running. In the iOS app id row the size test has to come first: it keeps substr(2) within range
// and refuses a bare "id", whose empty remainder would otherwise count as all digits.
std::vector<FormCheck> FormChecks(const Settings& s) {
  const AnalyticsSettings& a = s._analyticsSettings;
  const PrivacyPolicySettings& p = s._privacyPolicySettings;
  bool privacy = s._coreSettings.IsPrivacyPolicyEnabled();
  std::string_view iosId = s._appsFlyerSettings._appsFlyerIosAppId;
  return {
      {"privacyPolicy.androidPrivacyPolicyLink", privacy, IsHttpsAddress(p._androidPrivacyPolicyLink),
       "an https address"},
      {"privacyPolicy.iosPrivacyPolicyLink", privacy, IsHttpsAddress(p._iosPrivacyPolicyLink), "an https address"},
      {"appMetrica.apiKey", a.IsAppMetricaEnabled(), IsUuid(s._appMetricaSettings._appMetricaApiKey),
       "a lower-case UUID"},
      {"appsFlyer.androidDevKey", a.IsAppsFlyerEnabled(), All(s._appsFlyerSettings._appsFlyerAndroidDevKey, 22, Alnum),
       "22 letters or digits"},
      {"appsFlyer.iosAppId", a.IsAppsFlyerEnabled(),
       iosId.size() > 2 && iosId.substr(0, 2) == "id" && All(iosId.substr(2), iosId.size() - 2, Digit),
       "\"id\" followed by digits"},
      {"facebook.appId", a.IsFacebookEnabled(),
       All(s._facebookSDKSettings.appId, 15, Digit) || All(s._facebookSDKSettings.appId, 16, Digit), "15 or 16 digits"},
      {"facebook.clientToken", a.IsFacebookEnabled(), All(s._facebookSDKSettings.clientToken, 32, LowerHex),
       "32 lower-case hexadecimal characters"},
      {"gameAnalytics.gameKey", a.IsGameAnalyticsEnabled(), All(s._gameAnalyticsSettings.gameKey, 32, LowerHex),
       "32 lower-case hexadecimal characters"},
      {"gameAnalytics.secretKey", a.IsGameAnalyticsEnabled(), All(s._gameAnalyticsSettings.secretKey, 40, LowerHex),
       "40 lower-case hexadecimal characters"},
      {"appLovin.sdkKey", s._advertisingSettings.isAppLovinEnabled,
       ads_mediation::IsWellFormedSdkKey(s.appLovinSdkSettings.sdkKey), "86 letters, digits or underscores"},
      {"ironSource.appKey", s._advertisingSettings.isIronSourceEnabled,
       s._ironSourceSettings.appKey.size() >= 6 && All(s._ironSourceSettings.appKey, s._ironSourceSettings.appKey.size(),
                                                      LowerHex),
       "6 or more lower-case hexadecimal characters"},
  };
}

}  // namespace

// Returns settings that are never null, so callers can install them without looking at the error
// first.
SettingsLoadResult LoadSettingsFile(const std::filesystem::path& file) {
  SettingsLoadResult result;
  auto settings = std::make_shared<Settings>();
  DataReader reader(file);
  Json root;
  if (reader.Open(root) &&
      OnlyKnown(reader, root, "",
                {"core", "logging", "privacyPolicy", "analytics", "facebook", "gameAnalytics", "appMetrica",
                 "appsFlyer", "advertising", "ironSource", "appLovin"})) {
    // The groups are read one after another without a test in between; the reader's state is
    // looked at once, after the last.
    ReadCore(reader, root, *settings);
    ReadLogging(reader, root, *settings);
    ReadPrivacy(reader, root, *settings);
    ReadAnalytics(reader, root, *settings);
    ReadTextGroup(reader, root, "facebook",
                  {{"appId", &settings->_facebookSDKSettings.appId},
                   {"clientToken", &settings->_facebookSDKSettings.clientToken}});
    ReadTextGroup(reader, root, "gameAnalytics",
                  {{"gameKey", &settings->_gameAnalyticsSettings.gameKey},
                   {"secretKey", &settings->_gameAnalyticsSettings.secretKey}});
    ReadTextGroup(reader, root, "appMetrica", {{"apiKey", &settings->_appMetricaSettings._appMetricaApiKey}});
    ReadTextGroup(reader, root, "appsFlyer",
                  {{"androidDevKey", &settings->_appsFlyerSettings._appsFlyerAndroidDevKey},
                   {"iosAppId", &settings->_appsFlyerSettings._appsFlyerIosAppId}});
    ReadAdvertising(reader, root, *settings);
    ReadTextGroup(reader, root, "ironSource", {{"appKey", &settings->_ironSourceSettings.appKey}});
    ReadTextGroup(reader, root, "appLovin", {{"sdkKey", &settings->appLovinSdkSettings.sdkKey}});
  }
  if (!reader.ok()) {
    result.error = reader.error();
    // A new object, because the first may already hold values from the groups read before the
    // fault. The return also skips the form checks, so a result with an error lists no malformed
    // fields.
    result.settings = std::make_shared<Settings>();
    return result;
  }
  for (const FormCheck& check : FormChecks(*settings)) {
    // A malformed key of a disabled service is passed over, so unused groups can stay empty.
    if (check.needed && !check.wellFormed) result.malformed.emplace_back(check.field);
  }
  result.settings = std::move(settings);
  return result;
}

bool ReportSettingsFaults(const SettingsLoadResult& result) {
  if (!result.ok()) engine::log::Error("Plumix settings: " + result.error + "; using defaults");
  for (const std::string& field : result.malformed) {
    std::string form;
    // The result stores field names only, so the wording is found by building the table again from
    // the same settings.
    for (const FormCheck& check : FormChecks(*result.settings)) {
      if (field == check.field) form = check.form;
    }
    // Keys identify the game's accounts, so only the field and the expected form are told.
    engine::log::Error("Plumix settings: \"" + field + "\" is malformed (expected " + form + ")");
  }
  return result.ok() && result.malformed.empty();
}

// The directory comes from a macro, so it is fixed at build time and does not depend on the
// working directory.
std::filesystem::path DefaultSettingsFile() {
  return std::filesystem::path(TORBEK_SOURCE_DIR) / "assets" / "settings" / "plumix.json";
}

}  // namespace plumix_sdk
