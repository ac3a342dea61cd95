/*
 * Declares the interface types by name, so that headers can use pointers and references to them
 * without including their definitions.
 */
#pragma once

namespace engine::ui {

class Button;
class Camera;
class Canvas;
class CanvasGroup;
class FontMetrics;
class Graphic;
class Image;
class LayoutGroup;
class PointerHandler;
class PointerRouter;
class RectMask;
class ScrollRect;
class Slider;
class SpriteRenderer;
class Text;
struct DrawItem;
struct GroupState;
struct PointerEventData;
struct ResolvedRect;

}  // namespace engine::ui
