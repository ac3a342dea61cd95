/*
 * Puts two clouds and a flock of birds over the landscape. Each is a picture with a non-looping
 * "Drift" clip that moves it sideways; the clip plays by itself the first time, and a
 * LevelMapAnimations component with the period as its timer is set up to repeat it.
 */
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

// Something that drifts across the sky every `period` seconds.
void AddDrifter(GameObject* parent, const char* name, const char* sprite, float y, float size, float from, float to,
                float length, float period) {
  GameObject* object = Node(parent, name, {0.5f, 0.5f}, {from, y}, {size, size * 0.7f});
  engine::ui::Image* image = AddSprite(object, sprite);
  image->preserveAspect = true;
  image->raycastTarget = false;
  auto* animation = object->AddComponent<engine::Animation>();
  Handle<GameObject> target(object);
  // Writes only x, so the height given to Node stays as it is. Linear keeps the speed even: the
  // upper cloud covers 1760 units in 40 s, 44 a second.
  animation->AddClip(AnimationClip("Drift", length).Tween(
      [target](float x) {
        if (target) target->rect().anchoredPosition.x = x;
      },
      from, to, engine::Interpolation::Linear));
  animation->playAutomatically = true;
  auto* replay = object->AddComponent<kestrune::LevelMapAnimations>();
  // Must match the clip's name above.
  replay->animationName = "Drift";
  replay->timer = period;
}

}  // namespace

void AddScenery(GameObject* canvas) {
  GameObject* scenery = Fill(canvas, "Scenery");
  AddDrifter(scenery, "Cloud", "levelmap/cloud", 700.0f, 200.0f, -560.0f, 1200.0f, 40.0f, 42.0f);
  AddDrifter(scenery, "CloudLow", "levelmap/cloud", 180.0f, 150.0f, 1200.0f, -650.0f, 50.0f, 30.0f);
  // Starts at -640, outside the 1080 wide landscape whose left edge is at -540, and crosses in 9
  // of every 16 seconds.
  AddDrifter(scenery, "Birds", "levelmap/bird", 520.0f, 90.0f, -640.0f, 700.0f, 9.0f, 16.0f);
}

}  // namespace scenes::map
