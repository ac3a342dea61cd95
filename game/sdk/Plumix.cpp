#include "game/sdk/Plumix.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"

namespace plumix_sdk {
namespace {

struct FacadeState {
  engine::Handle<Plumix> instance;
  std::unique_ptr<AnalyticsManager> analytics;
  FacadeState() {
    engine::RegisterStaticReset([this] {
      instance.reset();
      analytics.reset();
    });
  }
};

FacadeState& State() {
  static FacadeState state;
  return state;
}

}  // namespace

Plumix* Plumix::Instance() { return State().instance.get(); }

AnalyticsManager& Plumix::GetAnalyticsManager() {
  auto& state = State();
  if (!state.analytics) state.analytics = std::make_unique<AnalyticsManager>();
  return *state.analytics;
}

void Plumix::NotifyLevelStart(int value, const EventData* data) { GetAnalyticsManager().NotifyLevelStart(value, data); }

void Plumix::NotifyLevelCompleted(int value, bool completed, const EventData* data) {
  GetAnalyticsManager().NotifyLevelCompleted(value, completed, data);
}

void Plumix::OnCreate() {
  State().instance = engine::Handle<Plumix>(this);
  world().DontDestroyOnLoad(&gameObject());
}

}  // namespace plumix_sdk
