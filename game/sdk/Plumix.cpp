/*
 * Keeps the SDK's managers, services and settings in one static state and forwards the static
 * facade calls to them. The component's creation records the main thread and sets up the
 * dispatcher and core logging; its start launches a routine that runs consent, tracking
 * permission, analytics and advertising one after another. Each stage needs results of earlier
 * ones: analytics gets the tracking answer, and advertising gets that answer plus a service from
 * the analytics manager. Privacy and tracking services have to be set before the routine reaches
 * their steps, or those steps are skipped.
 */
#include "game/sdk/Plumix.h"

#include <chrono>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/core/SdkCoreLog.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/PrivacyServices.h"
#include "game/sdk/SdkLog.h"
#include "game/sdk/SettingsLoader.h"
#include "game/sdk/advertising/AdvertisingManager.h"

namespace plumix_sdk {
namespace {

struct FacadeState {
  std::unique_ptr<module::advertising::AdvertisingManager> advertising;
  std::unique_ptr<AnalyticsManager> analytics;
  std::shared_ptr<plumix_sdk::Settings> settings;
  std::shared_ptr<IAttService> att;
  engine::Handle<MainThreadDispatcher> dispatcher;
  engine::Handle<Plumix> instance;
  bool initialized = false;
  std::shared_ptr<IPrivacyPolicyService> privacy;
  FacadeState() {
    engine::RegisterStaticReset([this] {
      // Advertising goes before analytics, because Initialization gives it a pointer obtained from
      // the analytics manager.
      advertising.reset();
      analytics.reset();
      settings.reset();
      att.reset();
      dispatcher.reset();
      instance.reset();
      initialized = false;
      privacy.reset();
    });
  }
};

FacadeState& State() {
  // Built on first use, which also registers the reset callback once. The static object itself
  // stays, so the captured pointer remains valid across resets.
  static FacadeState state;
  return state;
}

double Now() {
  engine::World* world = engine::World::current();
  // Unscaled time keeps the measured steps independent of the game's time scale. Without a world
  // the clock reads 0.
  return world ? world->time().unscaledTime : 0.0;
}

std::string Elapsed(double since) { return FormatTimeSpan(std::chrono::duration<double>(Now() - since)); }

}  // namespace

std::string Plumix::SettingsPath() { return std::string("Plumix/") + SettingsAssetName; }

Plumix* Plumix::Instance() { return State().instance.get(); }
MainThreadDispatcher* Plumix::GetMainThreadDispatcher() { return State().dispatcher.get(); }

// Tries the cached settings, then the world's resources, then the settings file. The result is
// kept in the state, so later calls return the same object until a static reset.
plumix_sdk::Settings& Plumix::Settings() {
  auto& state = State();
  if (!state.settings) {
    engine::World* world = engine::World::current();
    if (world) state.settings = world->resources().Load<plumix_sdk::Settings>(SettingsPath());
    if (!state.settings) {
      SettingsLoadResult read = LoadSettingsFile(DefaultSettingsFile());
      ReportSettingsFaults(read);
      state.settings = read.settings;
      // Registered under the same path that Load uses, so the settings read from the file are also
      // known to the world's resources.
      if (world) world->resources().RegisterAsset(SettingsPath(), state.settings);
    }
  }
  return *state.settings;
}

AnalyticsManager& Plumix::GetAnalyticsManager() {
  auto& state = State();
  if (!state.analytics) state.analytics = std::make_unique<AnalyticsManager>();
  return *state.analytics;
}

module::advertising::AdvertisingManager& Plumix::GetAdvertisingManager() {
  auto& state = State();
  if (!state.advertising) state.advertising = std::make_unique<module::advertising::AdvertisingManager>();
  return *state.advertising;
}

bool Plumix::IsVideoAdsShowing() { return GetAdvertisingManager().IsFullScreenAdShowing(); }
std::string Plumix::RewardPlacement() { return GetAdvertisingManager().GetPlacementForAdType(AdType::RewardedVideo); }
std::string Plumix::InterstitialPlacement() {
  return GetAdvertisingManager().GetPlacementForAdType(AdType::Interstitial);
}
std::string Plumix::BannerPlacement() { return GetAdvertisingManager().GetPlacementForAdType(AdType::Banner); }
bool Plumix::IsAdAvailable(AdType adType, const std::string& placement) {
  return GetAdvertisingManager().IsAdTypeAvailable(adType, placement);
}
void Plumix::ShowRewardVideo(const std::string& placement) {
  GetAdvertisingManager().TryShowAdByModule(AdType::RewardedVideo, placement, nullptr);
}
void Plumix::ShowInterstitialVideo(const std::string& placement) {
  GetAdvertisingManager().TryShowAdByModule(AdType::Interstitial, placement, nullptr);
}
void Plumix::DisplayBanner(const std::string& placement) {
  GetAdvertisingManager().TryShowAdByModule(AdType::Banner, placement, nullptr);
}
void Plumix::HideBanner() { GetAdvertisingManager().TryHideAdByModule(AdType::Banner, nullptr); }
void Plumix::LockAd(AdType adType, const std::string& reason) { GetAdvertisingManager().LockAd(adType, reason); }
void Plumix::UnlockAd(AdType adType, const std::string& reason) { GetAdvertisingManager().UnlockAd(adType, reason); }
void Plumix::ValidateIntegration() { GetAdvertisingManager().ValidateIntegration(); }

IAttService* Plumix::AttService() { return State().att.get(); }
// With no service set, the permission step is skipped and tracking is passed on as false.
void Plumix::SetAttService(std::shared_ptr<IAttService> service) { State().att = std::move(service); }
IPrivacyPolicyService* Plumix::PrivacyPolicyService() { return State().privacy.get(); }
void Plumix::SetPrivacyPolicyService(std::shared_ptr<IPrivacyPolicyService> service) {
  State().privacy = std::move(service);
}
bool Plumix::IsInitialized() { return State().initialized; }

void Plumix::NotifyLevelStart(int value, const EventData* data) { GetAnalyticsManager().NotifyLevelStart(value, data); }

void Plumix::NotifyLevelCompleted(int value, bool completed, const EventData* data) {
  GetAnalyticsManager().NotifyLevelCompleted(value, completed, data);
}

void Plumix::SetPrivacyPolicyTexts(const PrivacyPolicyTexts& texts) {
  // Changes the shared settings object in place. A popup that already has its texts isn't updated
  // by this call.
  Settings().PrivacyPolicySettings().PrivacyPolicyTexts = texts;
}

std::string Plumix::GetPrivatePolicyLink() {
  IPrivacyPolicyService* service = PrivacyPolicyService();
  // Without a service the link is empty, which the consent popup takes as nothing to open.
  return service ? service->PrivacyPolicyLink() : std::string();
}

plumix_sdk::Logger& Plumix::Logger() { return SdkLogger(); }
plumix_sdk::LogLevel Plumix::LogLevel() { return Settings().LoggingSettings().ReleaseBuildLogLevel; }
void Plumix::LogInfo(std::string_view value, std::string_view colorHex) { SdkLogInfo(value, colorHex); }
void Plumix::LogWarning(std::string_view value, std::string_view colorHex) { SdkLogWarning(value, colorHex); }
void Plumix::LogError(std::string_view value, std::string_view colorHex) { SdkLogError(value, colorHex); }
void Plumix::LogEvent(std::string_view analyticsName, std::string_view message, const EventData* properties) {
  SdkLogEvent(analyticsName, message, properties);
}

void Plumix::OnCreate() {
  State().instance = engine::Handle<Plumix>(this);
  // Set before the dispatcher exists: from here on, work handed over on this thread runs at once
  // and needs no queue.
  MainThreadDispatcher::SetMainThread();
  // Added to the facade's own object, so the dispatcher shares its lifetime across scene loads and
  // restarts.
  State().dispatcher = engine::Handle<MainThreadDispatcher>(gameObject().AddComponent<MainThreadDispatcher>());
  world().DontDestroyOnLoad(&gameObject());
  // Started once per run: an imported save restarts the game around it.
  world().KeepAcrossRestart(&gameObject());
  // The handler captures nothing, so it doesn't depend on this component staying alive. It passes
  // core messages to the SDK logger at the matching level, where the SDK's own filter applies.
  module::core::SetCoreLogHandler([](engine::LogLevel level, std::string_view text) {
    switch (level) {
      case engine::LogLevel::Info: SdkLogInfo(text); break;
      case engine::LogLevel::Warning: SdkLogWarning(text); break;
      case engine::LogLevel::Error: SdkLogError(text); break;
    }
  });
}

void Plumix::Start() { StartRoutine(Initialization()); }

void Plumix::OnDestroy() {
  // Undoes the AttachFacade of the start-up routine. The getter creates the manager if there is
  // none yet, so this call also works when advertising was never started.
  GetAdvertisingManager().DetachFacade();
  // Cleared only while it still points here, so destroying an older facade leaves a newer one's
  // handle alone.
  if (State().instance.get() == this) State().instance.reset();
}

engine::Routine Plumix::Initialization() {
  // t0 stays fixed for the total, while step restarts after each stage. If t0 is 10, consent ends
  // at 12 and permission at 12.5, the logs show 00:00:02 and 00:00:00.5000000.
  const double t0 = Now();
  if (IPrivacyPolicyService* privacy = PrivacyPolicyService()) co_await privacy->InitializeGDPR();
  LogInfo("GDPR initialization time " + Elapsed(t0));
  OnConsentStepCompleted.Raise();
  double step = Now();

  if (IAttService* att = AttService()) co_await att->RequestAttAuthorization();
  LogInfo("ATT initialization time " + Elapsed(step));
  step = Now();

  plumix_sdk::Settings& settings = Settings();
  bool legacy = settings.AnalyticsSettings()._useLegacyEventSystem;
  LogInfo("Analytics Initialization");
  LogInfo(std::string("Use Legacy Event System: ") + (legacy ? "True" : "False"));
  AnalyticsManager& analytics = GetAnalyticsManager();
  analytics.SetTimeout(settings.CoreSettings().serviceTimeoutSeconds);
  // Read after the permission request has finished, so the answer reflects its outcome. The same
  // value goes to analytics and advertising.
  bool tracking = AttService() ? AttService()->IsTrackingEnabled() : false;
  analytics.Initialize(AnalyticsManagerSettings{tracking, legacy, AnalyticsSettings::ActiveAnalyticsService()});
  // The check comes first, so a manager that is ready at once costs no frame. The loop has no
  // other exit, and passing the clock to ExpireOverdue each frame lets the manager act on the
  // timeout set above.
  while (!analytics.IsInitialized()) {
    co_await engine::NextFrame{};
    analytics.ExpireOverdue(Now());
  }
  LogInfo("Analytics initialization time " + Elapsed(step));
  step = Now();

  LogInfo("Advertising Initialization");
  module::advertising::AdvertisingManager& advertising = GetAdvertisingManager();
  advertising.SetTimeout(settings.CoreSettings().serviceTimeoutSeconds);
  // Attached before Initialize, so the facade is connected by the time the ad services start.
  advertising.AttachFacade();
  advertising.Initialize(module::advertising::AdvertisingManagerSettings{
      tracking, module::advertising::AdvertisingSettingsServices(), &analytics.analyticsAdsService()});
  while (!advertising.IsInitialized()) {
    co_await engine::NextFrame{};
    advertising.ExpireOverdue(Now());
  }
  LogInfo("Advertising initialization time " + Elapsed(step));

  co_await engine::EndOfFrame{};
  LogInfo("Plumix SDK initialization time " + Elapsed(t0));
  // Set before the event is raised, so a listener that asks IsInitialized gets true.
  State().initialized = true;
  OnInitialized.Raise();
}

}  // namespace plumix_sdk
