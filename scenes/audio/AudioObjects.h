#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace scenes {

// The audio manager with a row for every effect and theme, on a root object of its own (it moves to
// the objects that survive loads). Every scene that may come first in a run holds one; copies in
// later scenes remove themselves.
void AddAudioManager(engine::Scene& scene);
// The scene's music choice: the saved main theme in the first scene of a run, the other main theme
// in every later scene that has one.
void AddMusicController(engine::GameObject* parent);
// A soft haptic tap and the click sound on every press of the button on this object.
void AddClickFeedback(engine::GameObject* buttonObject);

}  // namespace scenes
