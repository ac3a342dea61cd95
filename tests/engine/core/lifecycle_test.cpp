/*
 * Follows objects and components through their whole life: creation, start, frames, scene changes,
 * restart and shutdown. Components write each callback to one shared list, and the tests compare
 * that list with the exact order expected. Most changes asked for during a frame, such as
 * destroying, loading or restarting, take effect only at its end, so many tests look once before
 * and once after a call to Frames. The last test uses the same list to see when saved preferences
 * are committed.
 */
#include <string>
#include <vector>

#include "tests/common/WorldFixture.h"

namespace {

// One list for everything in this file that records, so that the order between different objects
// can be seen too.
std::vector<std::string> g_calls;

// Logs each callback as tag and step, for example "a.start". The tag tells apart several recorders
// in one test.
class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
  void OnCreate() override { g_calls.push_back(tag_ + ".create"); }
  void OnEnable() override { g_calls.push_back(tag_ + ".enable"); }
  void Start() override { g_calls.push_back(tag_ + ".start"); }
  void Update() override { g_calls.push_back(tag_ + ".update"); }
  void OnDisable() override { g_calls.push_back(tag_ + ".disable"); }
  void OnDestroy() override { g_calls.push_back(tag_ + ".destroy"); }

 private:
  std::string tag_;
};

class LifecycleTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    // The fixture goes first; clearing afterwards also drops whatever an earlier test left in the
    // list.
    WorldFixture::SetUp();
    g_calls.clear();
  }
};

TEST_F(LifecycleTest, SceneCreatesAndEnablesEverythingBeforeAnyStart) {
  world().RegisterScene(0, "Boot", [](engine::Scene& s) {
    auto* a = s.CreateObject("A");
    a->AddComponent<Recorder>("a");
    auto* b = a->AddChild("B");
    b->AddComponent<Recorder>("b");
    auto* hidden = s.CreateObject("Hidden");
    hidden->AddComponent<Recorder>("hidden");
    // The component is already attached when the object is switched off, yet it is not created:
    // callbacks wait until the whole scene has been built.
    hidden->SetActive(false);
  });
  world().LoadSceneNow(0);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.create", "a.enable", "b.create", "b.enable"}));
  g_calls.clear();
  Frames(1);
  // Every Start comes before the first Update, so an Update can rely on the other objects of its
  // scene having started.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update"}));

  // An inactive object is created only when it first becomes active.
  g_calls.clear();
  scene().Find("Hidden")->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"hidden.create", "hidden.enable"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesEverythingBelowIt) {
  auto* root = scene().CreateObject("Root");
  auto* child = root->AddChild("Child");
  child->AddComponent<Recorder>("child");
  Frames(1);
  g_calls.clear();
  root->SetActive(false);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.disable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  Frames(1);
  EXPECT_EQ(g_calls.size(), 1u) << "no updates while inactive";
  root->SetActive(true);
  // The component is enabled again but not created a second time.
  EXPECT_EQ(g_calls.back(), "child.enable");
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndHandlesReadAbsent) {
  auto* obj = scene().CreateObject("Doomed");
  auto* rec = obj->AddComponent<Recorder>("d");
  engine::Handle<engine::GameObject> handle(obj);
  engine::Handle<Recorder> compHandle(rec);
  Frames(1);
  g_calls.clear();
  world().Destroy(obj);
  EXPECT_TRUE(handle.present()) << "still present until the end of the frame";
  Frames(1);
  EXPECT_FALSE(handle.present());
  EXPECT_FALSE(compHandle.present());
  // An object marked for destruction still gets the update of that frame; then it is disabled and
  // finally destroyed.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"d.update", "d.disable", "d.destroy"}));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  auto* obj = scene().CreateObject("O");
  auto* rec = obj->AddComponent<Recorder>("r");
  rec->SetEnabled(false);
  Frames(2);
  // Adding the component creates and enables it at once, but Start waits for a frame. It was
  // disabled before one came, so neither Start nor Update ran in the two frames.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.create", "r.enable", "r.disable"}));
  rec->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(g_calls.back(), "r.update");
  // The delayed Start runs in the same frame as the first Update, directly before it.
  EXPECT_EQ(g_calls[g_calls.size() - 2], "r.start");
}

class Marker : public engine::Component {};

TEST_F(LifecycleTest, ScenesReplaceEachOtherButPersistentObjectsSurvive) {
  world().RegisterScene(0, "First", [](engine::Scene& s) {
    s.CreateObject("Keeper")->AddComponent<Recorder>("keeper");
    s.CreateObject("Local")->AddComponent<Recorder>("local");
  });
  world().RegisterScene(1, "Second", [](engine::Scene& s) { s.CreateObject("New")->AddComponent<Marker>(); });
  world().LoadSceneNow(0);
  engine::Handle<engine::GameObject> keeper(scene().Find("Keeper"));
  engine::Handle<engine::GameObject> local(scene().Find("Local"));
  // Only this object is marked, so the other one shows what happens without the mark.
  world().DontDestroyOnLoad(keeper.get());
  Frames(1);
  int loaded = 0;
  auto c = world().onSceneLoaded.Connect([&](engine::Scene& s) { loaded = s.buildIndex(); });
  world().LoadScene(1);
  EXPECT_EQ(scene().buildIndex(), 0) << "a load waits for the end of the frame";
  Frames(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(keeper.present());
  EXPECT_FALSE(local.present());
  EXPECT_NE(world().FindObjectOfType<Marker>(), nullptr);
  // The lookup through the world still finds the object although the scene that made it is gone.
  EXPECT_EQ(world().Find("Keeper"), keeper.get());
}

TEST_F(LifecycleTest, ARestartClearsTheGameButForKeptServicesAndRunsItsStepInBetween) {
  world().RegisterScene(0, "Boot", [](engine::Scene& s) { s.CreateObject("Local")->AddComponent<Recorder>("local"); });
  world().RegisterScene(1, "Map", [](engine::Scene&) {});
  world().LoadSceneNow(1);
  engine::GameObject* persistent = scene().CreateObject("Persistent");
  persistent->AddComponent<Recorder>("persistent");
  engine::GameObject* service = scene().CreateObject("Service");
  Frames(1);
  world().DontDestroyOnLoad(persistent);
  world().DontDestroyOnLoad(service);
  // Surviving scene loads is not enough to survive a restart: both objects have the first mark,
  // but only this one has the second.
  world().KeepAcrossRestart(service);
  engine::Handle<engine::GameObject> gone(persistent), kept(service);
  g_calls.clear();
  // The step looks at the handle when it runs, so the list shows whether the old game was already
  // gone by then.
  world().Restart(0, [&] {
    g_calls.push_back(gone.present() ? "between, game still there" : "between");
  });
  // Asked for after the restart and in the same frame, so the two compete for the frame's end.
  world().LoadScene(1);
  EXPECT_TRUE(g_calls.empty()) << "a restart waits for the end of the frame";
  Frames(1);
  // The old game gets its last update and is torn down, then the step runs, and only then is the
  // new scene built.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"persistent.update", "persistent.disable", "persistent.destroy", "between", "local.create",
                                               "local.enable"}));
  EXPECT_EQ(scene().buildIndex(), 0) << "the restart wins over a load asked for in the same frame";
  EXPECT_TRUE(kept.present());
}

TEST_F(LifecycleTest, BackgroundLoadHoldsActivationUntilAllowed) {
  world().RegisterScene(0, "A", [](engine::Scene&) {});
  world().RegisterScene(1, "B", [](engine::Scene& s) { s.CreateObject("InB"); });
  world().LoadSceneNow(0);
  auto op = world().LoadSceneAsync(1);
  op->allowSceneActivation = false;
  Frames(5);
  // Progress stops at 0.9 while activation is held back, so code that waits for 1.0 before
  // allowing it would wait forever.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(scene().buildIndex(), 0);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(scene().buildIndex(), 1);
}

TEST_F(LifecycleTest, StartHooksRunAroundTheFirstLoadBeforeAnyStart) {
  world().RegisterScene(0, "Boot", [](engine::Scene& s) { s.CreateObject("A")->AddComponent<Recorder>("a"); });
  world().AddBeforeFirstSceneLoad([] { g_calls.push_back("before"); });
  world().AddAfterFirstSceneLoad([] { g_calls.push_back("after"); });
  world().Boot(0);
  Frames(1);
  // The second hook runs when the scene's objects exist and are enabled but before the first
  // Start, so it can still prepare things for them.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"before", "a.create", "a.enable", "after", "a.start", "a.update"}));
}

// Keeps its own list instead of the shared one, so the notices of the active and the inactive
// object can be told apart.
class FocusRecorder : public engine::Component {
 public:
  std::vector<std::string> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(LifecycleTest, ApplicationNoticesReachActiveComponentsOnly) {
  auto* on = scene().CreateObject("On")->AddComponent<FocusRecorder>();
  auto* offObj = scene().CreateObject("Off");
  auto* off = offObj->AddComponent<FocusRecorder>();
  offObj->SetActive(false);
  world().ApplicationFocus(false);
  world().ApplicationPause(true);
  world().Quit();
  EXPECT_EQ(on->seen, (std::vector<std::string>{"blur", "pause", "quit"}));
  EXPECT_TRUE(off->seen.empty());
  EXPECT_TRUE(world().quitRequested());
}

TEST_F(LifecycleTest, ConstructionScopeDefersCreationUntilFieldsAreSet) {
  struct Configured : engine::Component {
    int value = 0;
    // -1 tells "not created at all" apart from 0, which would mean created before the value was
    // set.
    int seenOnCreate = -1;
    void OnCreate() override { seenOnCreate = value; }
  };
  Configured* c = nullptr;
  {
    // While this scope is open, new components are attached but not yet created; closing it runs
    // their OnCreate.
    engine::World::Construction scope(world());
    c = scene().CreateObject("C")->AddComponent<Configured>();
    c->value = 7;
  }
  // Without the scope OnCreate would run inside AddComponent and see 0.
  EXPECT_EQ(c->seenOnCreate, 7);
}

}  // namespace

namespace {

// Records writes and commits in the order they come.
class RecordingStore final : public engine::PrefStore {
 public:
  void Set(std::string_view key, engine::PrefValue value) override {
    g_calls.push_back("set " + std::string(key));
    memory_.Set(key, std::move(value));
  }
  // Reads and deletes are passed on without a record, so the list shows only writes and commits.
  std::optional<engine::PrefValue> Get(std::string_view key) const override { return memory_.Get(key); }
  void Delete(std::string_view key) override { memory_.Delete(key); }
  void DeleteAll() override { memory_.DeleteAll(); }
  std::vector<std::string> Keys() const override { return memory_.Keys(); }
  bool Commit() override {
    g_calls.push_back("commit");
    return true;
  }

 private:
  // Holds the values, so that reads find what was written before any commit.
  engine::MemoryPrefStore memory_;
};

// Writes a different key in each callback, so the list shows which one wrote. LateUpdate also
// copies the value Update wrote, which works only if uncommitted writes can be read.
class Writer : public engine::Component {
 public:
  void Update() override { engine::services().prefs().SetInt("update", 1); }
  void LateUpdate() override { engine::services().prefs().SetInt("late", engine::services().prefs().GetInt("update")); }
  void OnApplicationFocus(bool) override { engine::services().prefs().SetInt("focus", 1); }
  void OnDisable() override { engine::services().prefs().SetInt("disable", 1); }
};

}  // namespace

TEST_F(LifecycleTest, WhatAFrameWritesIsCommittedOnceAtItsEndAndBeforeTheGameMayEnd) {
  // The store has to be in place before the first frame, or that frame's writes would go
  // unrecorded.
  engine::services().SetPrefs(std::make_unique<RecordingStore>());
  scene().CreateObject("W")->AddComponent<Writer>();
  Frames(1);
  // Two writes in one frame share a single commit after the last of them.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"set update", "set late", "commit"}));
  EXPECT_EQ(engine::services().prefs().GetInt("late"), 1) << "reads in the frame see its writes";
  g_calls.clear();
  world().ApplicationFocus(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"set focus"})) << "regaining focus waits for the frame's end";
  g_calls.clear();
  world().ApplicationFocus(false);
  world().ApplicationPause(true);
  world().Quit();
  world().Shutdown();
  // Losing focus, pausing and quitting each commit at once, even when nothing new was written.
  // Shutdown first disables the components and then commits, so a write made in OnDisable is not
  // lost.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"set focus", "commit", "commit", "commit", "set disable", "commit"}));
}
