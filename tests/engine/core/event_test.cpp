/*
 * Checks the event class: the order handlers run in, what happens when handlers are added or
 * removed during a raise, and how connections end. Connect returns a connection that can remove
 * exactly that one entry.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Event.h"

namespace {

TEST(EventTest, HandlersRunInOrderAndDuplicatesRunTwice) {
  engine::Event<int> ev;
  std::vector<std::string> seen;
  auto h = [&](int v) { seen.push_back("h" + std::to_string(v)); };
  auto c1 = ev.Connect(h);
  auto c2 = ev.Connect([&](int v) { seen.push_back("g" + std::to_string(v)); });
  auto c3 = ev.Connect(h);
  ev.Raise(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"h1", "g1", "h1"}));
  c1.Disconnect();  // one occurrence only
  seen.clear();
  ev.Raise(2);
  // The second entry of the same handler stays, in its place after the other one.
  EXPECT_EQ(seen, (std::vector<std::string>{"g2", "h2"}));
}

TEST(EventTest, ChangesDuringARaiseApplyFromTheNextRaise) {
  engine::Event<> ev;
  int added = 0, removedCalls = 0;
  engine::Connection later;
  engine::Connection first = ev.Connect([&] {
    // The returned connection is dropped at once, yet the handler stays connected; only the scoped
    // kinds disconnect when they are destroyed.
    ev.Connect([&] { ++added; });
    later.Disconnect();
  });
  later = ev.Connect([&] { ++removedCalls; });
  ev.Raise();
  EXPECT_EQ(added, 0) << "a handler added during the raise waits for the next one";
  EXPECT_EQ(removedCalls, 1) << "a handler removed during the raise still gets this one";
  ev.Raise();
  // The second raise adds another handler, which again has to wait, so the count is 1 and not 2.
  EXPECT_EQ(added, 1);
  EXPECT_EQ(removedCalls, 1);
}

TEST(EventTest, ScopedConnectionsDisconnectAndStaticEventsReset) {
  static engine::StaticEvent<> s_ev;
  int calls = 0;
  {
    engine::ScopedConnection scoped = s_ev.Connect([&] { ++calls; });
    engine::Connections group;
    group += s_ev.Connect([&] { ++calls; });
    s_ev.Raise();
  }
  s_ev.Raise();
  // Both calls come from the raise inside the block; leaving it disconnected the scoped connection
  // and the group.
  EXPECT_EQ(calls, 2);
  auto kept = s_ev.Connect([&] { ++calls; });
  // Empties static events even while a connection to them is still held.
  engine::ResetStatics();
  s_ev.Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(s_ev.HandlerCount(), 0u);
}

}  // namespace
