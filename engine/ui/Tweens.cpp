/*
 * Builds the float callbacks that animation tracks call with sampled values. Each factory pairs a
 * weak handle with a small write function, and Setter joins them into one callback that looks the
 * target up on every call.
 */
#include "engine/ui/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ui::tween {

namespace {
// Both the handle and the write function are captured by value, so the callback does not depend on
// the factory's locals.
template <class T, class Write>
std::function<void(float)> Setter(Handle<T> target, Write write) {
  return [target, write](float v) {
    if (T* t = target.get()) write(*t, v);
  };
}
}  // namespace

std::function<void(float)> Alpha(Handle<CanvasGroup> group) {
  return Setter(group, [](CanvasGroup& g, float v) { g.alpha = v; });
}
std::function<void(float)> ColorAlpha(Handle<Graphic> graphic) {
  // Writes only the alpha, so red, green and blue can be changed elsewhere while a fade runs.
  return Setter(graphic, [](Graphic& g, float v) { g.color.a = v; });
}
std::function<void(float)> Fill(Handle<Image> image) {
  return Setter(image, [](Image& i, float v) { i.fillAmount = v; });
}
std::function<void(float)> Scale(Handle<GameObject> object) {
  // Overwrites both axes, so beside ScaleX or ScaleY on the same object the last one called wins.
  return Setter(object, [](GameObject& o, float v) { o.rect().localScale = {v, v}; });
}
std::function<void(float)> ScaleX(Handle<GameObject> object) {
  return Setter(object, [](GameObject& o, float v) { o.rect().localScale.x = v; });
}
std::function<void(float)> ScaleY(Handle<GameObject> object) {
  return Setter(object, [](GameObject& o, float v) { o.rect().localScale.y = v; });
}
std::function<void(float)> AnchoredX(Handle<GameObject> object) {
  return Setter(object, [](GameObject& o, float v) { o.rect().anchoredPosition.x = v; });
}
std::function<void(float)> AnchoredY(Handle<GameObject> object) {
  return Setter(object, [](GameObject& o, float v) { o.rect().anchoredPosition.y = v; });
}
std::function<void(float)> Rotation(Handle<GameObject> object) {
  return Setter(object, [](GameObject& o, float v) { o.rect().localRotation = v; });
}
std::function<void(float)> Active(Handle<GameObject> object) {
  // A value of 0.5 already counts as active, while 0.49 hides the object.
  return Setter(object, [](GameObject& o, float v) {
    // Switched only on a change: the track samples every frame, and each switch runs enable steps.
    if ((v >= 0.5f) != o.activeSelf()) o.SetActive(v >= 0.5f);
  });
}

}  // namespace engine::ui::tween
