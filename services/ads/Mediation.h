#pragma once
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/ads/MediationTypes.h"
#include "services/ads/NetworkSettings.h"

namespace ads_mediation {

class AdPresenter;

// The simulated ad-mediation network. Every operation is called on the main thread; every callback is
// queued and raised on the main thread from Advance, which the dispatcher calls at the start of each
// frame (so a callback never runs inside the call that caused it). Time is unscaled game time.
class Mediation {
 public:
  Mediation();

  engine::Event<> OnSdkInitializedEvent;

  struct FullScreenEvents {
    engine::Event<const std::string&, const AdInfo&> OnAdLoadedEvent;
    engine::Event<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdClickedEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    engine::Event<const std::string&, const AdInfo&> OnAdHiddenEvent;
    engine::Event<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
  };
  struct RewardedEvents : FullScreenEvents {
    engine::Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
  };
  FullScreenEvents Interstitial;
  RewardedEvents Rewarded;

  // How the network behaves. Without a call, the first InitializeSdk reads assets/settings/ads.json.
  void Configure(const NetworkSettings& settings);
  const NetworkSettings& settings() const { return settings_; }

  void SetSdkKey(const std::string& key);
  // Attaches the dispatcher to the running world and answers with OnSdkInitializedEvent. Calling it
  // again once initialised answers again.
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }

  void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
  bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(AdFormat::Interstitial, adUnitId); }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {},
                        const std::string& customData = {}) {
    Show(AdFormat::Interstitial, adUnitId, placement, customData);
  }
  void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
  bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(AdFormat::Rewarded, adUnitId); }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                      const std::string& customData = {}) {
    Show(AdFormat::Rewarded, adUnitId, placement, customData);
  }

  // Banners load by themselves once created and appear while shown.
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  void DestroyBanner(const std::string& adUnitId);
  bool IsBannerVisible(const std::string& adUnitId) const;

  // The full-screen ad on screen, if any.
  struct ShownAd {
    AdInfo info;
    float length = 0.0f;
    float secondsLeft = 0.0f;
  };
  const std::optional<ShownAd>& shownAd() const { return shown_; }
  // The player closes the ad: a rewarded ad closed before its end pays nothing.
  void CloseAd();
  // The player taps the ad.
  void ClickAd();

  // Moves the network's time on and raises the callbacks that are due.
  void Advance(float unscaledSeconds);

  // Where the card's button texts come from: asked each time a card shows, so a language switch counts
  // from the next ad on. Without one, or with an empty function, the English texts.
  void SetCardTexts(std::function<AdCardTexts()> provider) { cardTexts_ = std::move(provider); }
  AdCardTexts CardTexts() const { return cardTexts_ ? cardTexts_() : AdCardTexts{}; }

  // The screen side; the dispatcher installs itself here and removes itself when destroyed.
  void SetPresenter(AdPresenter* presenter);

  // Back to a fresh, uninitialised network with default settings and no handlers.
  void Reset();

 private:
  enum class UnitState { Idle, Loading, Ready };
  struct Unit {
    UnitState state = UnitState::Idle;
    float loadLeft = 0.0f;
  };
  struct Banner {
    BannerPosition position = BannerPosition::BottomCenter;
    BannerColor color{};
    bool visible = false;
    bool loaded = false;
    float loadLeft = 0.0f;
  };
  using UnitKey = std::pair<AdFormat, std::string>;

  void Load(AdFormat format, const std::string& adUnitId);
  bool IsReady(AdFormat format, const std::string& adUnitId) const;
  void Show(AdFormat format, const std::string& adUnitId, const std::string& placement, const std::string& customData);
  FullScreenEvents& EventsOf(AdFormat format);
  std::optional<ErrorInfo> RequestFault(const std::string& adUnitId) const;
  AdInfo InfoFor(AdFormat format, const std::string& adUnitId, const std::string& placement = {}) const;
  void FinishLoad(AdFormat format, const std::string& adUnitId, Unit& unit);
  void EndShownAd(bool completed);
  void AdvanceBanners(float seconds);
  void PresentBanners();
  float Roll();
  void Post(std::function<void()> callback) { queue_.push_back(std::move(callback)); }

  NetworkSettings settings_;
  bool configured_ = false;
  std::string sdkKey_;
  bool keyWellFormed_ = false;
  bool initializing_ = false;
  bool initialized_ = false;
  float initializeLeft_ = 0.0f;
  std::mt19937 random_;
  std::map<UnitKey, Unit> units_;
  std::map<std::string, Banner> banners_;
  std::optional<ShownAd> shown_;
  std::vector<std::function<void()>> queue_;
  AdPresenter* presenter_ = nullptr;
  std::function<AdCardTexts()> cardTexts_;
};

// The network of the running game; ResetStatics puts it back to its start state.
Mediation& mediation();

// The screen side of the network: a full-screen card with a countdown, and a banner strip.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void ShowFullScreen(const AdInfo& ad, float length) = 0;
  virtual void UpdateFullScreen(float secondsLeft) = 0;
  virtual void HideFullScreen() = 0;
  virtual void ShowBanner(const std::string& adUnitId, BannerPosition position, BannerColor background) = 0;
  virtual void HideBanner(const std::string& adUnitId) = 0;
};

}  // namespace ads_mediation
