/*
 * Scales and shifts a panel so that it covers the screen's safe area. Start makes the first fit;
 * from then on Update compares the parent's size in pixels and, on a change, schedules another fit
 * for the end of the frame. Fit relies on the handles taken in OnCreate and leaves the panel as it
 * is while the parent's rectangle cannot be resolved.
 */
#include "game/core/motion/CanvasSafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"

namespace kestrune::hc_kestrune_core {

void CanvasSafeArea::OnCreate() {
  m_RectTransform = &gameObject();
  m_ParentRectTransform = gameObject().parent();
}

void CanvasSafeArea::Start() {
  if (engine::GameObject* parent = m_ParentRectTransform.get()) {
    m_Canvas = parent->GetComponentInParent<engine::ui::Canvas>();
  }
  Fit();
}

void CanvasSafeArea::Update() {
  engine::GameObject* parent = m_ParentRectTransform.get();
  if (!parent) return;
  auto resolved = engine::ui::ResolveRect(*parent);
  if (!resolved) return;
  const float pixelsPerUnit = engine::ui::Canvas::scaleFactor();
  Vector2Int size{static_cast<int>(resolved->rect.width * pixelsPerUnit),
                  static_cast<int>(resolved->rect.height * pixelsPerUnit)};
  if (size == m_PreviousParentSize) return;
  // Stored before the routine starts, so the next frame does not schedule the same fit again.
  m_PreviousParentSize = size;
  StartRoutine(FitAtEndOfFrame());
}

engine::Routine CanvasSafeArea::FitAtEndOfFrame() {
  co_await engine::EndOfFrame{};
  Fit();
}

void CanvasSafeArea::Fit() {
  engine::GameObject* self = m_RectTransform.get();
  engine::GameObject* parent = m_ParentRectTransform.get();
  if (!self || !parent) return;
  auto parentRect = engine::ui::ResolveRect(*parent);
  if (!parentRect) return;

  const engine::Vec2 screen = engine::input().screenSize();
  const engine::Rect area = engine::input().safeArea();
  const float sx = area.width / screen.x;
  const float sy = area.height / screen.y;
  engine::RectTransform& rt = self->rect();
  if (screen.x < screen.y) {
    // One scale serves both axes to keep proportions, so the other axis is corrected through its
    // size: with sx = 1, sy = 0.9 and a layout height of 2000, the height changes by -200.
    rt.sizeDelta = {0.0f, (sy / sx - 1.0f) * parentRect->layout.height};
    rt.localScale = {sx, sx};
  } else {
    rt.sizeDelta = {(sx / sy - 1.0f) * parentRect->layout.width, 0.0f};
    rt.localScale = {sy, sy};
  }
  // The offset is measured in screen pixels; the panel moves in canvas units.
  const float pixelsPerUnit = m_Canvas ? engine::ui::Canvas::scaleFactor() : 1.0f;
  const engine::Vec2 centre = area.Center();
  rt.anchoredPosition = {(centre.x - screen.x * 0.5f) / pixelsPerUnit, (centre.y - screen.y * 0.5f) / pixelsPerUnit};
}

}  // namespace kestrune::hc_kestrune_core
