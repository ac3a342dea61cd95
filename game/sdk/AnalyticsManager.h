#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace plumix_sdk {

using EventValue = std::variant<int, float, double, bool, std::string>;
using EventData = std::map<std::string, EventValue>;

// One analytics service's view of level events. Services register one when they initialise.
class AbstractAnalyticsGame {
 public:
  virtual ~AbstractAnalyticsGame() = default;
  virtual void NotifyLevelStart(int level, const EventData* data) = 0;
  virtual void NotifyLevelCompleted(int level, bool completed, const EventData* data) = 0;
};

// Fans level notices out to every registered game analytics. With none registered a notice reaches
// nobody, and OnAnyEventSent still tells that it was handled.
class AnalyticsGameService {
 public:
  engine::Event<> OnAnyEventSent;

  // Adds a game analytics once; the service keeps it alive.
  void AddAnalyticsGame(std::shared_ptr<AbstractAnalyticsGame> game);
  std::size_t analyticsGameCount() const { return _analyticsGame.size(); }

  void NotifyLevelStart(int level, const EventData* data);
  void NotifyLevelCompleted(int level, bool completed, const EventData* data);

 private:
  std::vector<std::shared_ptr<AbstractAnalyticsGame>> _analyticsGame;
};

// The SDK's analytics side. No outside service is registered yet, so only the level fan-out exists.
class AnalyticsManager {
 public:
  plumix_sdk::AnalyticsGameService& analyticsGameService() { return gameService_; }

  void NotifyLevelStart(int level, const EventData* data) { gameService_.NotifyLevelStart(level, data); }
  void NotifyLevelCompleted(int level, bool completed, const EventData* data) {
    gameService_.NotifyLevelCompleted(level, completed, data);
  }

 private:
  plumix_sdk::AnalyticsGameService gameService_;
};

}  // namespace plumix_sdk
