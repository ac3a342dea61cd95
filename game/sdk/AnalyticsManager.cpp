#include "game/sdk/AnalyticsManager.h"

#include <algorithm>

namespace plumix_sdk {

void AnalyticsGameService::AddAnalyticsGame(std::shared_ptr<AbstractAnalyticsGame> game) {
  if (!game || std::find(_analyticsGame.begin(), _analyticsGame.end(), game) != _analyticsGame.end()) return;
  _analyticsGame.push_back(std::move(game));
}

void AnalyticsGameService::NotifyLevelStart(int level, const EventData* data) {
  // A copy: a game analytics may register another while it handles the notice.
  auto games = _analyticsGame;
  for (auto& game : games) game->NotifyLevelStart(level, data);
  OnAnyEventSent.Raise();
}

void AnalyticsGameService::NotifyLevelCompleted(int level, bool completed, const EventData* data) {
  auto games = _analyticsGame;
  for (auto& game : games) game->NotifyLevelCompleted(level, completed, data);
  OnAnyEventSent.Raise();
}

}  // namespace plumix_sdk
