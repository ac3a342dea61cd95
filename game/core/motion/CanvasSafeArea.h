#pragma once
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
}

namespace kestrune::hc_kestrune_core {

struct Vector2Int {
  int x = 0;
  int y = 0;
  friend bool operator==(Vector2Int a, Vector2Int b) = default;
};

// Fits a full-screen panel (stretched over its parent) to the screen's safe area, and again
// whenever the parent's size on screen changes.
class CanvasSafeArea : public engine::Component {
 public:
  void OnCreate() override;
  void Start() override;
  void Update() override;

  void Fit();

 private:
  engine::Routine FitAtEndOfFrame();

  engine::Handle<engine::GameObject> m_RectTransform;
  engine::Handle<engine::GameObject> m_ParentRectTransform;
  engine::Handle<engine::ui::Canvas> m_Canvas;
  Vector2Int m_PreviousParentSize;
};

}  // namespace kestrune::hc_kestrune_core
