/*
 * Starts the outside analytics SDKs and translates the game's events into the form each one takes.
 * RegisterAnalyticsServices fills the active list from the settings flags, and AnalyticsManager
 * later calls Initialize on the services. AppMetrica and AppsFlyer then register their ad and
 * level analytics with the manager, whose notices come back through SendEvent. Each Initialize
 * ends by raising OnServiceInitialized, for Facebook from within the SDK's callback. The services
 * keep references to their settings, so the settings must outlive them.
 */
#include "game/sdk/AnalyticsServices.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/sdk/AnalyticsAdsService.h"
#include "game/sdk/AnalyticsAdsWithCounters.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/Plumix.h"
#include "game/sdk/PlumixConstants.h"
#include "game/sdk/SdkLog.h"
#include "services/analytics/AppMetrica.h"
#include "services/analytics/AppsFlyer.h"
#include "services/analytics/FacebookSdk.h"
#include "services/analytics/GameAnalytics.h"

namespace plumix_sdk {
namespace {

// An empty name counts as blank too, since all_of is true for an empty range. The cast to unsigned
// char is needed because isspace is undefined for negative char values.
bool Blank(const std::string& name) {
  return std::all_of(name.begin(), name.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

// Reduces the event value types to the ones the sinks take: int widens to long long, float to
// double, and a bool turns into the text "true" or "false". A type added to EventValue needs its
// own overload here, or it may fail to compile or convert to one of the others.
analytics_sinks::Value SinkValue(const EventValue& value) {
  struct Visitor {
    analytics_sinks::Value operator()(int v) const { return static_cast<long long>(v); }
    analytics_sinks::Value operator()(bool v) const { return std::string(v ? "true" : "false"); }
    analytics_sinks::Value operator()(float v) const { return static_cast<double>(v); }
    analytics_sinks::Value operator()(double v) const { return v; }
    analytics_sinks::Value operator()(const std::string& v) const { return v; }
  };
  return std::visit(Visitor{}, value);
}

// The outside SDK's object, under the facade's object; null when the template is not in the resources.
engine::GameObject* CreateFromTemplate(const std::string& name) {
  engine::World* world = engine::World::current();
  if (!world || !world->resources().FindTemplate(name)) return nullptr;
  // Without a facade the parent is null, and the factories registered below then create the object
  // in the active scene.
  Plumix* facade = Plumix::Instance();
  return world->Instantiate(name, facade ? &facade->gameObject() : nullptr);
}

}  // namespace

void AppMetricaAnalyticsService::Initialize(bool) {
  SdkLogInfo("Initialize AppMetrica");
  if (!CreateFromTemplate(PlumixConstants::AppMetricaTemplate)) {
    SdkLogError("AppMetrica doesn't exist");
    // Without its object the service cannot start; it says so rather than leaving the step waiting.
    OnServiceInitialized.Raise(this, InitializationStatus::Failed);
    return;
  }
  analytics_sinks::appMetrica().Activate(settings_._appMetricaApiKey, Plumix::IsExternalSdkInfoLogEnabled());
  // The objects registered from here on keep a bare pointer to this service, so it must live as
  // long as the manager's services may call them.
  AnalyticsAdsService& ads = manager_.analyticsAdsService();
  ads.AddAnalyticsAdMediations(std::make_shared<AbstractAnalyticsAdMediations>(this));
  ads.AddAnalyticsAds(std::make_shared<AppMetricaAnalyticsBannerAds>(this), AdType::Banner);
  ads.AddAnalyticsAds(std::make_shared<AppMetricaAnalyticsInterAds>(this), AdType::Interstitial);
  ads.AddAnalyticsAds(std::make_shared<AppMetricaAnalyticsRewardedAds>(this), AdType::RewardedVideo);
  auto game = std::make_shared<AppMetricaAnalyticsGame>();
  game->analytics = this;
  // Set before registering, because AddAnalyticsGame only fills in a missing service.
  game->analyticsGameService = &manager_.analyticsGameService();
  manager_.analyticsGameService().AddAnalyticsGame(game);
  // Raised last, so whoever reacts to the success finds the ad and level analytics already
  // registered.
  OnServiceInitialized.Raise(this, InitializationStatus::Success);
}

// Events with a blank name are dropped without a log. Null properties are allowed and send the
// event with no parameters.
void AppMetricaAnalyticsService::SendEvent(const std::string& eventName, const EventData* properties) {
  if (Blank(eventName)) return;
  std::vector<analytics_sinks::Param> params;
  if (properties) {
    for (const auto& [key, value] : *properties) params.push_back({key, SinkValue(value)});
  }
  analytics_sinks::appMetrica().ReportEvent(eventName, std::move(params));
  // Pushes the buffer out after each event instead of letting events gather in it.
  analytics_sinks::appMetrica().SendEventsBuffer();
  SdkLogEvent("AppMetrica", eventName, properties);
}

void AppsFlyerAnalyticsService::Initialize(bool) {
  SdkLogInfo("Initialize AppsFlyer");
  analytics_sinks::AppsFlyer& sdk = analytics_sinks::appsFlyer();
  sdk.SetIsDebug(Plumix::IsExternalSdkInfoLogEnabled());
  sdk.SetRevenueConnectorDebug(Plumix::IsExternalSdkInfoLogEnabled());
  sdk.InitSDK(settings_._appsFlyerAndroidDevKey, settings_._appsFlyerIosAppId);
  sdk.StartSDK();
  sdk.StartRevenueConnector();
  // One object is shared by all three ad types, so its methods tell them apart by the type in the
  // action's parameters.
  auto ads = std::make_shared<AppsFlyerAnalyticsAds>(*this, manager_);
  for (AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) {
    manager_.analyticsAdsService().AddAnalyticsAds(ads, type);
  }
  auto game = std::make_shared<AppsFlyerAnalyticsGame>();
  game->analytics = this;
  game->analyticsGameService = &manager_.analyticsGameService();
  manager_.analyticsGameService().AddAnalyticsGame(game);
  OnServiceInitialized.Raise(this, InitializationStatus::Success);
}

// Follows the same rules as the AppMetrica version for blank names and null properties, but each
// value goes through EventValueText first, so numbers and flags arrive as strings.
void AppsFlyerAnalyticsService::SendEvent(const std::string& eventName, const EventData* properties) {
  if (Blank(eventName)) return;
  std::vector<std::pair<std::string, std::string>> values;
  if (properties) {
    for (const auto& [key, value] : *properties) values.emplace_back(key, EventValueText(value));
  }
  analytics_sinks::appsFlyer().SendEvent(eventName, values);
  SdkLogEvent("AppsFlyer", eventName, properties);
}

// The outcome is known only when the SDK calls back, so the status is raised there and may come
// after this method has returned. The callback holds a bare this, so the service must still exist
// at that time.
void FacebookAnalytics::Initialize(bool isTrackingEnabled) {
  SdkLogInfo("Initialize Facebook");
  analytics_sinks::FacebookSdk& sdk = analytics_sinks::facebookSdk();
  sdk.Init(settings_.appId, settings_.clientToken, [this, &sdk, isTrackingEnabled] {
    // The tracking choice is set before ActivateApp, so the activation already runs under it.
    sdk.SetAdvertiserTrackingEnabled(isTrackingEnabled);
    sdk.SetAdvertiserIDCollectionEnabled(isTrackingEnabled);
    if (sdk.IsInitialized()) {
      sdk.ActivateApp();
      OnServiceInitialized.Raise(this, InitializationStatus::Success);
    } else {
      SdkLogError("Facebook SDK is not initialized");
      OnServiceInitialized.Raise(this, InitializationStatus::Failed);
    }
  });
}

// Facebook is only started here; an event sent to it is not forwarded and leaves just an error in
// the log.
void FacebookAnalytics::SendEvent(const std::string&, const EventData*) {
  SdkLogError("Facebook Analytics event sending not supported");
}

void GameAnalyticsService::Initialize(bool) {
  SdkLogInfo("Initialize GameAnalytics");
  // The result is not checked: unlike AppMetrica, this service goes on without its template
  // object.
  CreateFromTemplate(PlumixConstants::GameAnalyticsTemplate);
  // The game's own events use the same outside SDK; starting it again with the same keys changes nothing.
  analytics_sinks::gameAnalytics().Initialize(settings_.gameKey, settings_.secretKey);
  OnServiceInitialized.Raise(this, InitializationStatus::Success);
}

void GameAnalyticsService::SendEvent(const std::string&, const EventData*) {
  SdkLogError("GameAnalytics event sending not supported");
}

// Sends an event at certain totals of fully watched ads, with the total in the name. Rewarded
// videos report at 5 and 10, interstitials at 5, 10 and 15. A fifth rewarded video gives
// "af_ad_reward5", while a seventh or a fifteenth sends nothing. The total comes from the ads
// service, so this object keeps no count of its own.
void AppsFlyerAnalyticsAds::SendAdFullyWatched(const IAdActionParams& p) {
  AnalyticsAdsService& ads = manager_.analyticsAdsService();
  if (p.AdType() == AdType::RewardedVideo) {
    int count = ads.GetFullViewsCount(AdType::RewardedVideo);
    if (count <= 10 && count % 5 == 0) analytics_.SendEvent("af_ad_reward" + std::to_string(count), nullptr);
  } else if (p.AdType() == AdType::Interstitial) {
    int count = ads.GetFullViewsCount(AdType::Interstitial);
    if (count <= 15 && count % 5 == 0) analytics_.SendEvent("af_ad_interstitial" + std::to_string(count), nullptr);
  } else {
    // Banners end up here, since this object is registered for them too but has no milestones for
    // them.
    SdkLogWarning(std::string("AppsFlyerAnalyticsAds: Not supported AdType (") + AdTypeEnumName(p.AdType()) + ")");
  }
}

void AppsFlyerAnalyticsAds::SendAdImpressionReceived(const IAdActionParams& p) {
  // Custom stays in place for the editor's mediation and for unknown names. An unknown name also
  // logs an error, but its revenue is still reported.
  analytics_sinks::AppsFlyerMediation mediation = analytics_sinks::AppsFlyerMediation::Custom;
  if (p.MediationName() == PlumixConstants::IronSourceServiceName) {
    mediation = analytics_sinks::AppsFlyerMediation::IronSource;
  } else if (p.MediationName() == PlumixConstants::AppLovinServiceName) {
    mediation = analytics_sinks::AppsFlyerMediation::AppLovinMax;
  } else if (p.MediationName() != PlumixConstants::EditorServiceName) {
    SdkLogError("Not supported mediation: " + p.MediationName() + ".");
  }
  // The currency is fixed and the amount is passed on unconverted, so Revenue() has to be in US
  // dollars.
  analytics_sinks::appsFlyer().LogAdRevenue(p.AdNetworkName(), mediation, p.Revenue(), "USD");
  SdkLogEvent("AppsFlyer (Revenue SDK Connector)", "Mediation: " + p.MediationName() + ", AdNetwork: " +
                                                       p.AdNetworkName() + ", Revenue: " + EventValueText(p.Revenue()));
}

// Services are appended with no check for duplicates, so this should run once for each clearing of
// the active list. Templates, in contrast, are registered only when the name is still free, so one
// that is already there is kept.
void RegisterAnalyticsServices(Settings& settings) {
  AnalyticsSettings& flags = settings.AnalyticsSettings();
  AnalyticsManager& manager = Plumix::GetAnalyticsManager();
  auto& active = AnalyticsSettings::ActiveAnalyticsService();
  if (engine::World* world = engine::World::current()) {
    for (const char* name : {PlumixConstants::AppMetricaTemplate, PlumixConstants::GameAnalyticsTemplate}) {
      if (!world->resources().FindTemplate(name)) {
        // The factory runs later, when the template is instantiated. It captures the world by
        // pointer and looks up the active scene only at that moment.
        world->resources().RegisterTemplate(name, [world, name](engine::GameObject* parent) {
          return parent ? parent->AddChild(name) : world->activeScene().CreateObject(name);
        });
      }
    }
  }
  if (flags.IsAppMetricaEnabled()) {
    active.push_back(std::make_shared<AppMetricaAnalyticsService>(settings.AppMetricaSettings(), manager));
  }
  if (flags.IsAppsFlyerEnabled()) {
    active.push_back(std::make_shared<AppsFlyerAnalyticsService>(settings.AppsFlyerSettings(), manager));
  }
  // Facebook and GameAnalytics get no manager, because they register no level or ad analytics with
  // it.
  if (flags.IsFacebookEnabled()) active.push_back(std::make_shared<FacebookAnalytics>(settings.FacebookSDKSettings()));
  if (flags.IsGameAnalyticsEnabled()) {
    active.push_back(std::make_shared<GameAnalyticsService>(settings.GameAnalyticsSettings()));
  }
}

}  // namespace plumix_sdk
