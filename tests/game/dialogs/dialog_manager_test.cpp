/*
 * Plays the events of the game at a DialogManager and checks which dialog is on screen, what it
 * announces and what it records as shown. Enter() builds the scene and runs one frame, so saved
 * state and language have to be set before it. Coin gains then open the next tutorial dialog,
 * ReadThrough() taps through its messages, and StepEnds() ends the tutorial step that follows.
 * Until that step ends no other dialog starts, though coins go on counting.
 */
#include "game/dialogs/DialogManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/boosters/Booster.h"
#include "game/dialogs/DialogBox.h"
#include "game/dialogs/TextAppear.h"
#include "game/economy/Counters.h"
#include "game/flow/popups/Popup.h"
#include "game/locations/LocationNumber.h"
#include "game/text/CSVParser.h"
#include "game/text/Localization.h"
#include "game/tutorial/Tutorial.h"
#include "game/upgrades/subscribers/SubscribersBar.h"
#include "game/upgrades/subscribers/SubscribersPopup.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::level_map::Locations;

// Two messages per dialog, "<dialog> 1" and "<dialog> 2", in every language column; a comma stands as ';'.
std::string Table(const std::vector<std::string>& names) {
  // The first row of a dialog carries its name and the next one the number 2 in the same column.
  // Counted from 0, the texts start at column 2 with ru, which is what the language test expects.
  // Only the first English message contains a ';'.
  std::string table = "dialog,animation,ru,en,uk,es,pt\n";
  for (const auto& name : names) {
    table += name + ",talk_point,ru " + name + " 1,en " + name + "; 1,uk " + name + " 1,es " + name + " 1,pt " + name + " 1\n";
    table += "2,talk_laugh,ru " + name + " 2,en " + name + " 2,uk " + name + " 2,es " + name + " 2,pt " + name + " 2\n";
  }
  return table;
}

// SubscribersFull is left out: it has no text, and its test relies on that.
const std::vector<std::string> kAll{"tutorStartDialog",       "tutorFirstUpdateDialog", "tutorEnergyBoosterDialog",
                                    "tutorTaskDialog",        "tutorShopDialog",        "tutorNewLocationDialog",
                                    "ForestLocation_Dialog",  "MinecraftLocation_Dialog", "GymLocation_Dialog"};

// One OnDialogStarted event: true as a dialog opens, false when its messages are over.
// SubscribersFull sends only the false one.
struct Notice {
  bool started;
  Dialogs dialog;
};

class DialogManagerTest : public testing_support::WorldFixture {
 protected:
  // Both handlers are connected before the frame runs, because a greeting or location dialog
  // already starts in it and its notice would be missed. The table is set before that frame for
  // the same reason. Without a Localization component the English column is read. A second Enter()
  // in one test does not clear notices_ or animations_.
  void Enter(Locations location = Locations::House, const std::string& table = Table(kAll)) {
    engine::Scene& s = scene();
    engine::GameObject* text = s.CreateObject("Localization");
    text->AddComponent<CSVParser>();
    s.CreateObject("LocationNumber")->AddComponent<kestrune::LocationNumber>()->location = location;
    engine::GameObject* root = s.CreateObject("Dialog");
    root->AddChild("TapField")->AddComponent<engine::ui::Button>();
    shown_ = root->AddChild("Text")->AddComponent<engine::ui::Text>();
    root->AddComponent<TextAppear>()->text = shown_;
    manager_ = root->AddComponent<DialogManager>();
    manager_->dialogs = std::make_shared<TextAsset>(table, "dialogs.csv");
    connection_ = DialogManager::OnDialogStarted.Connect([this](bool started, Dialogs d) { notices_.push_back({started, d}); });
    trigger_ = DialogManager::OnAnimationTriggerSet.Connect([this](const std::string& name) { animations_.push_back(name); });
    Frames(1);
  }
  // Raises the event alone; no balance is changed. The manager keeps its own count from these
  // events.
  void Gain(double coins) { kestrune::Counter::OnCoinsAmountGet.Raise(coins); }
  // The box has appeared: the scene prints the first message; each tap then completes or moves on.
  void ReadThrough() {
    manager_->StartPrintText();
    // The run lets a message finish typing, so a tap moves on and two messages take two rounds.
    // The limit of 8 ends the loop if the dialog never closes, and the caller's check then fails
    // instead of hanging.
    for (int i = 0; i < 8 && manager_->ShownDialog(); ++i) {
      Run(1.2);
      manager_->NextMessage();
    }
  }
  void StepEnds(Dialogs d) { kestrune::Tutorial::OnTutorialEnds.Raise(d); }
  // Writes the saved record by hand, for example {"a":true,"b":true}; the comma is added once the
  // text is longer than the opening brace. Call it before Enter(), so the manager finds the record
  // when it starts.
  void MarkShown(std::initializer_list<const char*> names) {
    std::string map = "{";
    for (const char* n : names) map += std::string(map.size() > 1 ? "," : "") + "\"" + n + "\":true";
    engine::services().prefs().SetString("_dialogShowed", map + "}");
  }
  std::optional<Dialogs> OnScreen() const { return manager_->ShownDialog(); }

  DialogManager* manager_ = nullptr;
  engine::ui::Text* shown_ = nullptr;
  std::vector<Notice> notices_;
  std::vector<std::string> animations_;
  // Declared last and therefore destroyed first, so both handlers are disconnected before the
  // vectors they fill are gone.
  engine::ScopedConnection connection_, trigger_;
};

// Follows one dialog through its whole life: opening notice, messages, closing notice, tutorial
// step, record. The record waits for the end of the step, so closing the last message alone does
// not mark it as shown.
TEST_F(DialogManagerTest, AFreshGameGreetsAtOnceAndNothingElseStartsUntilTheStartStepEnds) {
  Enter();
  ASSERT_EQ(OnScreen(), Dialogs::tutorStartDialog);
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_TRUE(notices_[0].started);
  Gain(50.0);
  EXPECT_EQ(OnScreen(), Dialogs::tutorStartDialog) << "coin gains wait";
  ReadThrough();
  EXPECT_FALSE(OnScreen());
  ASSERT_EQ(notices_.size(), 2u);
  EXPECT_FALSE(notices_[1].started);
  EXPECT_EQ(notices_[1].dialog, Dialogs::tutorStartDialog);
  Gain(50.0);
  EXPECT_FALSE(OnScreen()) << "the step still runs";
  EXPECT_FALSE(manager_->IsShown(Dialogs::tutorStartDialog)) << "recorded only when its step ends";

  StepEnds(Dialogs::tutorStartDialog);
  EXPECT_TRUE(manager_->IsShown(Dialogs::tutorStartDialog));
  EXPECT_NE(engine::services().prefs().GetString("_dialogShowed").find("\"tutorStartDialog\":true"), std::string::npos);
  // The 50 gained during the dialog and the 50 during its step were kept, and this one makes 101.
  Gain(1.0);
  EXPECT_EQ(OnScreen(), Dialogs::tutorFirstUpdateDialog) << "the coins of the first step counted: 101 > 10";
}

// `shown` lists the dialogs already on record, `gains` are raised in order, and an empty
// `expected` means that no dialog may open.
struct TriggerCase {
  const char* name;
  std::vector<const char*> shown;
  std::vector<double> gains;
  std::optional<Dialogs> expected;
};

// Both limits have to be passed, not just reached. The first update dialog needs more than 10: 6 +
// 4 opens nothing, 6 + 5 does. The later ones need more than 100: 60 + 40 opens nothing, 60 + 41
// does. The record decides which comes next, and with all five shown even 500 coins open none.
TEST_F(DialogManagerTest, CoinGainsStartTheNextDialogOfTheChain) {
  const std::vector<TriggerCase> cases{
      {"TenIsNotEnough", {"tutorStartDialog"}, {6, 4}, std::nullopt},
      {"ElevenCoinsInTwoGains", {"tutorStartDialog"}, {6, 5}, Dialogs::tutorFirstUpdateDialog},
      {"AHundredIsNotEnough", {"tutorStartDialog", "tutorFirstUpdateDialog"}, {60, 40}, std::nullopt},
      {"MoreThanAHundredForBoosters", {"tutorStartDialog", "tutorFirstUpdateDialog"}, {60, 41}, Dialogs::tutorEnergyBoosterDialog},
      {"ThenTasks", {"tutorStartDialog", "tutorFirstUpdateDialog", "tutorEnergyBoosterDialog"}, {101}, Dialogs::tutorTaskDialog},
      {"ThenTheShop", {"tutorStartDialog", "tutorFirstUpdateDialog", "tutorEnergyBoosterDialog", "tutorTaskDialog"}, {101},
       Dialogs::tutorShopDialog},
      {"AllShownNothingMore",
       {"tutorStartDialog", "tutorFirstUpdateDialog", "tutorEnergyBoosterDialog", "tutorTaskDialog", "tutorShopDialog"},
       {500}, std::nullopt},
  };
  for (const TriggerCase& c : cases) {
    // GoogleTest calls these once per test, so the loop calls them itself to give each case a new
    // world.
    TearDown();
    SetUp();
    std::string map = "{";
    // The same text as MarkShown builds, which takes an initializer list and cannot be given a
    // vector.
    for (const char* n : c.shown) map += std::string(map.size() > 1 ? "," : "") + "\"" + n + "\":true";
    engine::services().prefs().SetString("_dialogShowed", map + "}");
    Enter();
    for (double g : c.gains) Gain(g);
    EXPECT_EQ(OnScreen(), c.expected) << c.name;
    if (c.expected) {
      EXPECT_EQ(manager_->amount(), 0.0f) << c.name << ": the count starts again";
    }
  }
}

// The 150 coins gained under the popup are already enough, but the popup and then the 30x booster
// hold the dialog back. Each change is followed by a gain of 1, on which the manager could open
// it. Only the end of the 30x booster lifts the second hold; the end of the 3x booster must not.
TEST_F(DialogManagerTest, GainsCountWhileAPopupIsUpOrTheDiscoRunsAndStartTheDialogAfterwards) {
  MarkShown({"tutorStartDialog", "tutorFirstUpdateDialog"});
  Enter();
  kestrune::Popup::OnPopupOpened.Raise(true);
  Gain(150.0);
  EXPECT_FALSE(OnScreen());
  kestrune::Popup::OnPopupOpened.Raise(false);
  kestrune::Booster::OnBoostActivated.Raise(kestrune::BoostType::PassiveAndTapIncome30x, true);
  Gain(1.0);
  EXPECT_FALSE(OnScreen());
  kestrune::Booster::OnBoostActivated.Raise(kestrune::BoostType::TapIncomeBooster3x, false);
  Gain(1.0);
  EXPECT_FALSE(OnScreen()) << "another booster's end changes nothing";
  kestrune::Booster::OnBoostActivated.Raise(kestrune::BoostType::PassiveAndTapIncome30x, false);
  Gain(1.0);
  EXPECT_EQ(OnScreen(), Dialogs::tutorEnergyBoosterDialog);
}

// The full bar counts as a dialog without messages: it sends just the closing notice, is recorded
// at once and still occupies the manager until its step ends. The reward arrives during that step
// and is remembered, not lost. Three gains of 1 make 3 coins in all, so the new location dialog
// does not depend on the coin limits.
TEST_F(DialogManagerTest, TheRewardBringsTheNewLocationDialogAndTheFullBarOnlyTheSubscribersSignal) {
  MarkShown({"tutorStartDialog", "tutorFirstUpdateDialog", "tutorEnergyBoosterDialog", "tutorTaskDialog", "tutorShopDialog"});
  Enter();
  kestrune::SubscribersBar::OnSubscribersFull.Raise();
  Gain(1.0);
  EXPECT_FALSE(OnScreen()) << "no text for a full bar";
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_FALSE(notices_[0].started);
  EXPECT_EQ(notices_[0].dialog, Dialogs::SubscribersFull);
  EXPECT_TRUE(manager_->IsShown(Dialogs::SubscribersFull));

  kestrune::SubscribersPopup::OnRewardGot.Raise();
  Gain(1.0);
  EXPECT_FALSE(OnScreen()) << "one step at a time: the subscribers step still runs";
  StepEnds(Dialogs::SubscribersFull);
  Gain(1.0);
  EXPECT_EQ(OnScreen(), Dialogs::tutorNewLocationDialog);
}

// One tap has two meanings: while a message is being typed it shows the rest and messageNumber
// stays at 0, and once the text is whole it moves to the next. Three frames are short enough to
// catch the typing midway. The animation names come from the table's second column, one for each
// message.
TEST_F(DialogManagerTest, ATapCompletesTheTypingThenMovesOnAndTheHeroPlaysEachMessagesAnimation) {
  Enter();
  manager_->StartPrintText();
  Frames(3);
  EXPECT_LT(shown_->text.size(), std::string("en tutorStartDialog, 1").size()) << "still typing";
  manager_->NextMessage();
  EXPECT_EQ(shown_->text, "en tutorStartDialog, 1") << "a tap shows it whole; ';' reads as ','";
  EXPECT_EQ(manager_->messageNumber(), 0);
  manager_->NextMessage();
  EXPECT_EQ(manager_->messageNumber(), 1);
  Run(1.2);
  EXPECT_EQ(shown_->text, "en tutorStartDialog 2");
  EXPECT_EQ(animations_, (std::vector<std::string>{"talk_point", "talk_laugh"}));
  manager_->NextMessage();
  EXPECT_FALSE(OnScreen());
  manager_->NextMessage();
  EXPECT_EQ(notices_.size(), 2u) << "a tap after the last message does nothing";
}

TEST_F(DialogManagerTest, EachLanguageReadsItsColumnAndFont) {
  struct Case {
    kestrune::Languages language;
    int column;
    const char* font;
    const char* text;
  };
  // Languages::ua reads the column headed uk. English, Spanish and Portuguese share one font,
  // while Russian and Ukrainian take the Cyrillic one.
  for (Case c : {Case{kestrune::Languages::ru, 2, "DejaVuSans-Cyrillic", "ru tutorStartDialog 1"},
                 Case{kestrune::Languages::en, 3, "DejaVuSans", "en tutorStartDialog, 1"},
                 Case{kestrune::Languages::ua, 4, "DejaVuSans-Cyrillic", "uk tutorStartDialog 1"},
                 Case{kestrune::Languages::es, 5, "DejaVuSans", "es tutorStartDialog 1"},
                 Case{kestrune::Languages::pt, 6, "DejaVuSans", "pt tutorStartDialog 1"}}) {
    TearDown();
    SetUp();
    // The saved choice is a flag and the language's number as text. Both have to be stored before
    // the Localization component is created, and that before Enter().
    engine::services().prefs().SetString("languageSave", "true");
    engine::services().prefs().SetString("language", std::to_string(static_cast<int>(c.language)));
    scene().CreateObject("Lang")->AddComponent<kestrune::Localization>();
    Enter();
    EXPECT_EQ(manager_->currentColumn(), c.column);
    EXPECT_EQ(manager_->currentFont(), c.font);
    ASSERT_FALSE(manager_->messages().empty());
    EXPECT_EQ(manager_->messages()[0].message, c.text);
  }
}

// With only a header row there is nothing to show, so the opening and closing notices both arrive
// within Enter(). The closing one still has to come, or the tutorial step after it would not
// begin. A later tap adds no notice.
TEST_F(DialogManagerTest, ADialogTheTableLacksEndsAtOnceAndItsStepBegins) {
  Enter(Locations::House, "dialog,animation,ru,en,uk,es,pt\n");
  EXPECT_FALSE(OnScreen());
  ASSERT_EQ(notices_.size(), 2u);
  EXPECT_TRUE(notices_[0].started);
  EXPECT_FALSE(notices_[1].started);
  manager_->NextMessage();
  EXPECT_EQ(notices_.size(), 2u);
}

// The first row has empty text in all five languages. Nothing is typed, so the first tap is not
// used up on completing the message and goes straight to message 1.
TEST_F(DialogManagerTest, AnEmptyMessageIsDoneAtOnceAndTheNextTapMovesOn) {
  Enter(Locations::House, "dialog,animation,ru,en,uk,es,pt\ntutorStartDialog,idle_wave,,,,,\n2,talk_point,b,b,b,b,b\n");
  manager_->StartPrintText();
  EXPECT_FALSE(manager_->gameObject().GetComponent<TextAppear>()->IsPrinting());
  manager_->NextMessage();
  EXPECT_EQ(manager_->messageNumber(), 1);
  Run(1.2);
  EXPECT_EQ(shown_->text, "b");
}

// StartPrintText has not been called yet, and until then a tap must leave the message number at 0.
TEST_F(DialogManagerTest, ATapBeforeTheBoxHasAppearedSkipsNoMessage) {
  Enter();
  manager_->NextMessage();
  EXPECT_EQ(manager_->messageNumber(), 0);
}

// A location dialog plays once and is recorded as it starts; the manager stays busy until its last
// message, so a coin gain cannot replace the messages on screen.
TEST_F(DialogManagerTest, ALocationDialogIsRecordedAtItsStartAndKeepsTheManagerUntilItEnds) {
  // tutorShopDialog is left off the record on purpose: it is the one that 500 coins would open if
  // the location dialog did not hold the manager.
  MarkShown({"tutorStartDialog", "tutorFirstUpdateDialog", "tutorEnergyBoosterDialog", "tutorTaskDialog"});
  Enter(Locations::Forest);
  EXPECT_EQ(OnScreen(), Dialogs::ForestLocation_Dialog);
  EXPECT_NE(engine::services().prefs().GetString("_dialogShowed").find("\"ForestLocation_Dialog\":true"), std::string::npos);
  Gain(500.0);
  EXPECT_EQ(OnScreen(), Dialogs::ForestLocation_Dialog);
  EXPECT_EQ(manager_->messages()[0].message, "en ForestLocation_Dialog, 1");
  ReadThrough();
  EXPECT_FALSE(manager_->isActive()) << "no step to wait for";
  // No StepEnds() is needed first, unlike after a tutorial dialog, and 101 is past the limit of
  // 100 by itself.
  Gain(101.0);
  EXPECT_EQ(OnScreen(), Dialogs::tutorShopDialog);

  // Starts over as if the game had been left during the location dialog: its record is already
  // there, so entering Forest again opens nothing. The next tutorial dialog would need coins, and
  // none are gained here.
  TearDown();
  SetUp();
  engine::services().prefs().SetString("_dialogShowed", R"({"ForestLocation_Dialog":true,"tutorStartDialog":true})");
  Enter(Locations::Forest);
  EXPECT_FALSE(OnScreen()) << "left mid-dialog, it does not play again";
}

}  // namespace
