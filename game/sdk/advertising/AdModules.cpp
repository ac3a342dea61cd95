/*
 * Turns the ad callbacks of a mediation service into game events raised through the main-thread
 * dispatcher. The Invoke_ methods queue the work, and the Handle methods then keep the show state
 * and raise the opened, closed and watched events. The rewarded module holds back a close for a
 * short while, as the watched report may arrive after it, and the banner module pairs each open
 * with a close and holds impression data for a fresh response. Queued work and waiting routines
 * refer to the module itself, so it has to outlive them.
 */
#include "game/sdk/advertising/AdModules.h"

#include <algorithm>
#include <cctype>

#include "engine/core/World.h"
#include "game/sdk/MainThreadDispatcher.h"
#include "game/sdk/Plumix.h"

namespace plumix_sdk::module::advertising {
namespace {

double RealNow() {
  engine::World* world = engine::World::current();
  return world ? world->time().unscaledTime : 0.0;
}

// An empty text counts as blank too, because all_of is true for an empty range.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

AbstractAdActionParams EventAdsImplementor::CreateAdActionParameters(AdActionResultType resultType,
                                                                     const std::string& placement) const {
  AbstractAdActionParams params;
  params.SetMediationName(advertisingService ? advertisingService->ServiceName() : std::string());
  params.SetAdType(AdType());
  params.SetActionResultType(resultType);
  // A blank placement is left unset, which lets the banner's HandleShow put its cached one in.
  if (!Blank(placement)) params.SetPlacement(placement);
  return params;
}

void EventAdsImplementor::Raise(AdNotice& notice, AbstractAdActionParams params) {
  // The notice is captured by reference and the parameters by copy, since the caller's parameters
  // may be gone when the work runs.
  MainThreadDispatcher::RunOnMainThread([&notice, params]() mutable { notice.Raise(params); });
}

void EventAdsImplementor::Invoke_OnImpressionDataReceive(AbstractAdActionParams p) {
  Raise(OnImpressionDataReceive, std::move(p));
}
void EventAdsImplementor::Invoke_OnAdRequested(AbstractAdActionParams p) { Raise(OnAdRequested, std::move(p)); }
void EventAdsImplementor::Invoke_OnAdRespond(AbstractAdActionParams p) { Raise(OnAdRespond, std::move(p)); }
void EventAdsImplementor::Invoke_OnAdTryShow(AbstractAdActionParams p) { Raise(OnAdTryShow, std::move(p)); }
void EventAdsImplementor::Invoke_OnAdClick(AbstractAdActionParams p) { Raise(OnAdClick, std::move(p)); }
void EventAdsImplementor::Invoke_OnAdNeeded(AbstractAdActionParams p) { Raise(OnAdNeeded, std::move(p)); }

void EventAdsImplementor::Invoke_OnAdShow(AbstractAdActionParams p) {
  MainThreadDispatcher::RunOnMainThread([this, p] { HandleShow(p); });
}
void EventAdsImplementor::Invoke_OnAdHide(AbstractAdActionParams p) {
  MainThreadDispatcher::RunOnMainThread([this, p] { HandleHide(p); });
}
void EventAdsImplementor::Invoke_OnAdFullyWatch(AbstractAdActionParams p) {
  MainThreadDispatcher::RunOnMainThread([this, p] { HandleFullyWatch(p); });
}

void EventAdsImplementor::HandleShow(AbstractAdActionParams params) {
  // Clears what an earlier video left behind, so each show has to earn its own reward.
  isFullyWatched = false;
  OnAdOpened.Raise(params);
}

void EventAdsImplementor::HandleHide(AbstractAdActionParams params) {
  // Only a rewarded video can be skipped; other ad types close with Success however long they were
  // watched.
  bool success = isFullyWatched || AdType() != plumix_sdk::AdType::RewardedVideo;
  params.SetActionResultType(success ? AdActionResultType::Success : AdActionResultType::Skip);
  OnAdClosed.Raise(params);
  // Cleared after the event, so handlers of OnAdClosed can still see whether the ad was watched.
  isFullyWatched = false;
}

void EventAdsImplementor::HandleFullyWatch(AbstractAdActionParams params) {
  isFullyWatched = true;
  OnAdFullyWatch.Raise(params);
}

void InterstitialModuleImplementor::Invoke_OnAdNeeded(AbstractAdActionParams params) {
  // Availability is taken at the time of the call, not when the queued notice is raised.
  if (!IsInterstitialAvailable()) params.SetActionResultType(AdActionResultType::NotAvailable);
  EventAdsImplementor::Invoke_OnAdNeeded(std::move(params));
}

void RewardedVideoModuleImplementor::Invoke_OnAdNeeded(AbstractAdActionParams params) {
  if (!IsVideoAvailable()) params.SetActionResultType(AdActionResultType::NotAvailable);
  EventAdsImplementor::Invoke_OnAdNeeded(std::move(params));
}

void RewardedVideoModuleImplementor::HandleHide(AbstractAdActionParams params) {
  closedWithoutWatch_ = false;
  Plumix* host = Plumix::Instance();
  // Nothing is left to wait for once the video was watched, and without a host no routine can run,
  // so both close at once.
  if (isFullyWatched || !host) {
    Close(std::move(params));
    return;
  }
  // Set before the routine starts, because Close clears it and could run within StartRoutine.
  waitingForClose_ = true;
  host->StartRoutine(CloseAfterGrace(std::move(params)));
}

// The parameters are taken by value, so the coroutine keeps its own copy while suspended.
engine::Routine RewardedVideoModuleImplementor::CloseAfterGrace(AbstractAdActionParams params) {
  const double deadline = RealNow() + FullyWatchEventDelay;
  // Ends at the watched report or the deadline, whichever comes first. The 1e-9 absorbs rounding,
  // so a frame that lands a hair before the deadline does not wait for another.
  co_await engine::Until{[this, deadline] { return isFullyWatched || RealNow() >= deadline - 1e-9; }};
  Close(std::move(params));
}

void RewardedVideoModuleImplementor::Close(AbstractAdActionParams params) {
  waitingForClose_ = false;
  // Has to be noted before the base handler runs, which resets isFullyWatched.
  closedWithoutWatch_ = !isFullyWatched;
  EventAdsImplementor::HandleHide(std::move(params));
}

void RewardedVideoModuleImplementor::HandleFullyWatch(AbstractAdActionParams params) {
  if (closedWithoutWatch_ && !waitingForClose_) {
    // Watched to the end, only told late: the reward stands, and the next video starts unwatched.
    closedWithoutWatch_ = false;
    OnAdFullyWatch.Raise(params);
    return;
  }
  // During play this marks the video as watched; during the wait it also ends CloseAfterGrace,
  // which then closes with Success.
  EventAdsImplementor::HandleFullyWatch(std::move(params));
}

void BannerModuleImplementor::HandleShow(AbstractAdActionParams params) {
  // Ignores a show before the first successful response and a repeated one, so opened events do
  // not double.
  if (!isBannerReadyToShow || _isBannerShown) return;
  _isBannerShown = true;
  if (params.Placement().empty()) params.SetPlacement(cachedPlacement);
  OnAdOpened.Raise(params);
}

void BannerModuleImplementor::HandleHide(AbstractAdActionParams params) {
  if (!_isBannerShown) return;
  // Readiness is left as it is, so a hidden banner can be shown again without a new response.
  _isBannerShown = false;
  OnAdClosed.Raise(params);
}

void BannerModuleImplementor::Invoke_OnAdRespond(AbstractAdActionParams params) {
  MainThreadDispatcher::RunOnMainThread([this, params]() mutable {
    OnAdRespond.Raise(params);
    // Failed responses have been raised by now but do not touch the readiness or the response
    // count.
    if (params.ActionResultType() != AdActionResultType::Success) return;
    _lastSuccessfulResponseTime = RealNow();
    ++responses_;
    isBannerReadyToShow = true;
    // Needs the ready flag set above. For a banner already on screen HandleShow does nothing, so a
    // refresh raises no second opened event.
    if (_isBannerShowInvoked) HandleShow(CreateAdActionParameters(AdActionResultType::Success, cachedPlacement));
  });
}

void BannerModuleImplementor::Invoke_OnImpressionDataReceive(AbstractAdActionParams params) {
  MainThreadDispatcher::RunOnMainThread([this, params]() mutable {
    Plumix* host = Plumix::Instance();
    // A recent response means the data belongs to it and can go out at once; older data waits for
    // the next response, unless there is no host to wait on.
    if (RealNow() - _lastSuccessfulResponseTime <= ImpressionMaxWaitingThreshold || !host) {
      OnImpressionDataReceive.Raise(params);
      return;
    }
    host->StartRoutine(RaiseImpressionWhenFresh(params));
  });
}

engine::Routine BannerModuleImplementor::RaiseImpressionWhenFresh(AbstractAdActionParams params) {
  const double deadline = RealNow() + ImpressionMaxWaitingThreshold;
  // Compares a count, not a time, so a response within the same frame time is noticed. After the
  // deadline the data is raised all the same, not dropped.
  const long seen = responses_;
  co_await engine::Until{[this, deadline, seen] { return responses_ != seen || RealNow() >= deadline - 1e-9; }};
  OnImpressionDataReceive.Raise(params);
}

}  // namespace plumix_sdk::module::advertising
