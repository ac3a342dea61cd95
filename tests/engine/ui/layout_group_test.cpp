#include "engine/ui/LayoutGroup.h"

#include <gtest/gtest.h>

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
  const float tops[] = {1440, 1330, 1120};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(Placed(i).y + Placed(i).height, tops[i]) << i;
  }
  EXPECT_FLOAT_EQ(Placed(2).x, 390.0f) << "left centred across, as it was";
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

}  // namespace
