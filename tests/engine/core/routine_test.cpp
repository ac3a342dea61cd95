/*
 * Drives coroutine routines through a test world frame by frame and checks when they resume, nest
 * and stop. The routines append to a log or bump a counter passed by reference, so a test reads
 * their progress from its own locals. StartRoutine runs a body up to its first wait before it
 * returns, and the expected counts below include that first step.
 */
#include <string>
#include <vector>

#include "tests/common/WorldFixture.h"

namespace {

class Host : public engine::Component {};

class RoutineTest : public testing_support::WorldFixture {
 protected:
  // Creates the component on first use and returns the same one afterwards. Nothing clears host_,
  // so a test that destroys the object must not call this again.
  Host* host() {
    if (!host_) host_ = scene().CreateObject("Host")->AddComponent<Host>();
    return host_;
  }
  Host* host_ = nullptr;
};

engine::Routine Steps(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await engine::NextFrame{};
  log.push_back("frame");
  co_await engine::Seconds{1.0};
  log.push_back("second");
}

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenResumesOnLaterFrames) {
  std::vector<std::string> log;
  host()->StartRoutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  Frames(1, 0.1f);
  EXPECT_EQ(log.back(), "frame");
  // The one-second wait starts in the frame that logged "frame", so these nine frames bring it to
  // 0.9 s and the tenth completes it.
  Frames(9, 0.1f);
  EXPECT_EQ(log.size(), 2u) << "0.9 s is not a second";
  Frames(1, 0.1f);
  EXPECT_EQ(log.back(), "second");
}

engine::Routine WaitScaled(bool& done, double s) {
  co_await engine::Seconds{s};
  done = true;
}
engine::Routine WaitReal(bool& done, double s) {
  co_await engine::RealSeconds{s};
  done = true;
}

TEST_F(RoutineTest, ScaledWaitsFollowTimeScaleAndRealWaitsDoNot) {
  bool scaled = false, real = false;
  host()->StartRoutine(WaitScaled(scaled, 0.5));
  host()->StartRoutine(WaitReal(real, 0.5));
  world().time().timeScale = 0.0f;
  Run(2.0);
  EXPECT_FALSE(scaled) << "time scale 0 freezes scaled waits";
  EXPECT_TRUE(real);
  world().time().timeScale = 2.0f;
  // At time scale 2, 0.3 s of running gives 0.6 s of scaled time, enough for the 0.5 s wait that
  // gained nothing at scale 0.
  Run(0.3);
  EXPECT_TRUE(scaled);
}

engine::Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner");
  co_await engine::Seconds{0.5};
  log.push_back("inner-done");
}
engine::Routine Outer(std::vector<std::string>& log) {
  co_await Inner(log);
  log.push_back("outer-done");
  co_await engine::EndOfFrame{};
  log.push_back("end-of-frame");
}

TEST_F(RoutineTest, AwaitingARoutineRunsItToItsEndFirst) {
  std::vector<std::string> log;
  host()->StartRoutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
  // One wait ends here, and the rest follows in the same frame: Inner finishes, Outer goes on, and
  // its end-of-frame wait is met before Run returns.
  Run(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"inner", "inner-done", "outer-done", "end-of-frame"}));
}

engine::Routine Forever(int& ticks) {
  for (;;) {
    ++ticks;
    co_await engine::NextFrame{};
  }
}

// Counts the live frames of a nested routine through a local that goes with its frame.
struct Alive {
  int& count;
  explicit Alive(int& c) : count(c) { ++count; }
  ~Alive() { --count; }
};

engine::Routine NestedForever(int& alive) {
  Alive mark(alive);
  // Never true, so the frame, and mark with it, can only go when the routine is stopped from
  // outside.
  co_await engine::Until{[] { return false; }};
}

engine::Routine AwaitsNested(int& alive) { co_await NestedForever(alive); }

TEST_F(RoutineTest, StoppingARoutineThatWaitsOnANestedOneEndsBoth) {
  int alive = 0;
  auto id = host()->StartRoutine(AwaitsNested(alive));
  Frames(1);
  EXPECT_EQ(alive, 1);
  host()->StopRoutine(id);
  Frames(1);
  EXPECT_EQ(alive, 0) << "the nested routine's frame went with its parent";
}

TEST_F(RoutineTest, StoppedOneByOneOrAllAndWithTheirObject) {
  int a = 0, b = 0;
  auto idA = host()->StartRoutine(Forever(a));
  host()->StartRoutine(Forever(b));
  Frames(2);
  host()->StopRoutine(idA);
  Frames(2);
  // One tick at the start and one in each of two frames make 3; b runs two frames longer and
  // reaches 5.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
  EXPECT_FALSE(host()->IsRoutineRunning(idA));
  host()->gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(b, 5) << "deactivation stops routines";
  host()->gameObject().SetActive(true);
  int c = 0;
  host()->StartRoutine(Forever(c));
  world().Destroy(&host()->gameObject());
  Frames(3);
  EXPECT_EQ(c, 2) << "destroyed at the end of the first frame";
}

TEST_F(RoutineTest, UntilAndInvokeByName) {
  bool flag = false;
  bool after = false;
  // State comes in as parameters, which the coroutine frame keeps. Captures would live in the
  // lambda object, a temporary that is gone after this statement while the routine still waits.
  host()->StartRoutine([](bool& f, bool& out) -> engine::Routine {
    co_await engine::Until{[&f] { return f; }};
    out = true;
  }(flag, after));
  Frames(3);
  EXPECT_FALSE(after);
  flag = true;
  Frames(1);
  EXPECT_TRUE(after);

  int calls = 0;
  host()->Invoke("Ping", 1.0f, [&] { ++calls; });
  host()->Invoke("Pong", 1.0f, [&] { calls += 10; });
  EXPECT_TRUE(host()->IsInvoking("Ping"));
  host()->CancelInvoke("Pong");
  Run(1.1);
  // Pong was cancelled; had it fired too, the sum would be 11.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host()->IsInvoking("Ping"));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
  int ticks = 0;
  engine::RoutineId self;
  auto body = [](int& t, engine::RoutineId& me, Host* h) -> engine::Routine {
    for (;;) {
      ++t;
      // The first tick runs inside StartRoutine, before self has been assigned, so the stop waits
      // for the second tick, when me refers to a real id.
      if (t == 2) h->StopRoutine(me);
      co_await engine::NextFrame{};
    }
  };
  self = host()->StartRoutine(body(ticks, self, host()));
  Frames(5);
  EXPECT_EQ(ticks, 2);
}

}  // namespace
