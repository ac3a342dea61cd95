/*
 * Checks who holds the one slot per class behind Instance() when a second component of that class
 * appears, a scene changes or the game quits. A StaticInstance gives the slot to the newcomer, a
 * Singleton keeps the first and removes the newcomer's object, and a PersistentSingleton also
 * outlives scene loads. Objects go at the end of a frame, so the tests run Frames(1) before
 * expecting one to be gone, and watch it through a Handle rather than a raw pointer.
 */
#include "game/core/SingleInstance.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/core/SavableValue.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::hc_kestrune_core::PersistentSingleton;
using kestrune::hc_kestrune_core::SavableValue;
using kestrune::hc_kestrune_core::Singleton;
using kestrune::hc_kestrune_core::StaticInstance;

class Solo : public StaticInstance<Solo> {};

// Calling the base first cannot keep the rest of OnCreate from running, so a duplicate also counts
// one piece of work. Subclasses have to bear that in mind for whatever they do on creation.
class Only : public Singleton<Only> {
 public:
  int ownCreationWork = 0;

 protected:
  void OnCreate() override {
    Singleton::OnCreate();
    ++ownCreationWork;
  }
};

// `level` is optional because its SavableValue is built only in OnCreate, with its key and the
// default 1. `runtimeState` is not saved, so finding it unchanged after a reload proves that the
// object itself survived.
class Keeper : public PersistentSingleton<Keeper> {
 public:
  std::optional<SavableValue<int>> level;
  int runtimeState = 0;

 protected:
  void OnCreate() override {
    PersistentSingleton::OnCreate();
    level.emplace("keeperLevel", 1);
  }
};

class Companion : public engine::Component {};

class SingleInstanceTest : public testing_support::WorldFixture {
 protected:
  // Creation runs inside AddComponent, so the slot is already settled when this returns. The
  // Companion goes on first and stands for the other components on the object.
  template <class T>
  T* Spawn(const char* name) {
    engine::GameObject* o = scene().CreateObject(name);
    o->AddComponent<Companion>();
    return o->AddComponent<T>();
  }
};

TEST_F(SingleInstanceTest, AStaticInstanceTakesTheSlotEvenFromAnother) {
  Solo* first = Spawn<Solo>("First");
  EXPECT_EQ(Solo::Instance(), first);
  Solo* second = Spawn<Solo>("Second");
  EXPECT_EQ(Solo::Instance(), second);
  Frames(1);
  EXPECT_NE(scene().Find("First"), nullptr);
  EXPECT_NE(scene().Find("Second"), nullptr);
}

TEST_F(SingleInstanceTest, ASecondSingletonRemovesItsWholeObjectAtTheEndOfTheFrame) {
  Only* first = Spawn<Only>("First");
  Only* second = Spawn<Only>("Second");
  engine::Handle<engine::GameObject> duplicate(&second->gameObject());
  EXPECT_EQ(Only::Instance(), first);
  EXPECT_EQ(second->ownCreationWork, 1) << "the subclass's own creation work still runs";
  EXPECT_TRUE(duplicate.present()) << "destruction waits for the end of the frame";
  Frames(1);
  EXPECT_FALSE(duplicate.present());
  EXPECT_EQ(Only::Instance(), first);
  EXPECT_EQ(scene().Find("First")->GetComponent<Companion>() != nullptr, true);
}

// The old scene's singleton has to give up the slot before the new scene's is created; otherwise
// the one in B would count as a duplicate and be removed. LoadScene takes effect in the next
// frame, LoadSceneNow at once.
TEST_F(SingleInstanceTest, ASingletonDestroyedWithItsSceneLeavesTheSlotToTheNextScene) {
  world().RegisterScene(0, "A", [](engine::Scene& s) { s.CreateObject("InA")->AddComponent<Only>(); });
  world().RegisterScene(1, "B", [](engine::Scene& s) { s.CreateObject("InB")->AddComponent<Only>(); });
  world().LoadSceneNow(0);
  Only* inA = Only::Instance();
  ASSERT_NE(inA, nullptr);
  world().LoadScene(1);
  Frames(1);
  ASSERT_NE(Only::Instance(), nullptr);
  EXPECT_EQ(Only::Instance()->gameObject().name(), "InB");
  EXPECT_NE(world().Find("InB"), nullptr);
}

TEST_F(SingleInstanceTest, APersistentSingletonSurvivesReloadsAndItsDuplicatesGo) {
  world().RegisterScene(0, "Level", [](engine::Scene& s) { s.CreateObject("Keeper")->AddComponent<Keeper>(); });
  world().LoadSceneNow(0);
  Keeper* keeper = Keeper::Instance();
  ASSERT_NE(keeper, nullptr);
  engine::Handle<Keeper> survivor(keeper);
  keeper->runtimeState = 7;
  keeper->level->SetValue(5);

  // Each load builds another Keeper object. The first frame carries out the load, with the
  // survivor still in the slot; going round twice shows that removing one duplicate does not upset
  // the next load.
  for (int reload = 0; reload < 2; ++reload) {
    world().LoadScene(0);
    Frames(1);
    ASSERT_TRUE(survivor.present());
    EXPECT_EQ(Keeper::Instance(), survivor.get());
    // The duplicate that came with the scene goes at the end of its first frame.
    Frames(1);
  }
  EXPECT_EQ(survivor->runtimeState, 7);
  EXPECT_EQ(survivor->level->Value(), 5);
  EXPECT_EQ(engine::services().prefs().GetString("keeperLevel"), "5");
  int keepers = 0;
  // Both scenes are counted, so a leftover duplicate is found whichever of them it sits in.
  for (engine::Scene* s : {&world().activeScene(), &world().persistentScene()}) {
    keepers += static_cast<int>(s->FindObjectsOfType<Keeper>().size());
  }
  EXPECT_EQ(keepers, 1);
}

// Quitting empties the slots at once, while the objects themselves last until the next frame has
// run.
TEST_F(SingleInstanceTest, QuittingEmptiesTheSlotAndRemovesTheObject) {
  Only* only = Spawn<Only>("Only");
  Keeper* keeper = Spawn<Keeper>("Keeper");
  engine::Handle<engine::GameObject> onlyObject(&only->gameObject());
  engine::Handle<engine::GameObject> keeperObject(&keeper->gameObject());
  Frames(1);
  world().Quit();
  EXPECT_EQ(Only::Instance(), nullptr);
  EXPECT_EQ(Keeper::Instance(), nullptr);
  Frames(1);
  EXPECT_FALSE(onlyObject.present());
  EXPECT_FALSE(keeperObject.present());
}

TEST_F(SingleInstanceTest, ResettingStaticsEmptiesEverySlot) {
  Spawn<Solo>("Solo");
  Spawn<Only>("Only");
  engine::ResetStatics();
  EXPECT_EQ(Solo::Instance(), nullptr);
  EXPECT_EQ(Only::Instance(), nullptr);
}

}  // namespace
