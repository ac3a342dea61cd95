#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

namespace {

bool LaidOut(const GameObject& child) { return child.activeSelf() && !child.destroyQueued(); }

}  // namespace

float LayoutGroup::contentLength() const {
  const bool vertical = axis == Axis::Vertical;
  float length = paddingStart + paddingEnd;
  int count = 0;
  for (const auto& child : gameObject().children()) {
    if (!LaidOut(*child)) continue;
    const GameObject& laid = *child;
    length += vertical ? laid.rect().sizeDelta.y : laid.rect().sizeDelta.x;
    ++count;
  }
  if (count > 0) length += spacing * static_cast<float>(count - 1);
  return length;
}

LayoutGroup::Inputs LayoutGroup::CurrentInputs() const {
  return Inputs{gameObject().layoutVersion(), axis, alignment, spacing, paddingStart, paddingEnd, fitContent};
}

void LayoutGroup::LateUpdate() {
  if (hasBuilt_ && alignment == Alignment::Start && CurrentInputs() == built_) return;
  Rebuild();
}

void LayoutGroup::Rebuild() {
  const bool vertical = axis == Axis::Vertical;
  const float needed = contentLength();
  if (fitContent) {
    (vertical ? rect().sizeDelta.y : rect().sizeDelta.x) = needed;
  }
  float offset = paddingStart;
  // Only a line that is not at the start reads the room its parents give it.
  if (alignment != Alignment::Start) {
    float available = needed;
    if (auto own = ResolveRect(gameObject())) available = vertical ? own->layout.height : own->layout.width;
    offset += alignment == Alignment::Center ? (available - needed) * 0.5f : available - needed;
  }

  for (const auto& child : gameObject().children()) {
    if (!LaidOut(*child)) continue;
    RectTransform& rt = child->rect();
    // Measured from the top edge downward, or from the left edge rightward.
    if (vertical) {
      rt.anchorMin.y = rt.anchorMax.y = 1.0f;
      rt.pivot.y = 1.0f;
      rt.anchoredPosition.y = -offset;
      offset += rt.sizeDelta.y + spacing;
    } else {
      rt.anchorMin.x = rt.anchorMax.x = 0.0f;
      rt.pivot.x = 0.0f;
      rt.anchoredPosition.x = offset;
      offset += rt.sizeDelta.x + spacing;
    }
  }
  // Its own writes above are not changes to answer next frame.
  built_ = CurrentInputs();
  hasBuilt_ = true;
}

}  // namespace engine::ui
