#pragma once
#include <functional>

#include "engine/core/Handle.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;

// Setters for animation tracks (AnimationClip::Track and Tween) that write one property of an
// interface element. Each holds a weak handle, so a clip that outlives its target writes nothing.
namespace tween {

std::function<void(float)> Alpha(Handle<CanvasGroup> group);        // group opacity
std::function<void(float)> ColorAlpha(Handle<Graphic> graphic);     // the colour's alpha
std::function<void(float)> Fill(Handle<Image> image);               // fill amount
std::function<void(float)> Scale(Handle<GameObject> object);        // uniform local scale
std::function<void(float)> ScaleX(Handle<GameObject> object);
std::function<void(float)> ScaleY(Handle<GameObject> object);
std::function<void(float)> AnchoredX(Handle<GameObject> object);
std::function<void(float)> AnchoredY(Handle<GameObject> object);
std::function<void(float)> Rotation(Handle<GameObject> object);     // degrees, counter-clockwise
// Active while the value is at least 0.5: with constant keys, shows or hides an object mid-clip.
std::function<void(float)> Active(Handle<GameObject> object);

}  // namespace tween
}  // namespace engine::ui
