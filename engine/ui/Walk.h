#pragma once
#include <functional>

#include "engine/core/Transform.h"

namespace engine {
class GameObject;
class ParticleSystem;
class World;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class Image;
class SpriteRenderer;
class Text;

enum class DrawKind { Sprite, Image, Text, Particles };
enum class DrawSpace { World, Canvas };

// One thing to draw, in the order to draw it: world sprites and world particles first (by sorting
// order), then each canvas depth first, parents before children, later siblings on top.
struct DrawItem {
  DrawKind kind = DrawKind::Image;
  DrawSpace space = DrawSpace::Canvas;
  const GameObject* object = nullptr;
  const Canvas* canvas = nullptr;  // canvas items only
  // Exactly one of these is set, as `kind` says.
  const Image* image = nullptr;
  const Text* text = nullptr;
  const SpriteRenderer* sprite = nullptr;
  const ParticleSystem* particles = nullptr;
  const Graphic* graphic = nullptr;  // the image or text as a Graphic (colour, raycastTarget)

  // Canvas units (origin bottom left) or world units. For particles the emitter's rectangle; the
  // particles sit at `pivot` + scale * their position.
  Rect rect{};
  Vec2 pivot{};
  Vec2 scale{1.0f, 1.0f};  // accumulated; font sizes and particle sizes scale by its absolute value
  float rotation = 0.0f;   // degrees about `pivot`
  bool flipX = false;
  bool flipY = false;
  // Canvas items: the effective canvas-group state. Multiply alpha into the colour's alpha.
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Canvas items under a RectMask: draw only inside `clip` (canvas units).
  bool clipped = false;
  Rect clip{};
};

using DrawVisitor = std::function<void(const DrawItem&)>;

// Everything visible: active objects with enabled components, in draw order.
void Walk(World& world, const DrawVisitor& visit);
// The canvas part of Walk alone (what touches can land on).
void WalkCanvases(World& world, const DrawVisitor& visit);

}  // namespace engine::ui
