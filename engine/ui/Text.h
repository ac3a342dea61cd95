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

  // The size the text is drawn and laid out at: fontSize times the program's text scale, made
  // smaller where the larger text would not fit the rectangle, though never below fontSize.
  float shownSize() const;
  // The lines as laid out in the current rectangle at shownSize, measured with the installed font metrics.
  std::vector<std::string> Lines() const;
  // Height the text needs at the current rectangle width.
  float preferredHeight() const;
  // Width of the longest line without wrapping, at fontSize times the text scale.
  float preferredWidth() const;
  float lineHeight() const;

 private:
  struct Fitted {
    std::string text, font;
    float fontSize = 0.0f, scale = 0.0f, width = 0.0f, height = 0.0f, lineSpacing = 0.0f;
    bool wrap = false;
    float size = 0.0f;
  };
  float LayoutWidth() const;
  bool Fits(float size, float width, float height) const;

  mutable Fitted fitted_;  // the last fit, measured again only when something it depends on changes
};

// The "larger text" setting: every text is drawn this many times its size where it fits (1 by default).
void SetTextScale(float scale);
float TextScale();

}  // namespace engine::ui
