/*
 * Checks the list of things to draw that Walk produces, without drawing any of them. The fixture
 * collects the items in the order they are visited, and the tests compare either the order of
 * names or the data on a single item. That order is the painting order, so what comes later lies
 * on top. Opacity, flips and clip rectangles arrive already combined from the objects above.
 */
#include "engine/ui/Walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::ui::DrawItem;
using engine::ui::DrawKind;

class WalkTest : public UiFixture {
 protected:
  // Items are copied out of the callback, but the object and component pointers inside them still
  // refer to the live world.
  std::vector<DrawItem> Items() {
    std::vector<DrawItem> out;
    engine::ui::Walk(world(), [&out](const DrawItem& item) { out.push_back(item); });
    return out;
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const DrawItem& item : Items()) out.push_back(item.object->name());
    return out;
  }
  // Returns the first match as a pointer into the caller's vector, or null if the name was not
  // drawn. The caller must keep that vector in a variable; a pointer into a temporary list would
  // dangle.
  const DrawItem* ItemOf(const std::vector<DrawItem>& items, const std::string& name) {
    for (const DrawItem& item : items) {
      if (item.object->name() == name) return &item;
    }
    return nullptr;
  }
};

TEST_F(WalkTest, WorldFirstByOrderThenCanvasesParentsBeforeChildren) {
  GameObject* panel = Panel(canvas(), "Panel", {540, 960}, {800, 800});
  Panel(panel, "Icon", {100, 100}, {50, 50});
  GameObject* label = panel->AddChild("Label");
  label->AddComponent<engine::ui::Text>()->text = "Shop";
  Panel(canvas(), "Overlay", {540, 960}, {1080, 1920});

  GameObject* back = scene().CreateObject("Backdrop");
  back->AddComponent<engine::ui::SpriteRenderer>()->sortingOrder = -5;
  // Created before Coins but given a higher order, so the result shows sorting and not creation
  // order.
  GameObject* hero = scene().CreateObject("Hero");
  hero->AddComponent<engine::ui::SpriteRenderer>()->sortingOrder = 2;
  GameObject* coins = scene().CreateObject("Coins");
  coins->AddComponent<engine::ParticleSystem>()->sortingOrder = 1;

  GameObject* hud = scene().CreateObject("Hud");
  // The canvas made last has the lowest order, so its bar comes before the main canvas's panels
  // but still after everything in the world.
  hud->AddComponent<engine::ui::Canvas>()->sortingOrder = -1;
  Panel(hud, "HudBar", {540, 1800}, {1080, 200});

  EXPECT_EQ(Names(), (std::vector<std::string>{"Backdrop", "Coins", "Hero", "HudBar", "Panel", "Icon", "Label",
                                               "Overlay"}));

  // Inactive objects and disabled components draw nothing; nor does a disabled canvas.
  panel->SetActive(false);
  hero->GetComponent<engine::ui::SpriteRenderer>()->SetEnabled(false);
  hud->GetComponent<engine::ui::Canvas>()->SetEnabled(false);
  // Switching off the panel object takes Icon and Label with it, while Hero and Hud lose only a
  // component and stay active themselves.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Backdrop", "Coins", "Overlay"}));
}

TEST_F(WalkTest, ItemsCarryWhatTheRendererNeeds) {
  GameObject* popup = Panel(canvas(), "Popup", {540, 960}, {800, 1000});
  auto* group = popup->AddComponent<engine::ui::CanvasGroup>();
  group->alpha = 0.5f;
  group->interactable = false;
  // Panel places a child from its parent's lower left corner. Popup starts at (140, 460), so
  // Inner's centre is at (540, 960) and its box starts at (440, 860).
  GameObject* inner = Panel(popup, "Inner", {400, 500}, {200, 200});
  inner->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
  inner->rect().localScale = {-1, 1};
  inner->rect().localRotation = 30.0f;
  auto* image = inner->GetComponent<engine::ui::Image>();
  image->sprite = "icon_coin";
  image->type = engine::ui::ImageType::Filled;
  // Left out of range on purpose: the item points at the component itself, and clampedFill is what
  // brings the value down to 1.
  image->fillAmount = 1.5f;
  image->color = {1.0f, 0.8f, 0.0f, 1.0f};

  auto items = Items();
  const DrawItem* item = ItemOf(items, "Inner");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind, DrawKind::Image);
  EXPECT_EQ(item->image, image);
  EXPECT_EQ(item->graphic, image);
  EXPECT_EQ(item->image->sprite, "icon_coin");
  EXPECT_FLOAT_EQ(item->image->clampedFill(), 1.0f);
  EXPECT_FLOAT_EQ(item->alpha, 0.25f) << "group opacities multiply";
  // Inner's own group leaves this on; the false comes from the popup's group above.
  EXPECT_FALSE(item->interactable);
  EXPECT_TRUE(item->flipX);
  EXPECT_FLOAT_EQ(item->rotation, 30.0f);
  // The box is the unrotated one and ignores the mirroring too. Rotation and flip travel
  // separately, with the pivot as the point to turn about.
  EXPECT_EQ(item->rect.x, 440.0f);
  EXPECT_EQ(item->rect.y, 860.0f);
  EXPECT_EQ(item->pivot, (engine::Vec2{540, 960}));
  EXPECT_EQ(item->canvas, canvas()->GetComponent<engine::ui::Canvas>());
}

TEST_F(WalkTest, MasksClipTheirSubtreeAndNest) {
  GameObject* view = Panel(canvas(), "View", {540, 960}, {400, 400});
  view->AddComponent<engine::ui::RectMask>();
  // View covers 340 to 740 across and InnerView 440 to 840, both 760 to 1160 up. Their overlap is
  // 440 to 740, which gives the width of 300 expected for Entry.
  GameObject* inner = Panel(view, "InnerView", {300, 200}, {400, 400});
  inner->AddComponent<engine::ui::RectMask>();
  Panel(inner, "Entry", {0, 0}, {10, 10});

  auto items = Items();
  EXPECT_FALSE(ItemOf(items, "View")->clipped) << "a mask clips what is below it, not itself";
  const DrawItem* innerItem = ItemOf(items, "InnerView");
  EXPECT_TRUE(innerItem->clipped);
  // InnerView has a mask of its own but is cut only by View's, hence the left edge at 340.
  EXPECT_EQ(innerItem->clip.x, 340.0f);
  const DrawItem* entry = ItemOf(items, "Entry");
  ASSERT_TRUE(entry->clipped);
  EXPECT_EQ(entry->clip.x, 440.0f);
  EXPECT_EQ(entry->clip.y, 760.0f);
  EXPECT_EQ(entry->clip.width, 300.0f) << "inside both masks";
  EXPECT_EQ(entry->clip.height, 400.0f);
}

}  // namespace
