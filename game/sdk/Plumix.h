#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/sdk/AdActionParams.h"
#include "game/sdk/AnalyticsManager.h"
#include "game/sdk/Logger.h"
#include "game/sdk/Settings.h"

namespace plumix_sdk {

class IAttService;
class IPrivacyPolicyService;
class MainThreadDispatcher;
namespace module::advertising {
class AdvertisingManager;
}

// The publisher SDK's facade. It lives in the first scene and survives every scene load; when it first
// runs it starts the SDK's services in order (consent, tracking, analytics, advertising) and logs how
// long each step took.
class Plumix : public engine::Component {
 public:
  static constexpr const char* SettingsAssetName = "PlumixSDKSettings";
  static constexpr const char* SDK_VERSION = "1.12.19";
  // Plumix/PlumixSDKSettings.
  static std::string SettingsPath();

  static inline engine::StaticEvent<> OnInitialized;
  // Raised when the consent step has ended, whether or not the player was asked.
  static inline engine::StaticEvent<> OnConsentStepCompleted;

  // The advertising surface; no game code uses it.
  static inline engine::StaticEvent<AdType> OnAdLoaded;
  static inline engine::StaticEvent<AdType> OnAdOpened;
  static inline engine::StaticEvent<AdType> OnAdClosed;
  static inline engine::StaticEvent<AdType> OnAdClicked;
  static inline engine::StaticEvent<AdType> OnAdShowFailed;
  static inline engine::StaticEvent<> OnRewardedVideoAdRewarded;
  static bool IsVideoAdsShowing();
  static std::string RewardPlacement();
  static std::string InterstitialPlacement();
  static std::string BannerPlacement();
  static bool IsAdAvailable(AdType adType, const std::string& placement);
  static void ShowRewardVideo(const std::string& placement);
  static void ShowInterstitialVideo(const std::string& placement);
  static void DisplayBanner(const std::string& placement);
  static void HideBanner();
  static void LockAd(AdType adType, const std::string& reason);
  static void UnlockAd(AdType adType, const std::string& reason);
  static void ValidateIntegration();

  static Plumix* Instance();
  static MainThreadDispatcher* GetMainThreadDispatcher();
  // The settings asset from the resources; on first use without one, the settings file is read.
  static plumix_sdk::Settings& Settings();
  // Created on first use; ResetStatics drops them.
  static AnalyticsManager& GetAnalyticsManager();
  static module::advertising::AdvertisingManager& GetAdvertisingManager();
  static IAttService* AttService();
  static void SetAttService(std::shared_ptr<IAttService> service);
  static IPrivacyPolicyService* PrivacyPolicyService();
  static void SetPrivacyPolicyService(std::shared_ptr<IPrivacyPolicyService> service);
  static bool IsInitialized();

  // Forwarded at once to the analytics manager; `data` may be null.
  static void NotifyLevelStart(int value, const EventData* data = nullptr);
  static void NotifyLevelCompleted(int value, bool completed, const EventData* data = nullptr);

  static void SetPrivacyPolicyTexts(const PrivacyPolicyTexts& texts);
  static std::string GetPrivatePolicyLink();

  static plumix_sdk::Logger& Logger();
  static plumix_sdk::LogLevel LogLevel();
  static bool IsExternalSdkInfoLogEnabled() { return LogLevel() == LogLevel::Info; }
  static void LogInfo(std::string_view value, std::string_view colorHex = {});
  static void LogWarning(std::string_view value, std::string_view colorHex = {});
  static void LogError(std::string_view value, std::string_view colorHex = {});
  static void LogEvent(std::string_view analyticsName, std::string_view message, const EventData* properties);

  void OnCreate() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Initialization();
};

}  // namespace plumix_sdk
