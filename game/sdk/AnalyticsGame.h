/*
 * Describes how one analytics service sees level events, with a base class that holds the flow and
 * two final variants that override its choices. AnalyticsGameService calls the two Notify methods.
 * These ask the virtual getters whether, under what name and with what properties to send, and
 * pass the result to the attached IAnalytics. Both pointers should be set before the first notice.
 */
#pragma once
#include <climits>
#include <string>

#include "game/sdk/EventValue.h"

namespace plumix_sdk {

// Declared only, because AnalyticsGameService.h includes this header.
class AnalyticsGameService;
class IAnalytics;

// One analytics service's view of level events: which it sends, under what names, how often.
class AbstractAnalyticsGame {
 public:
  virtual ~AbstractAnalyticsGame() = default;

  // Not owned. AddAnalyticsGame fills it in when it is still null and keeps a value set earlier.
  // While it is null, no completion is held back as already notified.
  AnalyticsGameService* analyticsGameService = nullptr;
  // Not owned; while it is null, Send drops the event without a log.
  IAnalytics* analytics = nullptr;

  // True lets a completion through even when its level is not above the stored one; by default
  // this follows the legacy event system flag.
  virtual bool IgnoreLastNotifiedLevelCompleteValue() const;
  virtual bool IsSendFailedLevelEventsEnabled() const { return false; }
  virtual std::string LevelStartEventName() const { return {}; }
  virtual std::string LevelCompleteEventName() const { return {}; }
  virtual std::string LevelFailEventName() const { return {}; }
  // Sends only levels divisible by this number; 0 sends none.
  virtual int NotifyEveryNEvent() const { return 1; }
  virtual int MaxNotifyLevel() const { return INT_MAX; }

  virtual void NotifyLevelStart(int level, const EventData* data);
  virtual void NotifyLevelCompleted(int level, bool completed, const EventData* data);
  virtual std::string GetLevelStartEventName(int level) const;
  virtual std::string GetLevelCompleteEventName(int level, bool completed) const;

 protected:
  // The properties sent with a level event; by default the notice's data as given.
  virtual EventData LevelProperties(int level, const EventData* data) const;
  bool Sampled(int level) const;
  void Send(const std::string& name, const EventData& properties);
};

// Takes each level, replays and failures included, and puts the level number in the properties.
class AppMetricaAnalyticsGame final : public AbstractAnalyticsGame {
 public:
  bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
  bool IsSendFailedLevelEventsEnabled() const override { return true; }
  std::string LevelStartEventName() const override { return "game_start_level"; }
  std::string LevelCompleteEventName() const override { return "game_complete_level"; }
  std::string LevelFailEventName() const override { return "game_fail_level"; }

 protected:
  EventData LevelProperties(int level, const EventData* data) const override;
};

class AppsFlyerAnalyticsGame final : public AbstractAnalyticsGame {
 public:
  std::string LevelCompleteEventName() const override { return "af_level_achieved"; }
  int NotifyEveryNEvent() const override { return 5; }
  int MaxNotifyLevel() const override { return 20; }
  std::string GetLevelCompleteEventName(int level, bool completed) const override;

 protected:
  // The notice's data is dropped; the level travels in the completion event's name instead.
  EventData LevelProperties(int, const EventData*) const override { return {}; }
};

}  // namespace plumix_sdk
