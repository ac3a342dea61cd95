/*
 * Checks that a debug button's click raises the balance its flag selects. The counters are reached
 * through static instances, so the fixture creates both before a test makes its buttons. Clicks
 * are raised straight on the button's event, without a pointer.
 */
#include "game/flow/debug/DebugButton.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/economy/Counters.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::DebugButton;

class DebugButtonTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::World::Construction scope(world());
    engine::GameObject* counters = scene().CreateObject("Counters");
    counters->AddComponent<kestrune::Counter>();
    counters->AddComponent<kestrune::HardValueCounter>();
  }
  engine::ui::Button* Make(bool hard, int hardAmount, float softAmount) {
    engine::World::Construction scope(world());
    engine::GameObject* o = scene().CreateObject("Debug");
    auto* button = o->AddComponent<engine::ui::Button>();
    auto* debug = o->AddComponent<DebugButton>();
    debug->IsHardValue = hard;
    debug->hardValueAmount = hardAmount;
    debug->softValueAmount = softAmount;
    return button;
  }
};

TEST_F(DebugButtonTest, EachClickAddsItsCurrency) {
  // Both buttons carry both amounts, so reading the wrong field would show up in a balance.
  engine::ui::Button* soft = Make(false, 7, 20.0f);
  engine::ui::Button* hard = Make(true, 7, 20.0f);
  Frames(1);
  // Balances are read as a baseline after the first frame, which keeps the test independent of the
  // starting amounts.
  const float coins = kestrune::Counter::instance()->CoinsAmount();
  const int gems = kestrune::HardValueCounter::instance()->CoinsAmount();
  soft->onClick.Raise();
  soft->onClick.Raise();
  // Two clicks add 2000, so each is worth 1000 although softValueAmount is 20; the hard amount is
  // added as it stands.
  EXPECT_FLOAT_EQ(kestrune::Counter::instance()->CoinsAmount(), coins + 2000.0f);
  hard->onClick.Raise();
  EXPECT_EQ(kestrune::HardValueCounter::instance()->CoinsAmount(), gems + 7);
  EXPECT_FLOAT_EQ(kestrune::Counter::instance()->CoinsAmount(), coins + 2000.0f);
}

}  // namespace
