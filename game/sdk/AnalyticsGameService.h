#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/sdk/AnalyticsGame.h"

namespace plumix_sdk {

// Fans level notices out to every registered game analytics and remembers the last completed level.
class AnalyticsGameService {
 public:
  static constexpr const char* CurrentNotifiedLevelCompletePrefsKey = "CurrentNotifiedLevelCompleteKey";

  engine::Event<> OnAnyEventSent;
  bool IsLegacyEventSystemEnabled = false;

  // Adds a game analytics once; the service keeps it alive.
  void AddAnalyticsGame(std::shared_ptr<AbstractAnalyticsGame> game);
  std::size_t analyticsGameCount() const { return _analyticsGame.size(); }

  void NotifyLevelStart(int level, const EventData* data);
  void NotifyLevelCompleted(int level, bool completed, const EventData* data);

  // The stored last completed level, read from the preference store on first use.
  int LastNotifiedLevelCompleteValue();

 private:
  std::vector<std::shared_ptr<AbstractAnalyticsGame>> _analyticsGame;
  int _currentNotifiedLevelCompleteValue = -1;
};

}  // namespace plumix_sdk
