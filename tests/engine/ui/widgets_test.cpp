/*
 * Checks the slider and the scrolling list, both by setting values in code and by sending pointer
 * events through the fixture. Each fixture has a builder that assembles the widget and connects a
 * listener, which records what was announced. Sliders map a position along the bar to a value and
 * express it as anchors on the fill and handle. Lists move their content by its anchored position,
 * kept between the top and the point where the last entry is in view.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::ScrollRect;
using engine::ui::Slider;

class SliderTest : public UiFixture {
 protected:
  // A 1000 x 100 bar centred on the canvas, x from 40 to 1040, with a fill area and a handle.
  Slider* Bar(Slider::Direction direction = Slider::Direction::LeftToRight) {
    GameObject* bar = Panel(canvas(), "Volume", {540, 960}, {1000, 100});
    GameObject* area = bar->AddChild("FillArea");
    area->rect().Stretch();
    fill_ = area->AddChild("Fill");
    fill_->rect().Stretch();
    handle_ = bar->AddChild("Handle");
    // Lives until Bar returns, so direction, fill, handle and listener are all set while the
    // construction scope is still open.
    engine::World::Construction scope(world());
    auto* slider = bar->AddComponent<Slider>();
    slider->direction = direction;
    slider->fillRect = fill_;
    slider->handleRect = handle_;
    slider->onValueChanged.Connect([this](float v) { heard_.push_back(v); });
    return slider;
  }
  // Replaced on every call of Bar, so they refer to the most recently built slider.
  GameObject* fill_ = nullptr;
  GameObject* handle_ = nullptr;
  std::vector<float> heard_;
};

TEST_F(SliderTest, ValueIsClampedRoundedAndAnnouncedOnlyWhenItChanges) {
  Slider* s = Bar();
  s->maxValue = 10.0f;
  s->SetValue(4.0f);
  s->SetValue(4.0f);
  s->SetValue(12.0f);
  // Clamped to 0 like any other value, but missing from the list of announcements below.
  s->SetValueWithoutNotify(-3.0f);
  EXPECT_EQ(s->value(), 0.0f);
  s->wholeNumbers = true;
  s->SetValue(6.6f);
  // The repeated 4 is silent, 12 is announced as the clamped 10, and 6.6 as the rounded 7.
  EXPECT_EQ(heard_, (std::vector<float>{4.0f, 10.0f, 7.0f}));
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.7f);
  s->SetNormalizedValue(2.0f);
  EXPECT_EQ(s->value(), 10.0f);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInEveryDirection) {
  struct Case {
    Slider::Direction direction;
    Vec2 fillMin, fillMax, handle;
  };
  using D = Slider::Direction;
  // Value 0.25 fills a quarter from the starting end. Reversed directions measure from the far
  // side, 1 - 0.25 = 0.75, and the handle stays at 0.5 across the bar.
  const Case cases[] = {
      {D::LeftToRight, {0, 0}, {0.25f, 1}, {0.25f, 0.5f}},
      {D::RightToLeft, {0.75f, 0}, {1, 1}, {0.75f, 0.5f}},
      {D::BottomToTop, {0, 0}, {1, 0.25f}, {0.5f, 0.25f}},
      {D::TopToBottom, {0, 0.75f}, {1, 1}, {0.5f, 0.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    Slider* s = Bar(c.direction);
    s->SetValue(0.25f);
    EXPECT_EQ(fill_->rect().anchorMin, c.fillMin);
    EXPECT_EQ(fill_->rect().anchorMax, c.fillMax);
    EXPECT_EQ(handle_->rect().anchorMin, c.handle);
    EXPECT_EQ(handle_->rect().anchorMax, c.handle);
    // Removes the old slider and lets a frame pass before the next one is built in the same place.
    world().Destroy(&s->gameObject());
    Frames(1);
  }
}

TEST_F(SliderTest, PointerPressAndDragSetTheValueWhileInteractable) {
  Slider* s = Bar();
  // The bar starts at 40 and is 1000 long: (290 - 40) / 1000 = 0.25. Likewise 840 gives 0.8, and
  // 2000 lies past the end and is held at 1.
  Down({290, 960});  // a quarter along the bar
  EXPECT_FLOAT_EQ(s->value(), 0.25f);
  Move({540, 960});
  Move({840, 1000});
  EXPECT_FLOAT_EQ(s->value(), 0.8f) << "dragging follows the pointer";
  Move({2000, 1000});
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  Up({2000, 1000});

  s->interactable = false;
  Down({290, 960});
  Up({290, 960});
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  // Its own flag goes back on, so that only the group can be what refuses the next press.
  s->interactable = true;
  s->gameObject().AddComponent<engine::ui::CanvasGroup>()->interactable = false;
  Down({290, 960});
  Up({290, 960});
  EXPECT_FLOAT_EQ(s->value(), 1.0f) << "a group above can make it read-only too";
}

class ScrollTest : public UiFixture {
 protected:
  // A 600-unit-high viewport (y 660..1260) over a list of `height` anchored to its top.
  ScrollRect* List(float height) {
    GameObject* view = Panel(canvas(), "List", {540, 960}, {800, 600});
    view->AddComponent<engine::ui::RectMask>();
    content_ = view->AddChild("Content");
    // Anchored and pivoted at the top edge, so the content's y is the distance scrolled: 0 at the
    // top, and the list's height minus 600 at the bottom.
    content_->rect().anchorMin = {0, 1};
    content_->rect().anchorMax = {1, 1};
    content_->rect().pivot = {0.5f, 1};
    content_->rect().sizeDelta = {0, height};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content_;
    scroll->onValueChanged.Connect([this](float v) { positions_.push_back(v); });
    return scroll;
  }
  float Y() const { return content_->rect().anchoredPosition.y; }
  GameObject* content_ = nullptr;
  std::vector<float> positions_;
};

TEST_F(ScrollTest, DraggingStopsAtBothEnds) {
  ScrollRect* scroll = List(1500);
  // Without gliding, the content stays where the pointer left it and exact positions can be
  // checked.
  scroll->inertia = false;
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "starts at the top";
  Down({540, 700});
  Move({540, 1000});
  Move({540, 1300});
  EXPECT_NEAR(Y(), 600.0f, 1e-3f) << "the list stays under the finger from where it went down";
  // From 700 to 2000 would be 1300, but the list can travel only 1500 - 600 = 900. The drag goes
  // on although the pointer has left the viewport.
  Move({540, 2000});
  EXPECT_FLOAT_EQ(Y(), 900.0f) << "never past the bottom of the list";
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
  Up({540, 2000});
  Down({540, 1200});
  // A pull of 1200 back from 900 would end at -300 and is held at 0.
  Move({540, 0});
  Up({540, 0});
  EXPECT_NEAR(Y(), 0.0f, 1e-3f) << "nor past its top";
  EXPECT_FLOAT_EQ(positions_.back(), 1.0f);
}

TEST_F(ScrollTest, AFlickGlidesOnAndSlowsDown) {
  List(3000);
  Down({540, 700});
  // Eight moves carry the list 300 units, out of a range of 2400, so there is plenty left to glide
  // through.
  for (int y = 720; y <= 1000; y += 40) Move({540, static_cast<float>(y)});
  Up({540, 1000});
  float released = Y();
  Frames(1);
  float first = Y() - released;
  EXPECT_GT(first, 0.0f) << "keeps moving after the finger lifts";
  Frames(10);
  float before = Y();
  Frames(1);
  // Compares the distance covered in the twelfth frame after release with that of the first.
  EXPECT_LT(Y() - before, first) << "and slows down";
  Frames(600);
  float settled = Y();
  Frames(10);
  EXPECT_FLOAT_EQ(Y(), settled) << "until it stops";
}

TEST_F(ScrollTest, ShortListsStayAtTheTopAndPositionsAreKeptInRange) {
  // Shorter than the viewport, so there is no range to divide by; the normalized position still
  // reads 1, the top.
  ScrollRect* scroll = List(400);
  Down({540, 1000});
  Move({540, 1200});
  Up({540, 1200});
  EXPECT_FLOAT_EQ(Y(), 0.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);

  // The new height counts from the next call on, with a range of 1600 - 600 = 1000. Normalized
  // positions run downwards from 1, so 600 reads as 1 - 0.6 = 0.4.
  content_->rect().sizeDelta.y = 1600;
  scroll->SetVerticalPosition(600);
  EXPECT_FLOAT_EQ(Y(), 600.0f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.4f);
  scroll->SetVerticalPosition(5000);
  EXPECT_FLOAT_EQ(Y(), 1000.0f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(Y(), 500.0f);
}

}  // namespace
