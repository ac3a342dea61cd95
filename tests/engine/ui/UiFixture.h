/*
 * Gives UI tests a canvas to build on and helpers that send pointer input to it. Each pointer
 * helper queues its notices and then runs one frame, so the effects can be checked as soon as it
 * returns.
 */
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRouter.h"
#include "tests/common/WorldFixture.h"

// A world with one canvas and pointer routing installed; taps are given in canvas units.
class UiFixture : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    engine::ui::InstallPointerRouting(world());
    canvas_ = scene().CreateObject("Canvas");
    canvas_->AddComponent<engine::ui::Canvas>();
  }

  engine::GameObject* canvas() { return canvas_; }

  // A child with an image that catches touches, placed by its centre and size in canvas units.
  engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                            engine::Vec2 size) {
    engine::GameObject* o = parent->AddChild(name);
    engine::RectTransform& rt = o->rect();
    // Both anchors sit on the parent's bottom left corner, so the position counts from there and
    // sizeDelta is the full size.
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    o->AddComponent<engine::ui::Image>();
    return o;
  }
  engine::ui::Button* ButtonAt(engine::GameObject* parent, const std::string& name, engine::Vec2 centre,
                               engine::Vec2 size = {200, 100}) {
    return Panel(parent, name, centre, size)->AddComponent<engine::ui::Button>();
  }

  // Flips y, as fractions count from the top: (540, 480) becomes (0.5, 0.75). It holds only while
  // the screen has the 1080 x 1920 proportions, without bars or a taller canvas.
  static engine::Vec2 Fraction(engine::Vec2 canvasPoint) {
    return {canvasPoint.x / 1080.0f, 1.0f - canvasPoint.y / 1920.0f};
  }
  void Down(engine::Vec2 p) {
    engine::Vec2 f = Fraction(p);
    engine::input().PushDown(f.x, f.y);
    Frames(1);
  }
  void Move(engine::Vec2 p) {
    engine::Vec2 f = Fraction(p);
    engine::input().PushMove(f.x, f.y);
    Frames(1);
  }
  void Up(engine::Vec2 p) {
    engine::Vec2 f = Fraction(p);
    // The move comes first because an up has no position of its own.
    engine::input().PushMove(f.x, f.y);
    engine::input().PushUp();
    Frames(1);
  }
  // Takes two frames, one for the down and one for the up.
  void Tap(engine::Vec2 p) {
    Down(p);
    Up(p);
  }
  engine::GameObject* canvas_ = nullptr;
};
