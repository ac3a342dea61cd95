#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A text label. It lets touches through unless raycastTarget is set.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  std::string font;          // font id; the renderer picks the face
  float fontSize = 36.0f;    // canvas units
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;          // break lines at the rectangle's width
  float lineSpacing = 1.0f;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 2.0f;

  // The lines as laid out in the current rectangle, measured with the installed font metrics.
  std::vector<std::string> Lines() const;
  // Height the text needs at the current rectangle width.
  float preferredHeight() const;
  // Width of the longest line without wrapping.
  float preferredWidth() const;
  float lineHeight() const;

 private:
  float LayoutWidth() const;
};

}  // namespace engine::ui
