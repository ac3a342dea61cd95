/*
 * Holds the SDK's configuration as plain groups of values, one per concern or outside service,
 * gathered in a single Settings object. The member initializers are the defaults that remain when
 * the settings file leaves a field out or is rejected. The loader writes the groups' fields
 * directly, while other code can reach them through accessors that return mutable references, so a
 * change made through one is seen by every holder of the same object.
 */
#pragma once
#include <map>
#include <string>

#include "game/sdk/AnalyticsSettings.h"
#include "game/sdk/CoreSettings.h"
#include "game/sdk/Logger.h"

namespace plumix_sdk {

struct LoggingSettings {
  plumix_sdk::LogLevel EditorLogLevel = LogLevel::Info;
  plumix_sdk::LogLevel DebugBuildLogLevel = LogLevel::Info;
  plumix_sdk::LogLevel ReleaseBuildLogLevel = LogLevel::Warning;
};

struct PrivacyPolicyTexts {
  std::string Header = "Privacy policy";
  std::string Description =
      "We use analytics to learn how the game is played and show ads that keep it free. Please read and accept "
      "our privacy policy to play.";
  std::string Link = "Privacy policy";
  std::string AcceptButton = "Accept";
};

struct PrivacyPolicySettings {
  // The resources path of the popup's object template.
  std::string popupTemplate = "Plumix/PrivacyPolicyPopup";
  // Both links start empty, which the loader's form check reports as malformed while the privacy
  // policy is enabled.
  std::string _iosPrivacyPolicyLink;
  std::string _androidPrivacyPolicyLink;
  // The texts in use unless the game picks a language; the loader overwrites them with the "en"
  // entry when the file has one.
  plumix_sdk::PrivacyPolicyTexts PrivacyPolicyTexts;
  // The same texts per language code ("en", "ru", "ua", "es", "pt"), for the game to choose from.
  std::map<std::string, plumix_sdk::PrivacyPolicyTexts> localizedTexts;
};

// What identifies the game to the outside services. Never logged by value.
struct FacebookSDKSettings {
  std::string appId;
  std::string clientToken;
};
struct GameAnalyticsSettings {
  std::string gameKey;
  std::string secretKey;
};
struct AppMetricaSettings {
  std::string _appMetricaApiKey;
};
struct AppsFlyerSettings {
  // Expected as 22 letters or digits; the app id below as "id" followed by digits, so "id7" passes
  // and "7" does not.
  std::string _appsFlyerAndroidDevKey;
  std::string _appsFlyerIosAppId;
};
struct AdvertisingSettings {
  bool isIronSourceEnabled = false;
  bool isAppLovinEnabled = false;
};
struct IronSourceSettings {
  std::string appKey;
};
struct AppLovinSdkSettings {
  std::string sdkKey;
};

// The SDK's settings asset "PlumixSDKSettings".
class Settings {
 public:
  // Each accessor has the name of the type it returns and hides it inside the class, so the types
  // have to be written with their namespace here.
  plumix_sdk::CoreSettings& CoreSettings() { return _coreSettings; }
  plumix_sdk::PrivacyPolicySettings& PrivacyPolicySettings() { return _privacyPolicySettings; }
  plumix_sdk::LoggingSettings& LoggingSettings() { return _loggingSettings; }
  plumix_sdk::AnalyticsSettings& AnalyticsSettings() { return _analyticsSettings; }
  plumix_sdk::FacebookSDKSettings& FacebookSDKSettings() { return _facebookSDKSettings; }
  plumix_sdk::GameAnalyticsSettings& GameAnalyticsSettings() { return _gameAnalyticsSettings; }
  plumix_sdk::AppMetricaSettings& AppMetricaSettings() { return _appMetricaSettings; }
  plumix_sdk::AppsFlyerSettings& AppsFlyerSettings() { return _appsFlyerSettings; }
  plumix_sdk::AdvertisingSettings& AdvertisingSettings() { return _advertisingSettings; }
  plumix_sdk::IronSourceSettings& IronSourceSettings() { return _ironSourceSettings; }
  plumix_sdk::AppLovinSdkSettings& AppLovinSdkSettings() { return appLovinSdkSettings; }
  bool IsDebug() const { return false; }

  // The accessors are not const, so code that holds a const Settings, such as the loader's form
  // checks, reads these fields directly.
  plumix_sdk::CoreSettings _coreSettings;
  plumix_sdk::PrivacyPolicySettings _privacyPolicySettings;
  plumix_sdk::LoggingSettings _loggingSettings;
  plumix_sdk::AnalyticsSettings _analyticsSettings;
  plumix_sdk::FacebookSDKSettings _facebookSDKSettings;
  plumix_sdk::GameAnalyticsSettings _gameAnalyticsSettings;
  plumix_sdk::AppMetricaSettings _appMetricaSettings;
  plumix_sdk::AppsFlyerSettings _appsFlyerSettings;
  plumix_sdk::AdvertisingSettings _advertisingSettings;
  plumix_sdk::IronSourceSettings _ironSourceSettings;
  plumix_sdk::AppLovinSdkSettings appLovinSdkSettings;
};

}  // namespace plumix_sdk
