/*
 * Turns level notices into named events for one analytics service. A notice first passes the
 * sampling check, and a completion also passes the failed-level and already-notified checks. Send
 * then hands the name and properties to the attached IAnalytics. Subclasses steer the result
 * through the virtual names, limits and properties, so the order of the checks stays in one place.
 */
#include "game/sdk/AnalyticsGame.h"

#include <algorithm>
#include <cctype>

#include "game/sdk/AnalyticsGameService.h"
#include "game/sdk/IAnalytics.h"
#include "game/sdk/SdkLog.h"

namespace plumix_sdk {

bool AbstractAnalyticsGame::IgnoreLastNotifiedLevelCompleteValue() const {
  return analyticsGameService && analyticsGameService->IsLegacyEventSystemEnabled;
}

// The zero test comes before the modulo, so an interval of 0 turns level events off instead of
// dividing by zero. With an interval of 5 and a maximum of 20, levels 5, 10, 15 and 20 pass, 7 and
// 25 do not, and level 0 passes as well.
bool AbstractAnalyticsGame::Sampled(int level) const {
  int every = NotifyEveryNEvent();
  return level <= MaxNotifyLevel() && every != 0 && level % every == 0;
}

EventData AbstractAnalyticsGame::LevelProperties(int, const EventData* data) const {
  return data ? *data : EventData{};
}

void AbstractAnalyticsGame::Send(const std::string& name, const EventData& properties) {
  if (analytics) analytics->SendEvent(name, &properties);
}

void AbstractAnalyticsGame::NotifyLevelStart(int level, const EventData* data) {
  if (!Sampled(level)) return;
  Send(GetLevelStartEventName(level), LevelProperties(level, data));
}

void AbstractAnalyticsGame::NotifyLevelCompleted(int level, bool completed, const EventData* data) {
  if (!Sampled(level)) return;
  if (!completed && !IsSendFailedLevelEventsEnabled()) return;
  // AnalyticsGameService stores the new level only after all games were told, so this compares
  // with the earlier completions. With 10 stored, a replay of 5 or 10 stops here and 15 goes on.
  if (!IgnoreLastNotifiedLevelCompleteValue() && analyticsGameService &&
      level <= analyticsGameService->LastNotifiedLevelCompleteValue()) {
    return;
  }
  Send(GetLevelCompleteEventName(level, completed), LevelProperties(level, data));
}

std::string AbstractAnalyticsGame::GetLevelStartEventName(int) const { return LevelStartEventName(); }

std::string AbstractAnalyticsGame::GetLevelCompleteEventName(int, bool completed) const {
  if (completed) return LevelCompleteEventName();
  return IsSendFailedLevelEventsEnabled() ? LevelFailEventName() : LevelCompleteEventName();
}

EventData AppMetricaAnalyticsGame::LevelProperties(int level, const EventData* data) const {
  EventData properties{{"level_number", level}};
  if (!data) return properties;
  for (const auto& [key, value] : *data) {
    // The level put in first wins over a "level_number" in the notice's data, and of two equal
    // keys in that data the first is kept.
    if (ContainsKey(properties, key)) {
      SdkLogError("AppMetricaAnalyticsGame already contain key " + key);
      continue;
    }
    properties.emplace_back(key, value);
  }
  return properties;
}

// The level becomes part of the name, so level 10 is sent as "af_level_achieved10".
std::string AppsFlyerAnalyticsGame::GetLevelCompleteEventName(int level, bool completed) const {
  return AbstractAnalyticsGame::GetLevelCompleteEventName(level, completed) + std::to_string(level);
}

}  // namespace plumix_sdk
