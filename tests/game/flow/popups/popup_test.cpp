/*
 * Checks how a popup opens, announces itself and closes, and what it does on the offline-income
 * notice and on close buttons. The fixture listens to the static open and sound events. With each
 * open or close announcement it stores the canvas group's values at that very moment, so a test
 * can tell whether the announcement came before or after the look changed.
 */
#include "game/flow/popups/Popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/economy/PassiveIncome.h"
#include "game/audio/AudioManager.h"
#include "game/flow/popups/ClosePopupButton.h"
#include "tests/common/WorldFixture.h"

namespace {

using kestrune::ClosePopupButton;
using kestrune::Popup;
using kestrune::PopupTypes;

// A popup whose own close step is the one that must run on the offline-income notice.
class RecordingPopup : public Popup {
 public:
  int closes = 0;
  // Counts first and then runs the real close, so a test can see that the notice went through this
  // override while the popup still closes as usual.
  void ClosePopup() override {
    ++closes;
    Popup::ClosePopup();
  }
};

struct GroupLook {
  float alpha;
  bool interactable;
  bool blocksRaycasts;
  bool operator==(const GroupLook&) const = default;
};

class PopupTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    scene().CreateObject("AudioManager")->AddComponent<AudioManager>();
    popup_ = scene().CreateObject("ShopPopup")->AddComponent<RecordingPopup>();
    opened_ = Popup::OnPopupOpened.Connect([this](bool open) { seen.push_back({open, Look()}); });
    sounds_ = AudioManager::OnSoundRequested.Connect([this](Sounds s) { sounds.push_back(s); });
  }
  GroupLook Look() const {
    auto* g = popup_->gameObject().GetComponent<engine::ui::CanvasGroup>();
    return {g->alpha, g->interactable, g->blocksRaycasts};
  }
  struct Seen {
    bool open;
    GroupLook look;
    bool operator==(const Seen&) const = default;
  };

  RecordingPopup* popup_ = nullptr;
  std::vector<Seen> seen;
  std::vector<Sounds> sounds;
  // Declared after the vectors their handlers write to. Members are destroyed in reverse order, so
  // the connections go before the vectors do.
  engine::ScopedConnection opened_, sounds_;
};

TEST_F(PopupTest, AnnouncesOpeningOnceVisibleAndClosingWhileStillVisible) {
  const GroupLook shown{1.0f, true, true}, hidden{0.0f, false, false};
  popup_->OpenPopup();
  EXPECT_TRUE(popup_->IsOpen());
  EXPECT_EQ(kestrune::OpenPopups(world()), std::vector<Popup*>{popup_});
  popup_->ClosePopup();
  // Both entries hold the shown look: opening changes the group before it announces, closing
  // announces before it changes the group. The hidden values are there once ClosePopup has
  // returned.
  EXPECT_EQ(seen, (std::vector<Seen>{{true, shown}, {false, shown}}));
  EXPECT_EQ(Look(), hidden);
  EXPECT_FALSE(popup_->IsOpen());
  EXPECT_EQ(sounds, std::vector<Sounds>{Sounds::PopupSound}) << "only opening has a sound";
}

TEST_F(PopupTest, ClosesThroughItsOwnStepOnTheOfflineIncomeNoticeWhileEnabled) {
  popup_->OpenPopup();
  kestrune::PassiveIncome::OnAfkGoldSet.Raise();
  EXPECT_EQ(popup_->closes, 1);
  EXPECT_FALSE(popup_->IsOpen());

  popup_->SetEnabled(false);
  kestrune::PassiveIncome::OnAfkGoldSet.Raise();
  EXPECT_EQ(popup_->closes, 1) << "a disabled popup no longer listens";
  popup_->SetEnabled(true);
  // The popup is already closed here, yet the notice still calls ClosePopup, so the count goes
  // from 1 to 2. A count of 3 would mean that enabling again had left two connections.
  kestrune::PassiveIncome::OnAfkGoldSet.Raise();
  EXPECT_EQ(popup_->closes, 2) << "and only once after enabling again";
}

TEST_F(PopupTest, APopupWithoutACanvasGroupGetsOne) {
  EXPECT_NE(popup_->gameObject().GetComponent<engine::ui::CanvasGroup>(), nullptr);
  auto* kept = scene().CreateObject("WithGroup")->AddComponent<engine::ui::CanvasGroup>();
  kept->alpha = 0.0f;
  auto* other = kept->gameObject().AddComponent<RecordingPopup>();
  // The group was there before the popup was added, so a count of one shows that the popup took it
  // over and did not add a second.
  EXPECT_EQ(kept->gameObject().GetComponents<engine::ui::CanvasGroup>().size(), 1u);
  EXPECT_FALSE(other->IsOpen());
}

TEST_F(PopupTest, ACloseButtonNamesItsPanelAndClosesNothingItself) {
  const PopupTypes types[] = {PopupTypes::HomePopup, PopupTypes::CameraPopup, PopupTypes::ClothesPopup,
                              PopupTypes::ShopPopup, PopupTypes::QuestPopup};
  std::vector<PopupTypes> pressed;
  int shopCloses = 0;
  engine::ScopedConnection any = ClosePopupButton::OnCloseButtonPressed.Connect(
      [&](PopupTypes t) { pressed.push_back(t); });
  // A listener that filters by type, as a panel's owner would: five presses arrive, one of them
  // matches, so shopCloses ends at 1.
  engine::ScopedConnection shop = ClosePopupButton::OnCloseButtonPressed.Connect([&](PopupTypes t) {
    if (t == PopupTypes::ShopPopup) ++shopCloses;
  });
  popup_->OpenPopup();
  for (PopupTypes type : types) {
    engine::World::Construction scope(world());
    engine::GameObject* o = popup_->gameObject().AddChild("Close");
    o->AddComponent<engine::ui::Button>();
    o->AddComponent<ClosePopupButton>()->popupType = type;
  }
  Frames(1);
  for (auto* button : popup_->gameObject().GetComponentsInChildren<engine::ui::Button>()) button->onClick.Raise();
  EXPECT_EQ(pressed, std::vector<PopupTypes>(std::begin(types), std::end(types)));
  EXPECT_EQ(shopCloses, 1);
  // Nothing connected here closes the popup, so it stays open even though the buttons are its own
  // children and one of them names the shop panel.
  EXPECT_TRUE(popup_->IsOpen());
}

}  // namespace
