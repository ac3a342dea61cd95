/*
 * Builds the data for each step of an ad's life and sends it under the name its ad kind has for
 * that step. Number and Retry tie the events of one ad together, so the calls must come in life
 * order: request, load, show, close. If the first load fails, its events carry num 1 and retry 0,
 * the second attempt num 1 and retry 1, and after the close the next request carries num 2 and
 * retry 0. Banners move on at the load instead.
 */
#include "game/sdk/AnalyticsAdsWithCounters.h"

#include "engine/core/Services.h"
#include "game/sdk/IAnalytics.h"

namespace plumix_sdk {

using P = AbstractAnalyticsAdsWithCounters;

EventData P::CreateParameters(const IAdActionParams& p, bool includeImpressionData) {
  EventData data{{MediationParameter, p.MediationName()}};
  if (includeImpressionData) {
    for (const auto& [key, value] : p.GetImpressionParameters()) SetProperty(data, key, value);
  }
  return data;
}

// An empty name is how an ad kind switches an event off. The pointer refers to the caller's data,
// so it holds only for the length of the call.
void P::Send(const std::string& name, const EventData& properties) {
  if (analytics && !name.empty()) analytics->SendEvent(name, &properties);
}

void P::SendAdRequested(const IAdActionParams& p) {
  EventData d = CreateParameters(p, false);
  d.emplace_back(NumberParameter, Number);
  d.emplace_back(RetryParameter, Retry);
  Send(names_.Requested, d);
}

void P::SendAdLoaded(const IAdActionParams& p) {
  EventData d = CreateParameters(p, false);
  d.emplace_back(NumberParameter, Number);
  d.emplace_back(RetryParameter, Retry);
  d.emplace_back(AdNetworkParameter, p.AdNetworkName());
  Send(names_.Loaded, d);
}

void P::SendAdLoadFailed(const IAdActionParams& p) {
  EventData d = CreateParameters(p, false);
  d.emplace_back(NumberParameter, Number);
  d.emplace_back(RetryParameter, Retry);
  d.emplace_back(ErrorCodeParameter, p.ErrorCode());
  d.emplace_back(ErrorMessageParameter, p.ErrorMessage());
  Send(names_.LoadFailed, d);
  // Raised after sending, so the failure carries the same retry value as its own request.
  ++Retry;
}

void P::SendAdNeeded(const IAdActionParams& p) {
  auto now = engine::services().clock().Now();
  auto last = lastAdNeededLogByMediation.find(p.MediationName());
  // The limit is inclusive: with 60 seconds, a repeat after exactly 60 is dropped and one after 61
  // is sent. Only the latest placement is remembered for a mediation, so a different one is sent
  // at once and takes its place.
  if (last != lastAdNeededLogByMediation.end() && last->second.Placement == p.Placement() &&
      std::chrono::duration<double>(now - last->second.TimeStamp).count() <= AdNeededEventDelaySeconds) {
    // A dropped event leaves the stored time alone, so the delay runs from the last event that got
    // through and repeated calls cannot extend it.
    return;
  }
  EventData d = CreateParameters(p, false);
  d.emplace_back(NumberParameter, Number);
  // NotAvailable is the one result that gives 0; the default Unknown counts as cached.
  d.emplace_back(IsAdCachedParameter, p.ActionResultType() == AdActionResultType::NotAvailable ? 0 : 1);
  d.emplace_back(PlacementParameter, p.Placement());
  Send(names_.Needed, d);
  lastAdNeededLogByMediation[p.MediationName()] = AdNeededEventLog{now, p.Placement()};
}

namespace {
// Takes the data by value, so it can extend and return it without touching the caller's.
EventData WithPlacement(EventData d, int number, const IAdActionParams& p) {
  d.emplace_back(P::NumberParameter, number);
  d.emplace_back(P::PlacementParameter, p.Placement());
  return d;
}
}  // namespace

void P::SendAdTryShow(const IAdActionParams& p) { Send(names_.TryShow, WithPlacement(CreateParameters(p, false), Number, p)); }
void P::SendAdShow(const IAdActionParams& p) {
  Send(names_.ShowRequested, WithPlacement(CreateParameters(p, false), Number, p));
}

void P::SendAdShowFailed(const IAdActionParams& p) {
  EventData d = WithPlacement(CreateParameters(p, false), Number, p);
  d.emplace_back(ErrorCodeParameter, p.ErrorCode());
  d.emplace_back(ErrorMessageParameter, p.ErrorMessage());
  Send(names_.ShowFailed, d);
}

void P::SendAdFullyWatched(const IAdActionParams& p) {
  Send(names_.FullyWatched, WithPlacement(CreateParameters(p, false), Number, p));
}

void P::SendAdClosed(const IAdActionParams& p) {
  // Sent before the counters move, so the close still carries the number of the ad that was shown.
  Send(names_.Closed, WithPlacement(CreateParameters(p, false), Number, p));
  Retry = 0;
  ++Number;
}

void P::SendAdClicked(const IAdActionParams& p) {
  Send(names_.Clicked, WithPlacement(CreateParameters(p, false), Number, p));
}

void P::SendAdImpressionReceived(const IAdActionParams& p) {
  EventData d = CreateParameters(p, true);
  // Impression data may hold keys of its own choosing, so the number goes through SetProperty
  // instead of being appended, which could leave two "num" entries.
  SetProperty(d, NumberParameter, Number);
  Send(names_.Impression, d);
}

// The names are matched to the AdEventNames fields by position; swapping two of them still
// compiles but sends events under the wrong names. The last argument is the "needed" delay in
// seconds.
AbstractAnalyticsRewardedAdsWithCounters::AbstractAnalyticsRewardedAdsWithCounters(IAnalytics* analytics)
    : P(analytics,
        AdEventNames{"ad_reward_request", "ad_reward_response", "ad_reward_response_error", "ad_reward_needed",
                     "ad_reward_try_show", "ad_reward_show", "ad_reward_show_error", "ad_reward_full",
                     "ad_reward_close", "ad_reward_click", "ad_reward_ilrd"},
        60.0) {}

// The empty eighth name is FullyWatched, so that event is not sent for interstitials.
AbstractAnalyticsInterAdsWithCounters::AbstractAnalyticsInterAdsWithCounters(IAnalytics* analytics)
    : P(analytics,
        AdEventNames{"ad_inter_request", "ad_inter_response", "ad_inter_response_error", "ad_inter_needed",
                     "ad_inter_try_show", "ad_inter_show", "ad_inter_show_error", "", "ad_inter_close",
                     "ad_inter_click", "ad_inter_ilrd"},
        15.0) {}

// The six empty names run from Needed to Closed. Show and close still go out, through the
// overrides below that use VisibilityEventName.
AbstractAnalyticsBannerAdsWithCounters::AbstractAnalyticsBannerAdsWithCounters(IAnalytics* analytics)
    : P(analytics,
        AdEventNames{"ad_banner_request", "ad_banner_response", "ad_banner_response_error", "", "", "", "", "", "",
                     "ad_banner_click", "ad_banner_ilrd"},
        60.0) {}

void AbstractAnalyticsBannerAdsWithCounters::SendAdRequested(const IAdActionParams& p) {
  Send(names().Requested, CreateParameters(p, false));
}

void AbstractAnalyticsBannerAdsWithCounters::SendAdLoaded(const IAdActionParams& p) {
  // The base call must come first, so that the event carries the load that just ended: after two
  // failures it reports num 1 and retry 2, and the next load starts at num 2 and retry 0.
  P::SendAdLoaded(p);
  Retry = 0;
  ++Number;
}

void AbstractAnalyticsBannerAdsWithCounters::SendAdShow(const IAdActionParams& p) {
  EventData d = CreateParameters(p, false);
  d.emplace_back(VisibilityParameter, std::string("on"));
  d.emplace_back(PlacementParameter, p.Placement());
  Send(VisibilityEventName, d);
}

// Leaves the counters alone, because SendAdLoaded has already moved them on; the base version
// would advance the number twice for one banner.
void AbstractAnalyticsBannerAdsWithCounters::SendAdClosed(const IAdActionParams& p) {
  EventData d = CreateParameters(p, false);
  d.emplace_back(VisibilityParameter, std::string("off"));
  d.emplace_back(PlacementParameter, p.Placement());
  Send(VisibilityEventName, d);
}

// The event names here are fixed and not empty, so only the analytics pointer needs a check.
void AbstractAnalyticsAdMediations::SendMediationInit(const std::string& mediationName, const std::string& version) {
  EventData d{{MediationParameter, mediationName}, {VersionParameter, version}};
  if (analytics) analytics->SendEvent(InitEventName, &d);
}

void AbstractAnalyticsAdMediations::SendMediationInitSuccess(const std::string& mediationName) {
  EventData d{{MediationParameter, mediationName}};
  if (analytics) analytics->SendEvent(InitSuccessEventName, &d);
}

void AbstractAnalyticsAdMediations::SendMediationInitFail(const std::string& mediationName) {
  EventData d{{MediationParameter, mediationName}};
  if (analytics) analytics->SendEvent(InitFailEventName, &d);
}

}  // namespace plumix_sdk
