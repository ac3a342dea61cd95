#pragma once
#include <string>

#include "game/sdk/EventValue.h"
#include "game/sdk/ServicesInitializer.h"

namespace plumix_sdk {

// Where an analytics event goes; `properties` may be null.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void SendEvent(const std::string& eventName, const EventData* properties) = 0;
};

// An outside analytics service: started by the analytics manager, then sent events.
class IAnalyticsService : public IAnalytics, public IInitializable {};

}  // namespace plumix_sdk
