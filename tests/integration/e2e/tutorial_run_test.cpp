#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/common/RunGame.h"

namespace {

using testing_support::FreshDataDir;
using testing_support::RunGame;

// Taps on the speech box: each completes a message or moves on; once the dialog is over they land on
// the play area, which no step minds.
std::string ReadDialog() {
  std::string s;
  for (int i = 0; i < 6; ++i) s += "tap 0.5 0.3\nrun 1.2\n";
  return s + "run 0.3\n";
}
// Holds the play area in bursts, resting between them so the energy comes back.
std::string Hold(int bursts) {
  std::string s;
  for (int i = 0; i < bursts; ++i) s += "down 0.5 0.62\nrun 6\nup\nrun 4\n";
  return s;
}
std::string Shown(const std::string& path) { return "inspect " + path + "\n"; }

double OpacityOf(const testing_support::GameRun& run, const std::string& path, int nth) {
  int seen = 0;
  for (const auto* line : run.All("path")) {
    if ((*line)["path"] == path && seen++ == nth) return (*line)["opacity"].get<double>();
  }
  return -1.0;
}

// A new player, from the privacy popup, through every step the House teaches, touching only what
// the pointer shows; each step's feature appears as it begins.
TEST(TutorialRun, AFreshGameIsTaughtStepByStepAndEachStepShowsItsFeature) {
  const std::string upgradeBar = "Canvas/Popups/UpgradeButtons";
  const std::string boosters = "Canvas/Hud/Boosters";
  const std::string quests = "Canvas/Hud/QuestButton";
  const std::string shop = "Canvas/Hud/ShopButton";
  const std::string gift = "Canvas/Hud/FreeCurrencyButton";
  const std::string map = "Canvas/Hud/LevelMapButton";
  std::string script = "run 3\nclick AcceptButton\nrun 6\nstate\n" + Shown(upgradeBar) + Shown(boosters) + Shown(quests) +
                       Shown(shop) + Shown(gift) + Shown(map);
  // Greeting; its last taps are the first touch of the play area. Holding brings the upgrade dialog.
  script += ReadDialog() + "pref _tutorialShowed\n" + "down 0.5 0.62\nrun 5\nup\nstate\n" + ReadDialog() + Shown(upgradeBar);
  // The camera: too dear at first, so the panel is closed, more coins come, and it is bought.
  script += "click Canvas/Popups/UpgradeButtons/CameraButton\nrun 0.5\nclick Canvas/Popups/CameraPopup/Sheet/CloseButton\nrun 0.5\n";
  script += "down 0.5 0.62\nrun 8\nup\nrun 0.5\nclick Canvas/Popups/UpgradeButtons/CameraButton\nrun 0.5\n";
  script += "click Canvas/Popups/CameraPopup/Sheet/Viewport/Content/Camera/BuyButton\nrun 0.5\n"
            "click Canvas/Popups/CameraPopup/Sheet/CloseButton\nrun 0.5\n";
  // The disco ball, bought with the gems a new player has (its dialog starts mid-hold).
  script += Hold(4) + ReadDialog() + Shown(boosters) +
            "click PassiveAndTapIncome30xOffer\nrun 0.5\nclick BoosterBuyButton\nrun 0.5\nstate\n";
  // Tasks, once the disco is over: the quest the disco finished is claimed.
  script += Hold(3) + "run 4\nstate\n" + ReadDialog() + Shown(quests) + "pref afkIncomeCanBeShowed\n" +
            "click QuestButton\nrun 0.5\nclick Canvas/Popups/QuestPopup/Panel/Quests/UseBoost5xQuest/Quest/ClaimButton\n"
            "run 0.5\nclick QuestCloseButton\nrun 0.5\n";
  // The shop, looked at and closed.
  script += Hold(4) + "state\n" + ReadDialog() + Shown(shop) + Shown(gift) +
            "click ShopButton\nrun 0.5\nclick Canvas/Popups/ShopPopup/Sheet/CloseButton\nrun 0.5\n" +
            "pref _tutorialShowed\npref ShopTutor\npref boosterCanBeShowed\npref tutorForHC\n" + Shown(map);

  auto run = RunGame(FreshDataDir("tutorial"), script, {"--culture", "en-US"});
  ASSERT_EQ(run.exitCode, 0) << run.rawOutput << run.errors;

  std::vector<std::string> dialogs;
  for (const auto* state : run.All("scene")) {
    dialogs.push_back((*state)["dialog"].is_null() ? "none" : (*state)["dialog"].get<std::string>());
  }
  EXPECT_EQ(dialogs, (std::vector<std::string>{"tutorStartDialog", "tutorFirstUpdateDialog", "none", "tutorTaskDialog",
                                               "tutorShopDialog"}));
  for (const std::string& path : {upgradeBar, boosters, quests, shop, gift, map}) {
    EXPECT_EQ(OpacityOf(run, path, 0), 0.0) << path << " is hidden on a fresh game";
  }
  EXPECT_EQ(OpacityOf(run, upgradeBar, 1), 1.0);
  EXPECT_EQ(OpacityOf(run, boosters, 1), 1.0);
  EXPECT_EQ(OpacityOf(run, quests, 1), 1.0);
  EXPECT_EQ(OpacityOf(run, shop, 1), 1.0);
  EXPECT_EQ(OpacityOf(run, gift, 1), 1.0);
  EXPECT_EQ(OpacityOf(run, map, 1), 0.0) << "the map waits for the first goal";

  std::vector<std::string> prefs;
  for (const auto* line : run.All("key")) prefs.push_back((*line)["key"].get<std::string>() + "=" + (*line)["value"].get<std::string>());
  EXPECT_EQ(prefs, (std::vector<std::string>{
                       R"(_tutorialShowed={"Start":true,"FirstUpgrade":false,"EnergyBooster":false,"Task":false,"Shop":false,"NewLocation":false,"SubscribersFull":false})",
                       "afkIncomeCanBeShowed=true",
                       R"(_tutorialShowed={"Start":true,"FirstUpgrade":true,"EnergyBooster":true,"Task":true,"Shop":true,"NewLocation":false,"SubscribersFull":false})",
                       "ShopTutor=true", "boosterCanBeShowed=true", "tutorForHC=true"}));
}

}  // namespace
