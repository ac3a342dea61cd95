#pragma once
#include "engine/core/Component.h"
#include "game/sdk/AnalyticsManager.h"

namespace plumix_sdk {

// The publisher SDK's facade. The game talks to it through the static level notices; the component
// itself lives in the first scene and survives every scene load.
class Plumix : public engine::Component {
 public:
  static Plumix* Instance();
  // Created on first use; ResetStatics drops it.
  static AnalyticsManager& GetAnalyticsManager();

  // Forwarded at once to the analytics manager; `data` may be null.
  static void NotifyLevelStart(int value, const EventData* data = nullptr);
  static void NotifyLevelCompleted(int value, bool completed, const EventData* data = nullptr);

  void OnCreate() override;
};

}  // namespace plumix_sdk
