#include <array>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/locations/LevelMapAnimations.h"
#include "scenes/location/SceneKit.h"
#include "scenes/map/MapParts.h"

namespace scenes::map {
namespace {

using engine::AnimationClip;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;

struct Prop {
  const char* sprite;
  Vec2 at;
  float size;
};

// Trees and rocks kept clear of the path and the plots.
constexpr std::array<Prop, 14> kProps{{{"emoji/🌲", {-420.0f, -760.0f}, 130.0f},
                                       {"emoji/🌳", {-300.0f, -560.0f}, 150.0f},
                                       {"emoji/🌲", {420.0f, -380.0f}, 120.0f},
                                       {"emoji/🌼", {20.0f, -720.0f}, 70.0f},
                                       {"emoji/🌲", {-440.0f, -60.0f}, 140.0f},
                                       {"emoji/🪨", {-40.0f, -80.0f}, 80.0f},
                                       {"emoji/🌳", {440.0f, 300.0f}, 140.0f},
                                       {"emoji/🌷", {60.0f, 330.0f}, 70.0f},
                                       {"emoji/🌲", {-430.0f, 250.0f}, 120.0f},
                                       {"emoji/🌲", {-450.0f, 640.0f}, 130.0f},
                                       {"emoji/🌳", {150.0f, 620.0f}, 140.0f},
                                       {"emoji/⛰️", {380.0f, 600.0f}, 170.0f},
                                       {"emoji/🌼", {-60.0f, 200.0f}, 60.0f},
                                       {"emoji/🍄", {90.0f, -470.0f}, 60.0f}}};

void AddProp(GameObject* parent, const Prop& prop, int index) {
  GameObject* object = Node(parent, "Prop" + std::to_string(index), {0.5f, 0.5f}, prop.at, {prop.size, prop.size});
  engine::ui::Image* image = AddSprite(object, prop.sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
}

// Something that drifts across the sky every `period` seconds.
void AddDrifter(GameObject* parent, const char* name, const char* sprite, float y, float size, float from, float to,
                float length, float period) {
  GameObject* object = Node(parent, name, {0.5f, 0.5f}, {from, y}, {size, size * 0.7f});
  engine::ui::Image* image = AddSprite(object, sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  auto* animation = object->AddComponent<engine::Animation>();
  Handle<GameObject> target(object);
  animation->AddClip(AnimationClip("Drift", length).Tween(
      [target](float x) {
        if (target) target->rect().anchoredPosition.x = x;
      },
      from, to, engine::Interpolation::Linear));
  animation->playAutomatically = true;
  auto* replay = object->AddComponent<kestrune::LevelMapAnimations>();
  replay->animationName = "Drift";
  replay->timer = period;
}

}  // namespace

void AddScenery(GameObject* canvas) {
  GameObject* scenery = Fill(canvas, "Scenery");
  for (std::size_t i = 0; i < kProps.size(); ++i) AddProp(scenery, kProps[i], static_cast<int>(i));
  AddDrifter(scenery, "Cloud", "emoji/☁️", 700.0f, 200.0f, -560.0f, 1200.0f, 40.0f, 42.0f);
  AddDrifter(scenery, "CloudLow", "emoji/☁️", 180.0f, 150.0f, 1200.0f, -650.0f, 50.0f, 30.0f);
  AddDrifter(scenery, "Birds", "emoji/🐦", 520.0f, 70.0f, -640.0f, 700.0f, 9.0f, 16.0f);
}

}  // namespace scenes::map
