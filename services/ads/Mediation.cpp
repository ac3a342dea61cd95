/*
 * Plays the part of an ad network with timers and a random fill roll. Requests only change state
 * and post callbacks; Advance, called with the elapsed seconds, counts down initialisation, loads,
 * banners and the ad on screen, then raises the posted events. Full-screen ads are tracked by
 * format and identifier, with at most one on screen, and banners by identifier. The presenter is
 * optional: without one the timers and events run the same. The key has to be set before
 * InitializeSdk, which is where it is checked.
 */
#include "services/ads/Mediation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "services/ads/AdUnitForm.h"
#include "services/ads/MediationDispatcher.h"

namespace ads_mediation {

Mediation::Mediation() { random_.seed(engine::services().seed()); }

// Calling this before InitializeSdk keeps the settings file from being read.
void Mediation::Configure(const NetworkSettings& settings) {
  settings_ = settings;
  configured_ = true;
}

void Mediation::SetSdkKey(const std::string& key) { sdkKey_ = key; }

void Mediation::InitializeSdk() {
  AttachDispatcher();
  if (!configured_) {
    NetworkSettingsResult read = LoadNetworkSettings(DefaultSettingsFile("ads.json"));
    if (!read.ok()) engine::log::Warning("Ad network settings: " + read.error + "; using defaults");
    Configure(read.settings);
  }
  keyWellFormed_ = IsWellFormedSdkKey(sdkKey_);
  // A malformed key does not stop initialisation: the initialised event still comes, and it is
  // RequestFault that later turns loads down.
  if (!keyWellFormed_) {
    // The key is a secret of the game's account: say what is wrong with it, never what it is.
    engine::log::Error("Ad network: the SDK key is malformed (expected 86 letters, digits or underscores)");
  }
  // A repeated call after initialisation raises the event again, so a late subscriber hears it
  // too. While initialisation is running, a repeated call leaves the timer alone and the one
  // coming event serves both callers.
  if (initialized_) {
    Post([this] { OnSdkInitializedEvent.Raise(); });
    return;
  }
  if (initializing_) return;
  initializing_ = true;
  initializeLeft_ = settings_.initializeSeconds;
  // Seeds again here, so the fill rolls follow the seed in force at initialisation, not at
  // construction.
  random_.seed(engine::services().seed());
}

// Returns the first fault in a fixed order, or nothing when the request may go ahead. Before
// initialisation even a bad identifier reports kNotInitialized.
std::optional<ErrorInfo> Mediation::RequestFault(const std::string& adUnitId) const {
  if (!initialized_) return ErrorInfo{error_code::kNotInitialized, "The SDK is not initialised"};
  if (!keyWellFormed_) return ErrorInfo{error_code::kInvalidSdkKey, "The SDK key is malformed"};
  if (!IsWellFormedAdUnitId(adUnitId)) return ErrorInfo{error_code::kInvalidAdUnit, "Malformed ad-unit identifier"};
  return std::nullopt;
}

AdInfo Mediation::InfoFor(AdFormat format, const std::string& adUnitId, const std::string& placement) const {
  AdInfo info;
  info.adUnitIdentifier = adUnitId;
  info.format = format;
  info.networkName = settings_.networkName;
  info.placement = placement;
  info.revenue = settings_.revenuePerImpression;
  return info;
}

Mediation::FullScreenEvents& Mediation::EventsOf(AdFormat format) {
  return format == AdFormat::Rewarded ? static_cast<FullScreenEvents&>(Rewarded) : Interstitial;
}

void Mediation::Load(AdFormat format, const std::string& adUnitId) {
  if (auto fault = RequestFault(adUnitId)) {
    // The failure is posted, not raised here, so the caller's handler does not run inside its own
    // Load call.
    Post([this, format, adUnitId, error = *fault] { EventsOf(format).OnAdLoadFailedEvent.Raise(adUnitId, error); });
    return;
  }
  Unit& unit = units_[{format, adUnitId}];
  // A load while one is under way or an ad waits changes nothing, as with a real network.
  if (unit.state != UnitState::Idle) return;
  unit.state = UnitState::Loading;
  unit.loadLeft = settings_.loadSeconds;
}

bool Mediation::IsReady(AdFormat format, const std::string& adUnitId) const {
  auto it = units_.find({format, adUnitId});
  return it != units_.end() && it->second.state == UnitState::Ready;
}

void Mediation::Show(AdFormat format, const std::string& adUnitId, const std::string& placement,
                     const std::string& /*customData*/) {
  AdInfo info = InfoFor(format, adUnitId, placement);
  std::optional<ErrorInfo> fault;
  // An ad on screen blocks both formats. A refused Show leaves the unit as it was, so a ready ad
  // stays ready for a later try.
  if (shown_) {
    fault = ErrorInfo{error_code::kAlreadyShowing, "Another ad is on screen"};
  } else if (!IsReady(format, adUnitId)) {
    fault = ErrorInfo{error_code::kAdNotReady, "No ad is ready"};
  }
  if (fault) {
    Post([this, format, adUnitId, info, error = *fault] {
      EventsOf(format).OnAdDisplayFailedEvent.Raise(adUnitId, error, info);
    });
    return;
  }
  // Showing uses the ad up: the unit is idle again at once, and the next one can be loaded while
  // this one plays.
  units_[{format, adUnitId}].state = UnitState::Idle;
  float length = format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
  shown_ = ShownAd{info, length, length};
  if (presenter_) presenter_->ShowFullScreen(info, length);
  Post([this, format, adUnitId, info] {
    EventsOf(format).OnAdDisplayedEvent.Raise(adUnitId, info);
    EventsOf(format).OnAdRevenuePaidEvent.Raise(adUnitId, info);
  });
}

void Mediation::EndShownAd(bool completed) {
  if (!shown_) return;
  // Copied before the reset destroys it. With shown_ already empty, a second call made from the
  // presenter returns early.
  AdInfo info = shown_->info;
  shown_.reset();
  if (presenter_) presenter_->HideFullScreen();
  // The reward is posted ahead of the hidden event, so a handler of the latter already knows
  // whether it was earned.
  if (completed && info.format == AdFormat::Rewarded) {
    Reward reward{settings_.rewardLabel, settings_.rewardAmount};
    Post([this, info, reward] { Rewarded.OnAdReceivedRewardEvent.Raise(info.adUnitIdentifier, reward, info); });
  }
  Post([this, info] { EventsOf(info.format).OnAdHiddenEvent.Raise(info.adUnitIdentifier, info); });
}

// Closing with 3 seconds left counts as not completed, so a rewarded ad pays nothing. With no ad
// on screen the test is false and EndShownAd does nothing.
void Mediation::CloseAd() { EndShownAd(shown_ && shown_->secondsLeft <= 0.0f); }

void Mediation::ClickAd() {
  if (!shown_) return;
  AdInfo info = shown_->info;
  Post([this, info] { EventsOf(info.format).OnAdClickedEvent.Raise(info.adUnitIdentifier, info); });
}

void Mediation::FinishLoad(AdFormat format, const std::string& adUnitId, Unit& unit) {
  // Roll stays below 1, so a fill rate of 1 always fills and 0 never does. With failLoads set, no
  // random number is drawn.
  bool filled = !settings_.failLoads && Roll() < settings_.fillRate;
  if (filled) {
    unit.state = UnitState::Ready;
    Post([this, format, adUnitId, info = InfoFor(format, adUnitId)] {
      EventsOf(format).OnAdLoadedEvent.Raise(adUnitId, info);
    });
  } else {
    unit.state = UnitState::Idle;
    Post([this, format, adUnitId] {
      EventsOf(format).OnAdLoadFailedEvent.Raise(adUnitId, ErrorInfo{error_code::kNoFill, "No fill"});
    });
  }
}

void Mediation::Advance(float seconds) {
  if (initializing_) {
    initializeLeft_ -= seconds;
    if (initializeLeft_ <= 0.0f) {
      initializing_ = false;
      initialized_ = true;
      Post([this] { OnSdkInitializedEvent.Raise(); });
    }
  }
  // FinishLoad changes the unit's state and posts, but adds or removes no units, which keeps this
  // loop valid.
  for (auto& [key, unit] : units_) {
    if (unit.state != UnitState::Loading) continue;
    unit.loadLeft -= seconds;
    if (unit.loadLeft <= 0.0f) FinishLoad(key.first, key.second, unit);
  }
  AdvanceBanners(seconds);
  if (shown_) {
    // Clamped so the presenter gets no negative time: 0.2 left and a step of 0.5 gives 0, and the
    // ad ends in this same call.
    shown_->secondsLeft = std::max(0.0f, shown_->secondsLeft - seconds);
    if (presenter_) presenter_->UpdateFullScreen(shown_->secondsLeft);
    if (shown_->secondsLeft <= 0.0f) EndShownAd(true);
  }
  // Only what is due now: callbacks posted by these handlers wait for the next frame.
  std::vector<std::function<void()>> due;
  // Swapping leaves queue_ free for handlers to post into while this list is walked. Callbacks
  // taken here still run if a handler calls Reset.
  due.swap(queue_);
  for (auto& callback : due) callback();
}

void Mediation::CreateBanner(const std::string& adUnitId, BannerPosition position) {
  Banner& banner = banners_[adUnitId];
  banner.position = position;
  // Creating a banner again while it is still loading restarts its countdown; a loaded one stays
  // loaded.
  if (!banner.loaded) banner.loadLeft = settings_.loadSeconds;
}

void Mediation::SetBannerBackgroundColor(const std::string& adUnitId, BannerColor color) {
  auto it = banners_.find(adUnitId);
  if (it != banners_.end()) it->second.color = color;
  PresentBanners();
}

void Mediation::ShowBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  // Showing a banner before it has loaded only marks it; AdvanceBanners presents it once its load
  // ends.
  it->second.visible = true;
  PresentBanners();
}

void Mediation::HideBanner(const std::string& adUnitId) {
  auto it = banners_.find(adUnitId);
  if (it == banners_.end()) return;
  it->second.visible = false;
  if (presenter_) presenter_->HideBanner(adUnitId);
}

void Mediation::DestroyBanner(const std::string& adUnitId) {
  // Must come before the erase, because HideBanner ignores unknown identifiers and the presenter
  // would not be told.
  HideBanner(adUnitId);
  banners_.erase(adUnitId);
}

bool Mediation::IsBannerVisible(const std::string& adUnitId) const {
  auto it = banners_.find(adUnitId);
  return it != banners_.end() && it->second.visible && it->second.loaded;
}

void Mediation::AdvanceBanners(float seconds) {
  bool changed = false;
  for (auto& [id, banner] : banners_) {
    // A faulty request pauses the countdown instead of failing it, so a banner created before
    // initialisation starts loading once that is done.
    if (banner.loaded || RequestFault(id)) continue;
    banner.loadLeft -= seconds;
    if (banner.loadLeft <= 0.0f) {
      banner.loaded = true;
      changed = true;
    }
  }
  if (changed) PresentBanners();
}

void Mediation::PresentBanners() {
  if (!presenter_) return;
  // Goes through all the banners each time, so the presenter can be given one it already shows.
  for (auto& [id, banner] : banners_) {
    if (banner.visible && banner.loaded) presenter_->ShowBanner(id, banner.position, banner.color);
  }
}

void Mediation::SetPresenter(AdPresenter* presenter) {
  presenter_ = presenter;
  if (!presenter_) return;
  // Brings a new presenter up to date in mid-ad. It receives the full length, and the next Advance
  // sends the time left.
  if (shown_) presenter_->ShowFullScreen(shown_->info, shown_->length);
  PresentBanners();
}

// Dropping 8 bits of a 32-bit value leaves 24, which a float holds exactly. As 16777216 is 2 to
// the 24th, the result runs from 0 to just under 1.
float Mediation::Roll() { return static_cast<float>(random_() >> 8) * (1.0f / 16777216.0f); }

// Returns the one shared object to its starting state, so InitializeSdk is needed again. New state
// or events must be added here too, or they carry over.
void Mediation::Reset() {
  OnSdkInitializedEvent.Clear();
  for (FullScreenEvents* events : {static_cast<FullScreenEvents*>(&Interstitial), static_cast<FullScreenEvents*>(&Rewarded)}) {
    events->OnAdLoadedEvent.Clear();
    events->OnAdLoadFailedEvent.Clear();
    events->OnAdDisplayedEvent.Clear();
    events->OnAdClickedEvent.Clear();
    events->OnAdRevenuePaidEvent.Clear();
    events->OnAdHiddenEvent.Clear();
    events->OnAdDisplayFailedEvent.Clear();
  }
  Rewarded.OnAdReceivedRewardEvent.Clear();
  settings_ = {};
  cardTexts_ = nullptr;
  configured_ = false;
  sdkKey_.clear();
  keyWellFormed_ = false;
  initializing_ = false;
  initialized_ = false;
  initializeLeft_ = 0.0f;
  random_.seed(engine::services().seed());
  units_.clear();
  banners_.clear();
  shown_.reset();
  queue_.clear();
  presenter_ = nullptr;
}

Mediation& mediation() {
  // The lambda runs once, on first use, so the reset is registered a single time.
  static Mediation* instance = [] {
    static Mediation network;
    engine::RegisterStaticReset([] { network.Reset(); });
    return &network;
  }();
  return *instance;
}

}  // namespace ads_mediation
