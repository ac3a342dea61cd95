/*
 * Checks that a raised skill requirement moves a scrolling list to a fixed offset and plays a
 * highlight on the matching entry. The fixture builds the list, its content and three animated
 * entries, and wires them to the scroller along with an event it owns. Tests raise that event, or
 * call the scroller directly, then read the content's position and which entries are playing.
 */
#include "game/effects/ScrollToObject.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

// The upgrade kinds this helper cares about, with their saved numbers.
namespace kestrune {
// Values follow the order of the names, from None = 0 to Camera = 5, so a kind inserted in the
// middle would renumber those after it.
enum class UpgradeObjectType { None, Environment, Charisma, Humor, Intelligence, Camera };
}

namespace {

using kestrune::UpgradeObjectType;

class ScrollToObjectTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    engine::GameObject* view = Panel(canvas(), "Skills", {540, 960}, {900, 600});
    content_ = view->AddChild("Content");
    // Content is stretched across the view and hangs from its top edge. At 1500 high in a view of
    // 600 it can scroll by 900, which leaves room for the offsets 450, 600 and 750 used below.
    content_->rect().anchorMin = {0, 1};
    content_->rect().anchorMax = {1, 1};
    content_->rect().pivot = {0.5f, 1};
    content_->rect().sizeDelta = {0, 1500};
    // An x other than zero shows whether a jump disturbs the horizontal position.
    content_->rect().anchoredPosition = {25, 0};
    list_ = view->AddComponent<engine::ui::ScrollRect>();
    list_->content = content_;
    engine::World::Construction scope(world());
    scroller_ = view->AddComponent<ScrollToObject>();
    scroller_->content = content_;
    // The scroller reaches the event through a pointer, which is set while the construction scope
    // is still open.
    scroller_->requirementShow = &requirementShow_;
    for (const char* name : {"Charisma", "Humor", "Intelligence"}) {
      auto* player = content_->AddChild(name)->AddComponent<engine::Animation>();
      player->AddClip(engine::AnimationClip("ShowRequirement", 1.0f));
      entries_[std::string(name)] = player;
    }
    scroller_->charismaAnimation = entries_["Charisma"];
    scroller_->humorAnimation = entries_["Humor"];
    scroller_->intelligenceAnimation = entries_["Intelligence"];
  }
  // Joins the names of the playing entries, so a result of one name also proves that the other two
  // are still.
  std::string Highlighted() {
    std::string out;
    for (auto& [name, player] : entries_) {
      if (player->IsPlaying("ShowRequirement")) out += name;
    }
    return out;
  }
  engine::Event<UpgradeObjectType> requirementShow_;
  engine::GameObject* content_ = nullptr;
  engine::ui::ScrollRect* list_ = nullptr;
  ScrollToObject* scroller_ = nullptr;
  std::map<std::string, engine::Animation*> entries_;
};

TEST_F(ScrollToObjectTest, SkillRequirementsJumpToTheirEntryAndHighlightIt) {
  struct Case {
    UpgradeObjectType type;
    float y;
    const char* highlighted;
  };
  const Case cases[] = {
      {UpgradeObjectType::Humor, 600.0f, "Humor"},
      {UpgradeObjectType::Charisma, 450.0f, "Charisma"},
      {UpgradeObjectType::Intelligence, 750.0f, "Intelligence"},
  };
  for (const Case& c : cases) {
    // No frame runs between cases, so the previous one-second highlight would still be playing
    // without this stop.
    for (auto& [name, player] : entries_) player->Stop();
    content_->rect().anchoredPosition.y = 0.0f;
    requirementShow_.Raise(c.type);
    EXPECT_EQ(content_->rect().anchoredPosition.y, c.y) << c.highlighted << ": at once, no glide";
    EXPECT_EQ(content_->rect().anchoredPosition.x, 25.0f);
    EXPECT_EQ(Highlighted(), c.highlighted);
  }
}

TEST_F(ScrollToObjectTest, OtherKindsAndADisabledScrollerChangeNothing) {
  for (UpgradeObjectType type : {UpgradeObjectType::Camera, UpgradeObjectType::None}) {
    requirementShow_.Raise(type);
    EXPECT_EQ(content_->rect().anchoredPosition.y, 0.0f);
    EXPECT_EQ(Highlighted(), "");
  }
  scroller_->SetEnabled(false);
  requirementShow_.Raise(UpgradeObjectType::Humor);
  EXPECT_EQ(content_->rect().anchoredPosition.y, 0.0f) << "listens only while enabled";
  scroller_->SetEnabled(true);
  requirementShow_.Raise(UpgradeObjectType::Humor);
  EXPECT_EQ(content_->rect().anchoredPosition.y, 600.0f);
  // Enabling again must restore one subscription, not add a second beside the old one.
  EXPECT_EQ(requirementShow_.HandlerCount(), 1u);
}

TEST_F(ScrollToObjectTest, AGlidingListStopsWhereTheJumpPutIt) {
  // Drags upward inside the view, which spans y 660 to 1260, in eight moves, and lets go while the
  // list is in motion.
  Down({540, 800});
  for (float y = 820; y <= 1100; y += 40) Move({540, y});
  Up({540, 1100});
  // Without leftover speed the check after thirty frames would pass even if the jump did not stop
  // the glide.
  ASSERT_NE(list_->velocity(), 0.0f);
  requirementShow_.Raise(UpgradeObjectType::Humor);
  Frames(30);
  EXPECT_EQ(content_->rect().anchoredPosition.y, 600.0f);

  // A missing entry still scrolls; a missing list does nothing at all.
  scroller_->humorAnimation = nullptr;
  content_->rect().anchoredPosition.y = 0.0f;
  scroller_->ShowRequirement(UpgradeObjectType::Humor);
  EXPECT_EQ(content_->rect().anchoredPosition.y, 600.0f);
  // The destroyed content gets a frame to go away. The final call has no expectation after it;
  // returning without a crash is the check.
  world().Destroy(content_);
  Frames(1);
  scroller_->ShowRequirement(UpgradeObjectType::Charisma);
}

}  // namespace
