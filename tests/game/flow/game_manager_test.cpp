/*
 * Checks how the game manager moves between states and in what order it tells others. Two handlers
 * note each announced state together with the state stored at that moment, which makes the order
 * of storing and announcing visible. No frame runs in the setup, so tests begin at None unless
 * they advance time.
 */
#include "game/flow/GameManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::managers::GameManager;
using kestrune::managers::GameState;

class GameManagerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    manager_ = scene().CreateObject("GameManager")->AddComponent<GameManager>();
    before_ = GameManager::OnBeforeStateChanged.Connect([this](GameState s) {
      // Asking the manager from inside the handler captures the old state in the before notice and
      // the new one in the after notice.
      seen.push_back({"before", s, manager_->State()});
    });
    after_ = GameManager::OnAfterStateChanged.Connect([this](GameState s) {
      seen.push_back({"after", s, manager_->State()});
    });
  }
  struct Seen {
    const char* event;
    GameState argument;
    GameState stored;
    bool operator==(const Seen&) const = default;
  };

  GameManager* manager_ = nullptr;
  std::vector<Seen> seen;
  // Declared after the list their handlers write to, so they are destroyed before it.
  engine::ScopedConnection before_, after_;
};

TEST_F(GameManagerTest, FirstRunSetsTheFrameRateAndEntersTheMainMenu) {
  EXPECT_EQ(manager_->State(), GameState::None);
  Frames(1);
  EXPECT_EQ(world().time().targetFrameRate, 60);
  EXPECT_EQ(manager_->State(), GameState::MainMenu);
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "<color=green>New state: MainMenu</color>"));
  EXPECT_EQ(GameManager::Instance(), manager_);
}

TEST_F(GameManagerTest, AnnouncesTheNewStateBeforeAndAfterStoringIt) {
  manager_->ChangeState(GameState::Victory);
  EXPECT_EQ(seen, (std::vector<Seen>{{"before", GameState::Victory, GameState::None},
                                     {"after", GameState::Victory, GameState::Victory}}));
  EXPECT_TRUE(logs_.Contains("<color=green>New state: Victory</color>"));
}

// The value passes through the before notice and is stored, and then the error cuts the change
// short: the state stays 7, with neither an after notice nor the usual log line.
TEST_F(GameManagerTest, AStateOutsideTheEnumerationIsStoredThenRefused) {
  const auto seven = static_cast<GameState>(7);
  manager_->ChangeState(seven);
  EXPECT_EQ(manager_->State(), seven);
  EXPECT_EQ(seen, (std::vector<Seen>{{"before", seven, GameState::None}})) << "no after notice";
  EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "(Parameter 'newState') Actual value was 7."));
  EXPECT_FALSE(logs_.Contains("New state:"));
}

}  // namespace
