#include "engine/ui/LayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

namespace {

std::vector<GameObject*> LaidOut(const GameObject& object) {
  std::vector<GameObject*> out;
  for (const auto& child : object.children()) {
    if (child->activeSelf() && !child->destroyQueued()) out.push_back(child.get());
  }
  return out;
}

}  // namespace

float LayoutGroup::contentLength() const {
  const bool vertical = axis == Axis::Vertical;
  float length = paddingStart + paddingEnd;
  std::vector<GameObject*> children = LaidOut(gameObject());
  for (GameObject* child : children) length += vertical ? child->rect().sizeDelta.y : child->rect().sizeDelta.x;
  if (!children.empty()) length += spacing * static_cast<float>(children.size() - 1);
  return length;
}

void LayoutGroup::Rebuild() {
  const bool vertical = axis == Axis::Vertical;
  const float needed = contentLength();
  if (fitContent) {
    (vertical ? rect().sizeDelta.y : rect().sizeDelta.x) = needed;
  }
  float available = needed;
  if (auto own = ResolveRect(gameObject())) available = vertical ? own->layout.height : own->layout.width;
  float offset = paddingStart;
  if (alignment == Alignment::Center) offset += (available - needed) * 0.5f;
  if (alignment == Alignment::End) offset += available - needed;

  for (GameObject* child : LaidOut(gameObject())) {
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
}

}  // namespace engine::ui
