/*
 * Checks the labels that the spawner puts on screen: their text, icon, place, sound, spacing in
 * time and removal. The economy scene is entered first, then Spawn builds a label at the pointer
 * or the centre, and the label's state decides what it shows. The tests find labels by searching
 * the scene, so a dropped request or a removed label shows up in the count.
 */
#include "game/economy/FlyingValue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "tests/game/economy/EconomyFixture.h"

namespace economy_test {
namespace {

using kestrune::FlyingValue;
using kestrune::ValueParticleSpawner;
using State = kestrune::upgrade_object::State;

class FlyingValueTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    Enter();
    // Connected after the scene is entered, so sounds asked for on entry stay out of played_.
    sounds_ = AudioManager::OnSoundRequested.Connect([this](Sounds s) { played_.push_back(s); });
  }
  std::vector<FlyingValue*> Labels() { return scene().FindObjectsOfType<FlyingValue>(); }
  ValueParticleSpawner& spawner() { return *ValueParticleSpawner::instance(); }
  // The pointer at a canvas point, without pressing.
  void PointAt(engine::Vec2 canvas) {
    // Input runs from 0 to 1 with y counted down from the top, while the canvas is 1080 by 1920
    // with y counted up: (840, 1200) becomes about (0.778, 0.375).
    engine::input().PushMove(canvas.x / 1080.0f, 1.0f - canvas.y / 1920.0f);
    Steps(1);
  }

  std::vector<Sounds> played_;
  engine::ScopedConnection sounds_;
};

struct LabelCase {
  std::string name;
  bool isHard;
  State state;
  float amount;
  std::string amountText;  // "" : the template's own (empty) text
  std::string message;
  int icon;  // 0 hard, 1 soft, 2 subscribers, -1 none
  bool centred;
  std::vector<Sounds> sounds;
};

class FlyingValueLabels : public FlyingValueTest, public testing::WithParamInterface<LabelCase> {};

TEST_P(FlyingValueLabels, ShowWhatTheirStateSays) {
  const LabelCase& c = GetParam();
  PointAt({840, 1200});
  spawner().Spawn(c.isHard, c.state, c.amount);
  ASSERT_EQ(Labels().size(), 1u);
  FlyingValue& label = *Labels()[0];
  EXPECT_EQ(label.amountText->text, c.amountText);
  EXPECT_EQ(label.text->text, c.message);
  // The order matches the numbers in LabelCase::icon. With -1 no index is equal, so all three
  // icons must be hidden.
  const engine::Handle<engine::GameObject>* icons[] = {&label.hardValueIcon, &label.softValueIcon, &label.subscribersIcon};
  for (int i = 0; i < 3; ++i) EXPECT_EQ((*icons[i])->activeSelf(), i == c.icon) << "icon " << i;
  // Canvas centre is (540, 960): the touch point is 300 to the right and 240 up from it.
  engine::Vec2 at = label.rect().anchoredPosition;
  // Centring applies to x alone; the label keeps the height of the pointer.
  EXPECT_FLOAT_EQ(at.x, c.centred ? 0.0f : 300.0f);
  EXPECT_FLOAT_EQ(at.y, 240.0f);
  EXPECT_EQ(played_, c.sounds);
}

// Gains follow the pointer and play the money sound, refusals are centred and leave the amount
// empty, and the subscribers label is centred and silent. The soft gain of 1500 is shortened to
// 1.5K.
INSTANTIATE_TEST_SUITE_P(
    States, FlyingValueLabels,
    testing::Values(
        LabelCase{"SoftGain", false, State::None, 1500.0f, "1.5K", "", 1, false, {Sounds::MoneyGetSound}},
        LabelCase{"HardGain", true, State::None, 25.0f, "25", "", 0, false, {Sounds::MoneyGetSound}},
        LabelCase{"Blocked", false, State::RequirementBlock, 10.0f, "", "Upgrade the required items first", -1, true, {Sounds::BlockSound}},
        LabelCase{"MaxLevel", false, State::MaxLvl, 10.0f, "", "Max level", -1, true, {Sounds::BlockSound}},
        LabelCase{"NotEnoughHard", true, State::NotEnoughMoney, 10.0f, "", "Not enough money", 0, true,
                  {Sounds::NotEnoughMoneySound}},
        LabelCase{"NotEnoughSoft", false, State::NotEnoughMoney, 10.0f, "", "Not enough money", 1, true,
                  {Sounds::NotEnoughMoneySound}},
        LabelCase{"Subscribers", false, State::Subscribers, 2.5f, "+2.5", "", 2, true, {}}),
    [](const testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// "Not enough money" and its coin are one line: the coin ends before the text begins.
TEST_F(FlyingValueTest, TheCoinStandsBeforeTheNotEnoughMoneyTextNotOverIt) {
  spawner().Spawn(false, State::NotEnoughMoney, 10.0f);
  ASSERT_EQ(Labels().size(), 1u);
  FlyingValue& label = *Labels()[0];
  auto icon = engine::ui::ResolveRect(*label.softValueIcon);
  auto message = engine::ui::ResolveRect(label.text->gameObject());
  auto* widget = label.text->gameObject().GetComponent<engine::ui::Text>();
  ASSERT_TRUE(icon && message && widget);
  // The text's box can be wider than its words, so the edges come from the preferred width, scaled
  // and laid out around the box's centre.
  const float textWidth = widget->preferredWidth() * message->scale.x;
  const float textLeft = message->rect.Center().x - textWidth / 2.0f;
  const float textRight = message->rect.Center().x + textWidth / 2.0f;
  EXPECT_GT(textWidth, 0.0f);
  EXPECT_LE(icon->rect.x + icon->rect.width, textLeft + 0.5f);
  auto whole = engine::ui::ResolveRect(label.gameObject());
  ASSERT_TRUE(whole);
  // The icon's left edge and the text's right edge bound one span, and its middle must match the
  // label's.
  EXPECT_NEAR((icon->rect.x + textRight) / 2.0f, whole->rect.Center().x, 1.0f) << "centred together";
}

TEST_F(FlyingValueTest, AStateOutsideTheEnumerationIsRefusedByName) {
  spawner().Spawn(false, State::None, 1.0f);
  FlyingValue& label = *Labels()[0];
  try {
    // A normal return reaches FAIL; an exception of another type is not caught here and fails the
    // test too.
    label.Init(false, static_cast<State>(7), 1.0f);
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "state");
  }
}

TEST_F(FlyingValueTest, OneLabelPerHalfSecondAndRequestsInTheGapAreDropped) {
  spawner().Spawn(false, State::None, 1.0f);
  // 19 frames are 0.297 seconds and 13 more make 32, exactly half a second. The later count of 2
  // also shows that the request in the gap was not kept for later.
  Steps(19);
  spawner().Spawn(false, State::None, 2.0f);
  EXPECT_EQ(Labels().size(), 1u) << "0.3 seconds after the first";
  Steps(13);
  spawner().Spawn(false, State::None, 3.0f);
  EXPECT_EQ(Labels().size(), 2u) << "0.5 seconds after the first";
}

TEST_F(FlyingValueTest, ALabelRemovesItselfAfterTwoSeconds) {
  spawner().Spawn(false, State::None, 1.0f);
  // 127 frames leave the label in place and 129 must have removed it, so its removal may fall in
  // either of the two frames stepped next.
  Steps(2 * kSecond - 1);
  EXPECT_EQ(Labels().size(), 1u);
  Steps(2);
  EXPECT_TRUE(Labels().empty());
}

}  // namespace
}  // namespace economy_test
