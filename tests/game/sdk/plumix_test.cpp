/*
 * Checks that level notices sent through the static Plumix calls reach the registered analytics
 * services, and that the Plumix component outlives the scene that created it. The recorders append
 * one line per notice to a shared vector, so its contents show both who was notified and in what
 * order.
 */
#include "game/sdk/Plumix.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/common/WorldFixture.h"

namespace {

using plumix_sdk::AbstractAnalyticsGame;
using plumix_sdk::EventData;
using plumix_sdk::Plumix;

class Recording final : public AbstractAnalyticsGame {
 public:
  // The vector is held by reference, so it has to outlive every notice sent to this recorder.
  Recording(std::string name, std::vector<std::string>& out) : name_(std::move(name)), out_(out) {}
  void NotifyLevelStart(int level, const EventData* data) override {
    out_.push_back(name_ + " start " + std::to_string(level) + (data ? " with data" : ""));
  }
  void NotifyLevelCompleted(int level, bool completed, const EventData*) override {
    out_.push_back(name_ + " completed " + std::to_string(level) + (completed ? " yes" : " no"));
  }

 private:
  std::string name_;
  std::vector<std::string>& out_;
};

class PlumixTest : public testing_support::WorldFixture {};

TEST_F(PlumixTest, LevelNoticesReachEveryRegisteredServiceOnce) {
  std::vector<std::string> seen;
  int sent = 0;
  auto& service = Plumix::GetAnalyticsManager().analyticsGameService();
  engine::ScopedConnection counting = service.OnAnyEventSent.Connect([&] { ++sent; });
  Plumix::NotifyLevelStart(1);
  EXPECT_EQ(sent, 1) << "handled even with no service";

  auto a = std::make_shared<Recording>("A", seen);
  service.AddAnalyticsGame(a);
  // The second add of the same pointer must have no effect: the expected list below holds a single
  // "A" line per notice.
  service.AddAnalyticsGame(a);
  service.AddAnalyticsGame(std::make_shared<Recording>("B", seen));
  EventData data{{"source", std::string("test")}};
  Plumix::NotifyLevelStart(2, &data);
  Plumix::NotifyLevelCompleted(2, true);
  EXPECT_EQ(seen, (std::vector<std::string>{"A start 2 with data", "B start 2 with data", "A completed 2 yes",
                                            "B completed 2 yes"}));
  // The signal counts notices, not deliveries: one before any service existed, then one start and
  // one completion, although two services received each of the last two.
  EXPECT_EQ(sent, 3);
}

TEST_F(PlumixTest, TheFacadeSurvivesSceneLoads) {
  world().RegisterScene(0, "Boot", [](engine::Scene& s) { s.CreateObject("Plumix")->AddComponent<Plumix>(); });
  world().RegisterScene(1, "Next", [](engine::Scene&) {});
  world().LoadSceneNow(0);
  Plumix* facade = Plumix::Instance();
  ASSERT_NE(facade, nullptr);
  // Scene 1 creates no facade of its own, so an equal pointer afterwards can only be the component
  // made in scene 0.
  world().LoadSceneNow(1);
  Frames(1);
  EXPECT_EQ(Plumix::Instance(), facade);
}

}  // namespace
