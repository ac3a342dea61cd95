/*
 * Checks how trees of anchored rectangles turn into boxes in canvas units, with y growing upwards.
 * The first two tests call ResolveChild on hand-made parents, so a failure there points to the
 * arithmetic alone. The LayoutWorld tests build objects under the fixture's canvas and ask for the
 * finished result through ResolveRect. The later ones build on those boxes: group settings
 * gathered along the tree, points converted between screen and local space, and a canvas and
 * camera that grow with a tall screen.
 */
#include <gtest/gtest.h>

#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;
using engine::ui::ResolveChild;
using engine::ui::ResolvedRect;

namespace {

// Takes the actual box first and the expected one second. Each side is compared on its own with a
// float tolerance, so a failure names the field that is off.
void ExpectRect(const Rect& r, Rect want) {
  EXPECT_FLOAT_EQ(r.x, want.x);
  EXPECT_FLOAT_EQ(r.y, want.y);
  EXPECT_FLOAT_EQ(r.width, want.width);
  EXPECT_FLOAT_EQ(r.height, want.height);
}

// Stands in for a resolved parent: box and layout rectangle agree, and the other fields keep their
// defaults.
ResolvedRect Parent(Rect r) {
  ResolvedRect p;
  p.rect = p.layout = r;
  return p;
}

// One row of the table: the transform's fields in the order they are listed, then the box expected
// inside a 1000 x 1000 parent.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, size, scale;
  Rect want;
};

// Size is added to the span between the anchors, and the pivot is the point of the box that gets
// placed. Offset from centre: 500 + 50 - 0.5 * 200 = 450 across and 500 - 20 - 0.5 * 100 = 430 up.
// With margins, a span of 1000 and a size of -40 leave 960, starting at 20. Scale grows the box
// about its pivot, and a negative scale still yields a positive width.
TEST(RectResolution, AnchorsPivotPositionAndScale) {
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1, 1}, {400, 450, 200, 100}},
      {"offset from centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -20}, {200, 100}, {1, 1}, {450, 430, 200, 100}},
      {"bottom-left pivot at bottom-left anchor", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {1, 1}, {10, 20, 30, 40}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}, {1, 1}, {900, 950, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}, {1, 1}, {20, 30, 960, 940}},
      {"stretched across, fixed height at top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {1, 1}, {0, 920, 1000, 80}},
      {"scaled about a centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {2, 2}, {300, 400, 400, 200}},
      {"scaled about a corner pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {1.5f, 0.5f}, {0, 0, 150, 50}},
      {"mirrored keeps its box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {-1, 1}, {400, 450, 200, 100}},
  };
  for (const RectCase& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform rt;
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.size;
    rt.localScale = c.scale;
    ExpectRect(ResolveChild(Parent({0, 0, 1000, 1000}), rt).rect, c.want);
  }
}

TEST(RectResolution, ParentScaleCarriesToChildrenAndFlips) {
  RectTransform parent;
  parent.anchorMin = parent.anchorMax = {0, 0};
  parent.pivot = {0, 0};
  parent.sizeDelta = {200, 200};
  parent.localScale = {2, 2};
  RectTransform child;
  child.anchorMin = child.anchorMax = {1, 1};
  child.pivot = {1, 1};
  child.sizeDelta = {50, 50};
  // The resolved parent is handed on as the child's parent, which is how scale and flip reach the
  // child. Doubled, the parent covers 400 x 400 and the child 100 x 100, so the child starts at
  // 400 - 100 = 300.
  ResolvedRect p = ResolveChild(Parent({0, 0, 1080, 1920}), parent);
  // The child sits in the parent's top-right corner and is doubled with it.
  ExpectRect(ResolveChild(p, child).rect, {300, 300, 100, 100});

  // The parent now covers 0 to 200 with its centre at 100. Unmirrored, the child would span 150 to
  // 200 across; reflected about 100 it spans 0 to 50, while its y stays at 150.
  parent.localScale = {-1, 1};
  parent.pivot = {0.5f, 0.5f};
  parent.anchoredPosition = {100, 100};
  p = ResolveChild(Parent({0, 0, 1080, 1920}), parent);
  ResolvedRect c = ResolveChild(p, child);
  // Mirrored about the parent's centre: the top-right child ends up top-left.
  ExpectRect(c.rect, {0, 150, 50, 50});
  EXPECT_TRUE(c.flipX);
  EXPECT_FALSE(c.flipY);
}

class LayoutWorld : public UiFixture {};

TEST_F(LayoutWorld, ResolveRectWalksFromTheCanvas) {
  engine::GameObject* panel = canvas()->AddChild("Panel");
  panel->rect().Stretch(40, 100, 40, 100);
  engine::GameObject* label = panel->AddChild("Label");
  label->rect().anchorMin = label->rect().anchorMax = {0.5f, 1};
  label->rect().pivot = {0.5f, 1};
  label->rect().sizeDelta = {500, 60};
  label->rect().anchoredPosition = {0, -10};
  // The panel spans 40 to 1040 across and 100 to 1820 up. The label hangs by its top middle 10
  // below (540, 1820), so it starts at 540 - 250 = 290 and 1810 - 60 = 1750.
  auto r = engine::ui::ResolveRect(*label);
  ASSERT_TRUE(r.has_value());
  ExpectRect(r->rect, {290, 1750, 500, 60});

  // With no canvas above it, an object gets an empty result instead of a zero rectangle.
  engine::GameObject* outside = scene().CreateObject("World");
  EXPECT_FALSE(engine::ui::ResolveRect(*outside).has_value());
}

TEST_F(LayoutWorld, CanvasGroupsCombineDownTheTree) {
  using engine::ui::CanvasGroup;
  engine::GameObject* outer = canvas()->AddChild("Outer");
  engine::GameObject* middle = outer->AddChild("Middle");
  engine::GameObject* inner = middle->AddChild("Inner");
  auto* a = outer->AddComponent<CanvasGroup>();
  auto* b = middle->AddComponent<CanvasGroup>();
  a->alpha = 0.5f;
  b->alpha = 0.5f;
  a->interactable = false;
  b->blocksRaycasts = true;

  // Alphas multiply, 0.5 * 0.5 = 0.25, while a single false interactable higher up is enough to
  // switch the result off.
  auto s = engine::ui::EffectiveGroup(*inner);
  EXPECT_FLOAT_EQ(s.alpha, 0.25f);
  EXPECT_FALSE(s.interactable);
  EXPECT_TRUE(s.blocksRaycasts);

  // Only b counts now. An alpha of 0.5 could also come from a alone, so interactable is the value
  // that tells the two apart.
  b->ignoreParentGroups = true;
  s = engine::ui::EffectiveGroup(*inner);
  EXPECT_FLOAT_EQ(s.alpha, 0.5f);
  EXPECT_TRUE(s.interactable);

  b->ignoreParentGroups = false;
  // A disabled group drops out entirely, which leaves a's alpha and its false interactable.
  b->SetEnabled(false);
  s = engine::ui::EffectiveGroup(*inner);
  EXPECT_FLOAT_EQ(s.alpha, 0.5f);
  EXPECT_FALSE(s.interactable);
}

TEST_F(LayoutWorld, PointsInAnElementsOwnSpaceAndMovingItsPivot) {
  // A 400 x 200 panel with its pivot at the bottom left, doubled, under a parent shifted by 100.
  engine::GameObject* parent = canvas()->AddChild("Parent");
  parent->rect().Stretch();
  parent->rect().anchoredPosition = {100, 0};
  engine::GameObject* panel = parent->AddChild("Panel");
  panel->rect().pivot = {0, 0};
  panel->rect().sizeDelta = {400, 200};
  panel->rect().localScale = {2, 2};
  auto r = engine::ui::ResolveRect(*panel);
  ASSERT_TRUE(r);
  ExpectRect(r->LocalRect(), {0, 0, 400, 200});
  EXPECT_EQ(*engine::ui::PivotPosition(*panel), (Vec2{640, 960}));

  struct Case {
    Vec2 canvas, local;
  };
  // The second point is the panel's far corner: 640 + 2 * 400 = 1440. The third lies outside the
  // panel and still converts: (540 - 640) / 2 = -50.
  const Case cases[] = {{{640, 960}, {0, 0}}, {{1440, 1360}, {400, 200}}, {{540, 860}, {-50, -50}}};
  for (const Case& c : cases) {
    Vec2 local{};
    engine::input().SetScreenSize({2160, 3840});  // two pixels per canvas unit
    ASSERT_TRUE(engine::ui::ScreenPointToLocalPointInRectangle(*panel, c.canvas * 2.0f, local));
    EXPECT_NEAR(local.x, c.local.x, 1e-3f);
    EXPECT_NEAR(local.y, c.local.y, 1e-3f);
  }

  // The parent is unscaled, so the anchored position shifts by the plain canvas distance: 300 -
  // 640 = -340 and 500 - 960 = -460.
  ASSERT_TRUE(engine::ui::MovePivotTo(*panel, {300, 500}));
  EXPECT_EQ(*engine::ui::PivotPosition(*panel), (Vec2{300, 500}));
  EXPECT_EQ(panel->rect().anchoredPosition, (Vec2{-340, -460}));

  // A parent scaled to nothing cannot place its children; outside a canvas there is no local space.
  parent->rect().localScale = {0, 0};
  EXPECT_FALSE(engine::ui::MovePivotTo(*panel, {0, 0}));
  // Recognisable start values show that a failed conversion leaves the output argument untouched.
  Vec2 local{7, 7};
  EXPECT_FALSE(engine::ui::ScreenPointToLocalPointInRectangle(*panel, {0, 0}, local));
  EXPECT_EQ(local, (Vec2{7, 7}));
  EXPECT_FALSE(engine::ui::PivotPosition(*scene().CreateObject("Loose")).has_value());
}

// On a 9:20 phone the canvas is 2400 units tall: an element hung from the top edge stays at the top,
// and the world keeps its size per unit and its width, showing more above and below.
TEST_F(LayoutWorld, ATallScreenGivesTheCanvasAndTheCameraItsExtraHeight) {
  engine::GameObject* top = canvas()->AddChild("Top");
  top->rect().anchorMin = top->rect().anchorMax = {0.5f, 1.0f};
  top->rect().sizeDelta = {200, 100};
  auto* camera = scene().CreateObject("Camera")->AddComponent<engine::ui::Camera>();
  camera->orthographicSize = 5.0f;

  // The canvas stays 1080 units wide, so a pixel is two units and 1200 pixels make 2400. Nothing
  // is rebuilt after the change: boxes and camera view follow the screen size in force when they
  // are asked for.
  engine::input().SetScreenSize({540, 1200});
  ExpectRect(engine::ui::Canvas::rootRect(), {0, 0, 1080, 2400});
  ExpectRect(engine::ui::ResolveRect(*top)->rect, {440, 2350, 200, 100});
  // The view is twice the orthographic size at the reference shape, and the extra height stretches
  // it: 10 * 2400 / 1920 = 12.5.
  EXPECT_FLOAT_EQ(camera->viewHeight(), 12.5f);
  EXPECT_FLOAT_EQ(camera->viewHeight() * camera->aspect(), 5.625f) << "the same width as on the reference";
  // The reference view's top edge, 5 units up, is 240 canvas units below the taller canvas's top.
  Vec2 screen = camera->WorldToScreenPoint({0, 5});
  EXPECT_NEAR(engine::ui::Canvas::ScreenToCanvas(screen).y, 2160.0f, 1e-2f);
  Vec2 back = camera->ScreenToWorldPoint(screen);
  EXPECT_NEAR(back.y, 5.0f, 1e-4f);

  engine::input().SetScreenSize({1080, 1920});
  EXPECT_FLOAT_EQ(camera->viewHeight(), 10.0f);
  ExpectRect(engine::ui::ResolveRect(*top)->rect, {440, 1870, 200, 100});
}

}  // namespace
