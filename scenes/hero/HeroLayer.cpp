/*
 * Places the hero in a location scene and connects his parts: the skeleton doll, the sprite that
 * gives it a box, the motion component, the speech bubble and the coin emitter. The location's
 * design is loaded first, since it names the skeleton file and the setup animation. The Torbek
 * component comes last and receives the finished parts. Parsed skeletons are kept in a static
 * cache, so scenes using the same file share one copy.
 */
#include <map>
#include <memory>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StaticState.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/economy/EconomyData.h"
#include "game/hero/Torbek.h"
#include "game/hero/TorbekData.h"
#include "game/upgrades/HeroMotion.h"
#include "scenes/location/Layers.h"
#include "services/skeleton/SkeletonAnimation.h"
#include "services/skeleton/SkeletonJson.h"

namespace scenes {
namespace {

using engine::GameObject;
using kestrune::TorbekLocation;

// The hero stands on the room's floor, in the middle of the camera's 10-unit-high view, his feet clear of the
// bottom menu.
constexpr float kHeroHeight = 4.4f;
// The hero is positioned by his centre, so half his height is added to this: -3.05 + 2.2 = -0.85.
// With a view 10 units high the bottom edge is at -5, which leaves 1.95 units below the feet.
constexpr float kFeetY = -3.05f;

TorbekLocation ToTorbekLocation(LocationId id) {
  switch (id) {
    case LocationId::House: return TorbekLocation::House;
    case LocationId::Forest: return TorbekLocation::Forest;
    case LocationId::Gym: return TorbekLocation::Gym;
    case LocationId::Minecraft: return TorbekLocation::Minecraft;
  }
  return TorbekLocation::House;
}

// Skeleton files are read once and shared by every location scene that wears them.
std::shared_ptr<const skeleton::SkeletonData> SkeletonFile(const std::string& name) {
  // The static reset empties this map, and the flag beside it makes sure the reset is registered
  // once, on the first call.
  static std::map<std::string, std::shared_ptr<const skeleton::SkeletonData>> loaded;
  static const bool registered = [] {
    engine::RegisterStaticReset([] { loaded.clear(); });
    return true;
  }();
  (void)registered;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  skeleton::SkeletonDataResult result = skeleton::LoadSkeletonData(kestrune::DataFolder() / name);
  // A failed load is not cached, so the file is tried again on the next request. Callers get null
  // and have to cope without a skeleton.
  if (!result) {
    engine::log::Error(result.error);
    return nullptr;
  }
  return loaded[name] = result.data;
}

engine::Handle<engine::ParticleSystem> AddMoney(GameObject* hero) {
  GameObject* emitter = hero->AddChild("Money");
  emitter->rect().anchoredPosition = {0.0f, 0.6f};
  auto* money = emitter->AddComponent<engine::ParticleSystem>();
  // Looping but silent at first: the emitter is handed to Torbek, and nothing here starts it.
  money->playOnAwake = false;
  money->loop = true;
  money->duration = 1.0f;
  money->emissionRate = 9.0f;
  money->startLifetime = {1.0f, 1.6f};
  money->startSpeed = {2.5f, 4.0f};
  money->startSize = {0.32f, 0.46f};
  money->startSpin = {-180.0f, 180.0f};
  money->gravity = 5.0f;
  money->direction = 90.0f;
  money->spread = 70.0f;
  money->sprite = "fx/coin";
  // Drawing order on the hero: his sprite at 10, the bubble at 11, the coins at 12 in front of
  // both.
  money->sortingOrder = 12;
  return money;
}

GameObject* AddBubble(GameObject* hero) {
  GameObject* bubble = hero->AddChild("EmojisBubble");
  // Offsets are relative to the hero's centre, so the bubble sits to his right and above the
  // middle, at a height of -0.85 + 1.55 = 0.7 in the place's coordinates.
  bubble->rect().anchoredPosition = {1.15f, 1.55f};
  auto* picture = bubble->AddComponent<engine::ui::SpriteRenderer>();
  picture->sprite = "icon/speech";
  picture->size = {0.9f, 0.9f};
  picture->sortingOrder = 11;
  return bubble;
}

}  // namespace

void AddHeroLayer(LocationContext& context) {
  TorbekLocation location = ToTorbekLocation(context.location);
  kestrune::TorbekDesign design;
  if (auto loaded = kestrune::LoadTorbekDesign(kestrune::DataFolder() / "Torbek.json", location)) {
    // If the file can't be loaded, the default-constructed design stays in use and the hero is
    // still built.
    design = *loaded.value;
  } else {
    engine::log::Error(loaded.error);
  }
  GameObject* place = context.world->Find("HeroPlace");
  // The place is created by the economy layer; without it the hero hangs directly on the world
  // node.
  GameObject* hero = (place ? place : context.world)->AddChild("Torbek");
  hero->rect().anchoredPosition = {0.0f, kFeetY + kHeroHeight * 0.5f};

  auto* doll = hero->AddComponent<skeleton::SkeletonAnimation>();
  doll->skeletonDataAsset = SkeletonFile(design.skeleton);
  doll->animationName = design.setupAnimation;
  doll->loop = false;
  // The paper doll draws itself in this sprite's box; without it the sprite's own art stands in.
  auto* sprite = hero->AddComponent<engine::ui::SpriteRenderer>();
  sprite->sprite = "hero";
  // Width follows the skeleton's proportions at a fixed height. Without a skeleton the ratio 0.62
  // gives a box of about 2.73 by 4.4.
  float aspect = doll->skeletonDataAsset ? doll->skeletonDataAsset->width / doll->skeletonDataAsset->height : 0.62f;
  sprite->size = {kHeroHeight * aspect, kHeroHeight};
  sprite->sortingOrder = 10;
  hero->AddComponent<kestrune::upgrade_object::HeroMotion>()->height = kHeroHeight;

  auto* torbek = hero->AddComponent<kestrune::Torbek>();
  torbek->skeletonAnimation = doll;
  torbek->torbekLocation = location;
  kestrune::ApplyDesign(design, *torbek);
  torbek->emojisBubble = AddBubble(hero);
  torbek->money.push_back(AddMoney(hero));
}

}  // namespace scenes
