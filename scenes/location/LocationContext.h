#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {
class Camera;
}

namespace scenes {

enum class LocationId { House, Forest, Gym, Minecraft };

// What every layer of a location scene builds into. The scene's base makes these objects first;
// each layer adds its own objects under them, in the order LocationScene.cpp calls the layers.
//
// Under the canvas, in drawing order: playArea, hud, blur (the overlay behind open popups; inactive
// until a popup turns it on), popups. The hud has a canvas group that the main canvas fades while a
// dialog runs or a popup is open; popups are outside it and stay visible.
struct LocationContext {
  engine::Scene* scene = nullptr;
  LocationId location = LocationId::House;
  engine::GameObject* world = nullptr;     // world sprites behind the interface (room, props, hero)
  engine::ui::Camera* camera = nullptr;    // the main camera, under world: 10 units high, centred at 0 0
  engine::GameObject* canvas = nullptr;    // the main canvas: 1080 wide, 1920 or more high
  engine::GameObject* hud = nullptr;       // counters and bars, under the canvas
  engine::GameObject* playArea = nullptr;  // the full-screen area that takes taps, under the canvas
  engine::GameObject* popups = nullptr;    // popups, above the hud, under the canvas
  engine::GameObject* managers = nullptr;  // objects with no picture
};

// A popup panel under context.popups that fills the screen, hidden: its canvas group is transparent,
// not interactable and lets touches through until the popup opens.
engine::GameObject* AddPopupPanel(LocationContext& context, const char* name);

}  // namespace scenes
