#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::PointerEventData;

namespace {

// Records what a play area would hear.
class PlayArea : public engine::Component, public engine::ui::PointerHandler {
 public:
  void OnPointerDown(const PointerEventData& e) override { log.push_back("down " + Where(e.position)); }
  void OnPointerUp(const PointerEventData& e) override { log.push_back("up " + Where(e.position)); }
  void OnPointerClick(const PointerEventData&) override { log.push_back("click"); }
  // Rounded: a point given in screen fractions comes back a hair off in canvas units.
  static std::string Where(Vec2 p) { return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)); }
  std::vector<std::string> log;
};

class PointerRouting : public UiFixture {
 protected:
  int Clicks(Button* b) {
    auto it = clicks_.find(b);
    return it == clicks_.end() ? 0 : it->second;
  }
  void Count(Button* b) {
    b->onClick.Connect([this, b] { ++clicks_[b]; });
  }
  std::map<Button*, int> clicks_;
};

TEST_F(PointerRouting, OverlayThatDoesNotBlockRaycastsLetsTouchesThrough) {
  Button* button = ButtonAt(canvas(), "Button", {540, 960});
  Count(button);
  GameObject* overlay = Panel(canvas(), "Overlay", {540, 960}, {1080, 1920});
  auto* group = overlay->AddComponent<CanvasGroup>();

  Tap({540, 960});
  EXPECT_EQ(Clicks(button), 0) << "the overlay catches the touch";
  auto result = engine::ui::Press(*button);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, "covered by Canvas/Overlay");

  group->blocksRaycasts = false;
  Tap({540, 960});
  EXPECT_EQ(Clicks(button), 1);
  EXPECT_TRUE(engine::ui::Press(*button).ok);
  EXPECT_EQ(Clicks(button), 2);

  // A hidden (inactive) overlay catches nothing either.
  group->blocksRaycasts = true;
  overlay->SetActive(false);
  Tap({540, 960});
  EXPECT_EQ(Clicks(button), 3);
}

TEST_F(PointerRouting, NonInteractableParentGroupDisablesButtonButStillCatches) {
  GameObject* popup = Panel(canvas(), "Popup", {540, 960}, {800, 800});
  auto* group = popup->AddComponent<CanvasGroup>();
  Button* button = ButtonAt(popup, "Close", {400, 400});
  Count(button);
  int downs = 0;
  button->onPointerDown.Connect([&downs] { ++downs; });

  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_TRUE(button->LooksDisabled());
  Down({540, 960});
  EXPECT_FALSE(button->isPressed());
  Up({540, 960});
  EXPECT_EQ(Clicks(button), 0);
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(engine::ui::Press(*button).reason, "not interactable");

  group->interactable = true;
  Down({540, 960});
  EXPECT_TRUE(button->isPressed());
  Up({540, 960});
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(Clicks(button), 1);
  EXPECT_EQ(downs, 1);

  popup->SetActive(false);
  EXPECT_EQ(engine::ui::Press(*button).reason, "not active");
}

TEST_F(PointerRouting, TopmostSiblingWins) {
  GameObject* row = canvas()->AddChild("Row");
  row->rect().Stretch();
  Button* first = ButtonAt(row, "First", {540, 960});
  Button* second = ButtonAt(row, "Second", {600, 960});
  Count(first);
  Count(second);

  Tap({570, 960});  // where they overlap
  EXPECT_EQ(Clicks(first), 0);
  EXPECT_EQ(Clicks(second), 1);
  Tap({460, 960});  // only the first is there
  EXPECT_EQ(Clicks(first), 1);

  first->gameObject().SetAsLastSibling();
  Tap({570, 960});
  EXPECT_EQ(Clicks(first), 2);
  EXPECT_EQ(Clicks(second), 1);

  // A later canvas sits above an earlier one unless its sorting order says otherwise.
  GameObject* hud = scene().CreateObject("Hud");
  auto* hudCanvas = hud->AddComponent<engine::ui::Canvas>();
  Button* cover = ButtonAt(hud, "Cover", {570, 960});
  Count(cover);
  Tap({570, 960});
  EXPECT_EQ(Clicks(cover), 1);
  hudCanvas->sortingOrder = -1;
  Tap({570, 960});
  EXPECT_EQ(Clicks(first), 3);
}

TEST_F(PointerRouting, ClickNeedsDownAndUpOnTheSameButton) {
  Button* a = ButtonAt(canvas(), "A", {300, 960});
  Button* b = ButtonAt(canvas(), "B", {800, 960});
  Count(a);
  Count(b);

  Down({300, 960});
  Up({800, 960});
  EXPECT_EQ(Clicks(a), 0);
  EXPECT_EQ(Clicks(b), 0);
  EXPECT_FALSE(a->isPressed());

  // Sliding off shows the button released; coming back and lifting there still clicks.
  Down({300, 960});
  Move({800, 960});
  EXPECT_FALSE(a->isPressed());
  Move({310, 950});
  EXPECT_TRUE(a->isPressed());
  Up({310, 950});
  EXPECT_EQ(Clicks(a), 1);
  EXPECT_EQ(Clicks(b), 0);

  // A label on the button lets the touch through to it; a touch on empty canvas reaches nothing.
  GameObject* label = a->gameObject().AddChild("Label");
  label->AddComponent<engine::ui::Text>()->text = "Buy";
  Tap({300, 960});
  EXPECT_EQ(Clicks(a), 2);
  Tap({540, 200});
  EXPECT_EQ(Clicks(a) + Clicks(b), 2);
}

TEST_F(PointerRouting, HandlersTakeDownAndUpWithCanvasPositions) {
  GameObject* areaObject = Panel(canvas(), "PlayArea", {540, 960}, {1080, 1920});
  auto* area = areaObject->AddComponent<PlayArea>();
  Button* shop = ButtonAt(areaObject, "Shop", {540, 1800});
  Count(shop);

  Down({100, 200});
  EXPECT_TRUE(engine::input().buttonHeld());
  EXPECT_TRUE(engine::input().pressedThisFrame());
  Frames(1);
  EXPECT_FALSE(engine::input().pressedThisFrame());
  Up({120, 220});
  EXPECT_TRUE(engine::input().releasedThisFrame());
  EXPECT_EQ(area->log, (std::vector<std::string>{"down 100,200", "up 120,220", "click"}));

  // The button in front of the play area takes its own touches.
  area->log.clear();
  Tap({540, 1800});
  EXPECT_EQ(Clicks(shop), 1);
  EXPECT_TRUE(area->log.empty());

  // A handler that dies while held is simply not told about the up.
  Down({100, 200});
  world().Destroy(areaObject);
  Frames(1);
  Up({100, 200});
  EXPECT_EQ(engine::ui::pointerRouter().pressed(), nullptr);
}

TEST_F(PointerRouting, DraggingAListReleasesTheButtonWithoutClick) {
  GameObject* view = Panel(canvas(), "List", {540, 960}, {800, 600});
  view->AddComponent<engine::ui::RectMask>();
  auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
  GameObject* content = view->AddChild("Content");
  content->rect().anchorMin = {0, 1};
  content->rect().anchorMax = {1, 1};
  content->rect().pivot = {0.5f, 1};
  content->rect().sizeDelta = {0, 1500};
  scroll->content = content;
  scroll->inertia = false;  // the content stops where the finger leaves it
  Button* entry = ButtonAt(content, "Entry", {400, -100});
  entry->gameObject().rect().anchorMin = entry->gameObject().rect().anchorMax = {0, 1};  // near the top
  Count(entry);

  // The entry's centre is inside the view at first.
  Vec2 onEntry{540, 1160};
  Tap(onEntry);
  EXPECT_EQ(Clicks(entry), 1);

  Down(onEntry);
  Move({540, 1200});
  Move({540, 1300});
  Up({540, 1300});
  EXPECT_EQ(Clicks(entry), 1) << "a drag is not a click";
  EXPECT_FLOAT_EQ(content->rect().anchoredPosition.y, 140.0f);

  // Scrolled on, the entry leaves the view: the mask keeps touches there from reaching it.
  scroll->SetVerticalPosition(500);
  Tap({540, 1160 + 500});
  EXPECT_EQ(Clicks(entry), 1);
  EXPECT_NE(engine::ui::Press(*entry).reason, "");
}

}  // namespace
