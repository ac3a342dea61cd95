/*
 * Drives the canvas controller with blur calls and dialog events and checks which animation clips
 * it starts. Each clip carries an event at time zero that appends the clip's name to one shared
 * list, so the list shows the starts in order. The tests step a frame after their calls, so that
 * those events can fire before the list is compared.
 */
#include "game/flow/popups/MainCanvasController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "game/dialogs/DialogManager.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::MainCanvasController;

class MainCanvasControllerTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::World::Construction scope(world());
    engine::GameObject* canvas = scene().CreateObject("Canvas");
    auto* animation = canvas->AddComponent<engine::Animation>();
    for (const char* name :
         {"HideAllUIElements", "ShowAllUIElements", "HideElementsForPopup", "ShowElementsAfterPopup"}) {
      // Copying the pointer into the lambda is enough, because it points to a string literal that
      // outlives the loop and the fixture.
      animation->AddClip(engine::AnimationClip(name, 0.2f).Event(0.0f, [this, name] { played.emplace_back(name); }));
    }
    blur_ = canvas->AddChild("Blur");
    controller_ = canvas->AddComponent<MainCanvasController>();
    controller_->blur = blur_;
  }
  void Call(char op) {
    if (op == '+') controller_->BlurOn();
    if (op == '-') controller_->BlurOff();
    // A frame between calls keeps the clips apart: "+-" records the hide clip before the show clip
    // is asked for.
    Frames(1);
  }

  engine::GameObject* blur_ = nullptr;
  MainCanvasController* controller_ = nullptr;
  std::vector<std::string> played;
};

TEST_F(MainCanvasControllerTest, TheBlurIsOneFlagNotACount) {
  struct Case {
    const char* calls;
    bool blurOn;
    std::vector<std::string> played;
  } cases[] = {
      {"", false, {}},
      {"+", true, {"HideElementsForPopup"}},
      {"++", true, {"HideElementsForPopup"}},
      {"+-", false, {"HideElementsForPopup", "ShowElementsAfterPopup"}},
      {"++-", false, {"HideElementsForPopup", "ShowElementsAfterPopup"}},  // the other popup is still open
      {"-", false, {}},
      {"+--", false, {"HideElementsForPopup", "ShowElementsAfterPopup"}},
  };
  Frames(1);
  EXPECT_FALSE(blur_->activeSelf()) << "inactive at start";
  for (const Case& c : cases) {
    // The cases share one controller, and one ending in "+" leaves the blur on. Turning it off may
    // itself start a clip, so the list is cleared after that frame.
    controller_->BlurOff();
    Frames(1);
    played.clear();
    for (const char* op = c.calls; *op; ++op) Call(*op);
    EXPECT_EQ(controller_->isBlurOn(), c.blurOn) << c.calls;
    EXPECT_EQ(blur_->activeSelf(), c.blurOn) << c.calls;
    EXPECT_EQ(played, c.played) << c.calls;
  }
  EXPECT_EQ(MainCanvasController::instance(), controller_);
}

TEST_F(MainCanvasControllerTest, HidesTheInterfaceWhileADialogRunsAndOnlyWhileEnabled) {
  Frames(1);
  DialogManager::OnDialogStarted.Raise(true, Dialogs::tutorStartDialog);
  Frames(1);
  DialogManager::OnDialogStarted.Raise(false, Dialogs::tutorStartDialog);
  Frames(1);
  EXPECT_EQ(played, (std::vector<std::string>{"HideAllUIElements", "ShowAllUIElements"}));

  controller_->SetEnabled(false);
  DialogManager::OnDialogStarted.Raise(true, Dialogs::tutorTaskDialog);
  controller_->SetEnabled(true);
  Frames(1);
  // Still the two names from the first dialog: the start raised while the controller was disabled
  // is not made up for on enabling.
  EXPECT_EQ(played.size(), 2u);
}

}  // namespace
