#pragma once
#include <string>

#include "engine/anim/Color.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "scenes/location/HudLayout.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace scenes {

// Small builders for interface objects, shared by every scene. Positions are canvas units inside the
// parent's rectangle: `anchor` is a point of the parent (0..1 each way), `offset` the pivot's distance
// from it.
engine::GameObject* Node(engine::GameObject* parent, std::string name, engine::Vec2 anchor, engine::Vec2 offset,
                         engine::Vec2 size);
// The same for one of the HUD's slots (scenes/location/HudLayout.h).
engine::GameObject* Node(engine::GameObject* parent, std::string name, const hud::Slot& slot);
// A child that fills its parent.
engine::GameObject* Fill(engine::GameObject* parent, std::string name);
engine::ui::Image* AddImage(engine::GameObject* object, engine::Color color, float cornerRadius = 0.0f);
// An image of named art (see the renderer's art book), untinted unless a colour is given.
engine::ui::Image* AddSprite(engine::GameObject* object, std::string sprite, engine::Color color = {});
engine::ui::Text* AddLabel(engine::GameObject* object, std::string text, float fontSize, engine::Color color,
                           engine::ui::TextAlignment alignment = engine::ui::TextAlignment::MiddleCenter);
// A rounded button with a centred caption; the caption text is a child named "Text".
engine::ui::Button* AddButton(engine::GameObject* object, std::string caption, engine::Color color,
                              float fontSize = 48.0f);
// The same with named art ("ui/button_green") instead of a plain colour.
engine::ui::Button* AddButton(engine::GameObject* object, std::string caption, std::string sprite,
                              float fontSize = 48.0f);

// A root object with a canvas.
engine::GameObject* MakeCanvas(engine::Scene& scene, std::string name, int sortingOrder);
// The scene's game state holder.
void AddGameManager(engine::Scene& scene);
// The overlay that fades out when the scene starts; the canvas's last child, never catching touches.
void AddScreenTransition(engine::GameObject* canvas, engine::Color color);

namespace palette {
inline constexpr engine::Color kNight{0.09f, 0.06f, 0.18f, 1.0f};
inline constexpr engine::Color kPanel{0.16f, 0.12f, 0.30f, 0.97f};
inline constexpr engine::Color kAccent{0.98f, 0.36f, 0.42f, 1.0f};
inline constexpr engine::Color kGreen{0.25f, 0.78f, 0.45f, 1.0f};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.22f, 1.0f};
inline constexpr engine::Color kText{0.97f, 0.96f, 1.0f, 1.0f};
inline constexpr engine::Color kMuted{0.75f, 0.72f, 0.86f, 1.0f};
}  // namespace palette

}  // namespace scenes
