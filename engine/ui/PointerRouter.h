#pragma once
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace engine::ui {

class Button;
struct PointerEventData;

// Turns pointer notices into handler calls on the interface of a world (see PointerHandler for the
// rules). It keeps only weak handles, so objects may die between notices.
class PointerRouter {
 public:
  // Drains the input queue: per-frame flags are cleared, then every notice is applied and routed.
  void ProcessQueued(World& world, Input& in);
  // Applies one notice to the input state and routes it at once.
  void Route(World& world, Input& in, const PointerEvent& event);
  void Reset();

  bool held() const { return held_; }
  bool dragging() const { return dragging_; }
  // The handler that took the current press, if it still lives.
  Component* pressed() const { return press_.get(); }

  // Units the pointer moves before a drag starts.
  static constexpr float kDragThreshold = 10.0f;

 private:
  PointerEventData Data(Vec2 p, GameObject* target) const;
  void Down(World& world, Vec2 p);
  void Move(World& world, Vec2 p);
  void Up(World& world, Vec2 p);

  Handle<Component> press_;
  Handle<Component> drag_;
  Vec2 pressPosition_{};
  Vec2 last_{};
  Vec2 screen_{};
  bool held_ = false;
  bool dragging_ = false;
  bool clickable_ = false;
  bool inside_ = false;
};

// The router of the running game; ResetStatics clears it.
PointerRouter& pointerRouter();

// Adds the frame-start hook that drains engine::input() and routes it through pointerRouter().
void InstallPointerRouting(World& world);

struct PressResult {
  bool ok = false;
  std::string reason;  // why not: "not active", "not interactable", "covered by <path>", ...
  explicit operator bool() const { return ok; }
};

// A real routed click (down and up) at the button's centre, for automation; when the touch could not
// reach the button it says why and touches nothing.
PressResult Press(Button& button);

}  // namespace engine::ui
