#include "game/sdk/AnalyticsGameService.h"

#include <algorithm>

#include "engine/core/Services.h"

namespace plumix_sdk {

void AnalyticsGameService::AddAnalyticsGame(std::shared_ptr<AbstractAnalyticsGame> game) {
  if (!game || std::find(_analyticsGame.begin(), _analyticsGame.end(), game) != _analyticsGame.end()) return;
  if (!game->analyticsGameService) game->analyticsGameService = this;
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
  // Only ever forward: replaying an earlier location must not make later milestones send again.
  if (completed && level > LastNotifiedLevelCompleteValue()) {
    _currentNotifiedLevelCompleteValue = level;
    engine::services().prefs().SetInt(CurrentNotifiedLevelCompletePrefsKey, level);
  }
  OnAnyEventSent.Raise();
}

int AnalyticsGameService::LastNotifiedLevelCompleteValue() {
  if (_currentNotifiedLevelCompleteValue < 0) {
    _currentNotifiedLevelCompleteValue =
        std::max(0, engine::services().prefs().GetInt(CurrentNotifiedLevelCompletePrefsKey, 0));
  }
  return _currentNotifiedLevelCompleteValue;
}

}  // namespace plumix_sdk
