/*
 * Checks where a layout group puts its children, how it fits its own length to them, and when it
 * lays them out again. Box builds the group and its entries, and Placed reads back the resolved
 * rectangles. Some tests call Rebuild for an immediate result; others run frames to see the group
 * notice a change by itself.
 */
#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::ui::LayoutGroup;

class LayoutGroupTest : public UiFixture {
 protected:
  // A 600 x 1000 box centred on the canvas (x 240..840, y 460..1460) with entries of the given sizes.
  LayoutGroup* Box(const std::vector<engine::Vec2>& sizes) {
    box_ = Panel(canvas(), "Box", {540, 960}, {600, 1000});
    for (engine::Vec2 size : sizes) {
      GameObject* entry = box_->AddChild("Entry");
      entry->rect().sizeDelta = size;
      // Appends, so entries_ must be cleared before a second Box in the same test, or the indices
      // would still point at the old children.
      entries_.push_back(entry);
    }
    return box_->AddComponent<LayoutGroup>();
  }
  engine::Rect Placed(int i) { return engine::ui::ResolveRect(*entries_[i])->rect; }
  GameObject* box_ = nullptr;
  std::vector<GameObject*> entries_;
};

TEST_F(LayoutGroupTest, StacksActiveChildrenFromTheTopWithSpacingAndPadding) {
  LayoutGroup* group = Box({{500, 100}, {500, 200}, {300, 50}});
  group->spacing = 10;
  group->paddingStart = 20;
  group->Rebuild();
  // The box top is 1460. Less 20 of padding that is 1440, then 1440 - 100 - 10 = 1330, and 1330 -
  // 200 - 10 = 1120.
  const float tops[] = {1440, 1330, 1120};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(Placed(i).y + Placed(i).height, tops[i]) << i;
  }
  EXPECT_FLOAT_EQ(Placed(2).x, 390.0f) << "left centred across, as it was";
  // Padding of 20, entries of 100 + 200 + 50, and two gaps of 10.
  EXPECT_FLOAT_EQ(group->contentLength(), 20 + 350 + 20);

  entries_[1]->SetActive(false);
  Frames(1);
  EXPECT_FLOAT_EQ(Placed(2).y + Placed(2).height, 1330.0f) << "an inactive entry leaves no gap";
}

TEST_F(LayoutGroupTest, FitsItsOwnLengthAndAlignsAShortLine) {
  LayoutGroup* group = Box({{100, 80}, {100, 80}, {100, 80}});
  group->axis = LayoutGroup::Axis::Horizontal;
  group->spacing = 50;
  struct Case {
    LayoutGroup::Alignment alignment;
    float firstLeft;
  };
  // The line is 3 * 100 + 2 * 50 = 400 long in a box of 600, so 200 is free: none of it, half or
  // all goes before the first entry.
  const Case cases[] = {{LayoutGroup::Alignment::Start, 240},
                        {LayoutGroup::Alignment::Center, 240 + 100},
                        {LayoutGroup::Alignment::End, 240 + 200}};
  for (const Case& c : cases) {
    group->alignment = c.alignment;
    group->Rebuild();
    EXPECT_FLOAT_EQ(Placed(0).x, c.firstLeft);
    EXPECT_FLOAT_EQ(Placed(2).x - Placed(1).x, 150.0f);
  }

  group->fitContent = true;
  box_->AddChild("Late")->rect().sizeDelta = {100, 80};
  Frames(1);
  EXPECT_FLOAT_EQ(box_->rect().sizeDelta.x, 4 * 100 + 3 * 50) << "grows with a child added at run time";
}

// A line at rest costs nothing: it lays out again only after something it reads has changed, and then
// every such change shows on the next frame.
TEST_F(LayoutGroupTest, LaysOutAgainOnlyAfterAChangeItReads) {
  using Entries = std::vector<GameObject*>;
  struct Case {
    const char* change;
    // Receives everything a case might alter, so one table covers changes to the children, the box
    // and the group's settings.
    std::function<void(engine::World&, GameObject& box, const Entries&, LayoutGroup&)> apply;
    float thirdDrop;  // how far below the first laid-out entry's top the third one's top ends up
  };
  // Entries 100, 200, 50 and 70 high with spacing 10: tops 0, 110, 320 and 380 below the first.
  const Case cases[] = {
      {"a child resized", [](engine::World&, GameObject&, const Entries& e, LayoutGroup&) { e[0]->rect().sizeDelta.y = 150; },
       370},
      {"a child moved by someone else",
       [](engine::World&, GameObject&, const Entries& e, LayoutGroup&) { e[2]->rect().anchoredPosition.y = -900; }, 320},
      {"a child deactivated", [](engine::World&, GameObject&, const Entries& e, LayoutGroup&) { e[1]->SetActive(false); },
       170},
      {"a child queued for destruction",
       [](engine::World& w, GameObject&, const Entries& e, LayoutGroup&) { w.Destroy(e[0]); }, 270},
      {"children reordered", [](engine::World&, GameObject&, const Entries& e, LayoutGroup&) { e[2]->SetAsFirstSibling(); },
       170},
      {"a child added first",
       [](engine::World&, GameObject& box, const Entries&, LayoutGroup&) {
         GameObject* extra = box.AddChild("Extra");
         extra->rect().sizeDelta = {100, 40};
         extra->SetAsFirstSibling();
       },
       160},
      {"spacing changed", [](engine::World&, GameObject&, const Entries&, LayoutGroup& g) { g.spacing = 20; }, 340},
      {"its own fitted length overwritten",
       [](engine::World&, GameObject& box, const Entries&, LayoutGroup&) { box.rect().sizeDelta.y = 5; }, 320}};
  for (const Case& c : cases) {
    world().Destroy(box_);
    Frames(1);
    // These pointers belong to the box just destroyed.
    entries_.clear();
    LayoutGroup* group = Box({{500, 100}, {500, 200}, {300, 50}, {300, 70}});
    group->spacing = 10;
    group->fitContent = true;
    // Lets the first layout and the fitted length settle before the version is taken as the
    // baseline for rest.
    Frames(2);
    const std::uint64_t settled = box_->layoutVersion();
    Frames(3);
    EXPECT_EQ(box_->layoutVersion(), settled) << c.change << ": a line at rest is not laid out again";

    c.apply(world(), *box_, entries_, *group);
    Frames(1);
    std::vector<const GameObject*> laid;
    for (const auto& child : box_->children()) {
      // Leaves out children that should take no place, so laid[2] is the third visible entry. With
      // the 200 high one inactive the heights are 100, 50 and 70, and the drop is 100 + 10 + 50 +
      // 10 = 170.
      if (child->activeSelf() && !child->destroyQueued()) laid.push_back(child.get());
    }
    ASSERT_GE(laid.size(), 3u) << c.change;
    auto top = [](const GameObject* o) {
      engine::Rect r = engine::ui::ResolveRect(*o)->rect;
      return r.y + r.height;
    };
    // Measured between two entries rather than from the canvas, so the result does not depend on
    // where the box top lies once its length has changed.
    EXPECT_FLOAT_EQ(top(laid[0]) - top(laid[2]), c.thirdDrop) << c.change;
    // In the overwritten case the length must return from 5 to 420 of entries plus three gaps of
    // 10, which is 450.
    EXPECT_FLOAT_EQ(box_->rect().sizeDelta.y, group->contentLength()) << c.change << ": the fitted length follows";
  }
}

}  // namespace
