/*
 * Checks how components are found by type and how their per-frame steps are called. The small
 * classes below cover the ways a component can relate to a type or define a step: directly, by
 * inheritance, through a second base, overloaded or private. Steps write their names to one shared
 * list, so the order of calls can be compared as a whole.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/common/WorldFixture.h"

namespace {

using engine::Component;
using engine::GameObject;

// Shared by the step classes and not emptied between tests, so a test clears it just before the
// frame it wants to see.
std::vector<std::string> g_steps;

// A side interface, as pointer handlers are.
class Side {
 public:
  virtual ~Side() = default;
};

class Base : public Component {};
class Derived : public Base {};
// Side is the second base, so its part of the object need not start at the component's own
// address; a query for Side has to convert the pointer, not just relabel it.
class Other : public Component, public Side {};
class Unrelated : public Component {};

using ComponentQuery = testing_support::WorldFixture;

// Every query answers what a dynamic_cast would, whichever class is asked about first.
TEST_F(ComponentQuery, FindsExactClassesBaseClassesAndSideInterfaces) {
  GameObject* a = scene().CreateObject("A");
  Derived* derived = a->AddComponent<Derived>();
  Other* other = a->AddComponent<Other>();
  GameObject* b = scene().CreateObject("B");
  Base* base = b->AddComponent<Base>();

  EXPECT_EQ(a->GetComponent<Side>(), static_cast<Side*>(other)) << "a side interface of the second component";
  EXPECT_EQ(a->GetComponent<Base>(), derived) << "a derived class is one of its bases";
  EXPECT_EQ(a->GetComponent<Derived>(), derived);
  EXPECT_EQ(a->GetComponent<Other>(), other);
  EXPECT_EQ(a->GetComponent<Unrelated>(), nullptr);
  EXPECT_EQ(b->GetComponent<Derived>(), nullptr) << "a base is not one of its derived classes";
  EXPECT_EQ(b->GetComponent<Side>(), nullptr);
  EXPECT_EQ(b->GetComponent<Base>(), base);
  // Asking for the common base returns both components, in the order they were added.
  EXPECT_EQ(a->GetComponents<Component>(), (std::vector<Component*>{derived, other}));
  EXPECT_EQ(a->GetComponent<const Base>(), derived) << "asked as const";

  // Removal waits for the end of the frame, hence the frame before the next query.
  world().Destroy(derived);
  Frames(1);
  EXPECT_EQ(a->GetComponent<Base>(), nullptr) << "a destroyed component is gone";
}

class Both : public Component {
 public:
  void Update() override { g_steps.push_back("both.update"); }
  void LateUpdate() override { g_steps.push_back("both.late"); }
};
class LateOnly : public Component {
 public:
  void LateUpdate() override { g_steps.push_back("late.late"); }
};
// Defines no step itself, so both have to be noticed through its base class.
class Inherits : public Both {};
class Overloaded : public Component {
 public:
  // Here the name Update stands for two functions; finding out whether the step exists must not
  // trip over the second one.
  void Update() override { Update(1.0f); }
  void Update(float) { g_steps.push_back("overloaded.update"); }
};
class Hidden : public Component {
 private:
  // Private in this class but still an override, so a call through the base class reaches it.
  void Update() override { g_steps.push_back("hidden.update"); }
};
class Still : public Component {};

// Only classes with steps of their own are visited each frame, but every step that exists runs, in
// the order the components were enabled.
TEST_F(ComponentQuery, EveryFrameStepThatExistsRunsInEnableOrder) {
  GameObject* o = scene().CreateObject("O");
  o->AddComponent<Still>();
  o->AddComponent<LateOnly>();
  o->AddComponent<Inherits>();
  o->AddComponent<Overloaded>();
  o->AddComponent<Hidden>();
  Frames(1);
  // The first frame's steps are thrown away, so the list below holds exactly one settled frame.
  g_steps.clear();
  Frames(1);
  // All updates run before any late update. LateOnly was added before Inherits, so its late step
  // comes first.
  EXPECT_EQ(g_steps, (std::vector<std::string>{"both.update", "overloaded.update", "hidden.update", "late.late",
                                               "both.late"}));

  // A component disabled and enabled again goes to the end of the order.
  g_steps.clear();
  o->GetComponent<LateOnly>()->SetEnabled(false);
  // Enabling again puts LateOnly behind Inherits, so the two late steps swap while the updates
  // keep their order.
  o->GetComponent<LateOnly>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(g_steps, (std::vector<std::string>{"both.update", "overloaded.update", "hidden.update", "both.late",
                                               "late.late"}));
}

}  // namespace
