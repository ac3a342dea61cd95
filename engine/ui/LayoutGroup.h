#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace engine::ui {

// Lines up the active children of its object one after another: top to bottom (vertical) or left
// to right (horizontal), each at its own size along the line, with spacing between them and
// padding inside the edges. Along the line it places them through their anchors, pivot and
// anchored position; across it leaves them as they are. With fitContent the object's own size
// along the line becomes what the children need (a scroll list's content). It lays out in
// LateUpdate, after the frame's changes, and at once on Rebuild. LateUpdate does nothing while none
// of what the line reads changed: its settings, its object's transform, the children's transforms and
// which children are laid out. A centred or end-aligned line also reads the size its parents give it,
// so it lays out every frame.
class LayoutGroup : public Component {
 public:
  enum class Axis { Vertical, Horizontal };
  enum class Alignment { Start, Center, End };  // where a shorter line sits: top/left, middle, bottom/right

  Axis axis = Axis::Vertical;
  Alignment alignment = Alignment::Start;
  float spacing = 0.0f;
  float paddingStart = 0.0f;  // top or left
  float paddingEnd = 0.0f;    // bottom or right
  bool fitContent = false;

  void Rebuild();
  // Length of the line of children with padding and spacing.
  float contentLength() const;

  void OnEnable() override { Rebuild(); }
  void LateUpdate() override;

 private:
  // What the last layout was made from.
  struct Inputs {
    std::uint64_t version = 0;
    Axis axis = Axis::Vertical;
    Alignment alignment = Alignment::Start;
    float spacing = 0.0f;
    float paddingStart = 0.0f;
    float paddingEnd = 0.0f;
    bool fitContent = false;
    bool operator==(const Inputs&) const = default;
  };
  Inputs CurrentInputs() const;

  Inputs built_;
  bool hasBuilt_ = false;
};

}  // namespace engine::ui
