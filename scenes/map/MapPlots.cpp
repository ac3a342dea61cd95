/*
 * Lays out the map's four plots and the dotted trail between them, then writes the animation clips
 * that colour the trail. AddPath and AddPlot give back handles to the dots and glow rings they
 * make, and LevelClip builds its clips from those handles, so both have to run before
 * AddLevelClips. A plot gets its empty marker and all four buildings at once; the buildings start
 * switched off and the plot's LevelMapLocations holds a reference to each. No level clip is
 * started here: they are stored by name on the controller's animation.
 */
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/locations/LevelMapAssets.h"
#include "game/locations/LevelMapController.h"
#include "game/locations/LevelMapLocations.h"
#include "game/text/LocaliztedText.h"
#include "scenes/location/SceneKit.h"
#include "scenes/map/MapParts.h"
#include "scenes/map/MapTexts.h"

namespace scenes::map {
namespace {

using engine::AnimationClip;
using engine::Color;
using engine::GameObject;
using engine::Handle;
using engine::Vec2;
using kestrune::level_map::LevelMapLocations;
using kestrune::level_map::Locations;

// Sizes the leg and ring arrays and is also the highest level number. A further plot needs its own
// centre in kPlotAt and its own walk clip in AddLevelClips.
constexpr int kPlots = 4;
// Plot centres from the canvas centre, bottom to top: the path winds up the valley.
constexpr std::array<Vec2, kPlots> kPlotAt{{{210.0f, -600.0f}, {-230.0f, -250.0f}, {220.0f, 100.0f}, {-200.0f, 450.0f}}};
// Where the path comes in, below the screen's edge.
constexpr Vec2 kPathStart{330.0f, -1000.0f};
constexpr int kDotsPerLeg = 9;
constexpr Color kDimDot{1.0f, 1.0f, 1.0f, 0.45f};
constexpr Color kLitDot{1.0f, 0.80f, 0.22f, 1.0f};
constexpr float kDotSize = 30.0f;
constexpr float kLightUp = 1.2f;  // seconds to light one leg of the path
// Has to stay above kLightUp + 0.25, here 1.45, because the last key of the ring's glow sits at
// kTransition and the keys run forward in time.
constexpr float kTransition = 1.8f;

struct Building {
  Locations location;
  const char* sprite;
};
// The order matters: AddPlot takes the rows by position, 0 to 3, for the house, forest, gym and
// minecraft references.
constexpr std::array<Building, 4> kBuildings{{{Locations::House, "levelmap/house"},
                                              {Locations::Forest, "levelmap/forest"},
                                              {Locations::Gym, "levelmap/gym"},
                                              {Locations::Minecraft, "levelmap/minecraft"}}};

// A point of the leg from a to b, bowed sideways so the path swings like a trail.
Vec2 OnLeg(Vec2 a, Vec2 b, float t, float bow) {
  // A quadratic Bezier curve whose control point is the middle of a-b pushed `bow` units along the
  // perpendicular. The curve itself reaches only half of that push: leg 1 has its middle at (-10,
  // -425) and, with bow -150, passes about (37, -366) at t = 0.5, some 75 units off the straight
  // line. The points a and b must differ, since their distance is a divisor.
  Vec2 mid = (a + b) * 0.5f;
  Vec2 d = b - a;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  Vec2 control = mid + Vec2{-d.y / len, d.x / len} * bow;
  float u = 1.0f - t;
  return a * (u * u) + control * (2.0f * u * t) + b * (t * t);
}

// One leg of dots: leg 0 comes in from below to the House, leg k leads from plot k to plot k + 1.
struct Leg {
  std::vector<Handle<engine::ui::Image>> dots;
};

std::array<Leg, kPlots> AddPath(GameObject* canvas) {
  GameObject* path = Fill(canvas, "Path");
  std::array<Leg, kPlots> legs;
  for (int leg = 0; leg < kPlots; ++leg) {
    // Legs and plots share their zero-based index: leg 2 runs from kPlotAt[1] to kPlotAt[2], and
    // leg 0 has no plot before it.
    Vec2 from = leg == 0 ? kPathStart : kPlotAt[static_cast<std::size_t>(leg - 1)];
    Vec2 to = kPlotAt[static_cast<std::size_t>(leg)];
    // The sign alternates so that successive legs swing to opposite sides of their direction of
    // travel.
    float bow = leg % 2 == 0 ? 150.0f : -150.0f;
    for (int i = 0; i < kDotsPerLeg; ++i) {
      // The dots keep to the middle of the leg, from t = 0.18 to 0.82, which leaves both ends free
      // for the buildings. With nine dots the fifth, i = 4, sits at exactly 0.5.
      float t = 0.18f + 0.64f * static_cast<float>(i) / (kDotsPerLeg - 1);
      GameObject* dot = Node(path, "Leg" + std::to_string(leg) + "Dot" + std::to_string(i), {0.5f, 0.5f},
                             OnLeg(from, to, t, bow), {kDotSize, kDotSize});
      engine::ui::Image* image = AddSprite(dot, "ui/circle", kDimDot);
      image->raycastTarget = false;
      legs[static_cast<std::size_t>(leg)].dots.emplace_back(image);
    }
  }
  return legs;
}

// 0: a dim dot of the way ahead; 1: a golden dot of the way travelled.
auto DotLight(Handle<engine::ui::Image> dot) {
  // The clip keeps this setter, so it captures a handle instead of a pointer and does nothing once
  // the dot is gone.
  return [dot](float lit) {
    if (!dot) return;
    dot->color = Color::Lerp(kDimDot, kLitDot, lit);
    // A fully lit dot is also a quarter larger, 37.5 units across instead of 30.
    float s = 1.0f + 0.25f * lit;
    dot->gameObject().rect().localScale = {s, s};
  };
}

// Sets only the alpha, so the ring keeps the gold it was made with.
auto RingGlow(Handle<engine::ui::Image> ring) {
  return [ring](float a) {
    if (ring) ring->color.a = a;
  };
}

// Resting look of a level (`transition` false) or the walk into it: the legs up to the level's plot
// are lit, and the reached plot glows.
AnimationClip LevelClip(const std::string& name, int level, bool transition, const std::array<Leg, kPlots>& legs,
                        const std::array<Handle<engine::ui::Image>, kPlots>& rings) {
  // Every clip writes all dots and all rings, also those that don't change, so its result doesn't
  // depend on the clip played before. A walk ends on the same values as the resting clip of its
  // level, so changing from one to the other shows no jump.
  AnimationClip clip(name, transition ? kTransition : 0.0f);
  for (int leg = 0; leg < kPlots; ++leg) {
    const auto& dots = legs[static_cast<std::size_t>(leg)].dots;
    for (std::size_t i = 0; i < dots.size(); ++i) {
      // Only the leg that ends at the new level's plot is animated. For the walk into level 2 that
      // is leg 1: leg 0 is held lit, legs 2 and 3 are held dim.
      bool walking = transition && leg == level - 1;
      if (walking) {
        // The dots start one after another, 1.2 / 9 or about 0.13 s apart, and take 0.2 s each.
        // The last one starts at about 1.07 s and is done at 1.27 s, just as the ring begins to
        // glow.
        float start = kLightUp * static_cast<float>(i) / static_cast<float>(dots.size());
        clip.Tween(DotLight(dots[i]), 0.0f, 1.0f, engine::Interpolation::Smooth, start, start + 0.2f);
      } else {
        float lit = leg < level ? 1.0f : 0.0f;
        clip.Tween(DotLight(dots[i]), lit, lit);
      }
    }
  }
  for (int plot = 0; plot < kPlots; ++plot) {
    auto glow = RingGlow(rings[static_cast<std::size_t>(plot)]);
    if (plot != level - 1) {
      clip.Tween(glow, 0.0f, 0.0f);
    } else if (transition) {
      // Dark while the dots run, a flash to full at 1.45 s, then down to 0.7, the strength the
      // resting clip holds.
      clip.Track(glow, {{0.0f, 0.0f}, {kLightUp, 0.0f}, {kLightUp + 0.25f, 1.0f}, {kTransition, 0.7f}});
    } else {
      clip.Tween(glow, 0.7f, 0.7f);
    }
  }
  return clip;
}

void AddLevelClips(engine::Animation& animation, const std::array<Leg, kPlots>& legs,
                   const std::array<Handle<engine::ui::Image>, kPlots>& rings) {
  // The resting clips are named "1" to "4" after their level.
  for (int level = 1; level <= kPlots; ++level) animation.AddClip(LevelClip(std::to_string(level), level, false, legs, rings));
  using Controller = kestrune::level_map::LevelMapController;
  // The walks take their names from the controller, so both sides agree on them. There is none
  // into level 1, where the path begins.
  animation.AddClip(LevelClip(Controller::firstAnimation(), 2, true, legs, rings));
  animation.AddClip(LevelClip(Controller::secondAnimation(), 3, true, legs, rings));
  animation.AddClip(LevelClip(Controller::thirdAnimation(), 4, true, legs, rings));
}

// A burst of golden sparks when a building goes up.
void AddBuildParticles(GameObject* plot) {
  auto* particles = Node(plot, "Particles", {0.5f, 0.5f}, {0.0f, -20.0f}, {10.0f, 10.0f})
                        ->AddComponent<engine::ParticleSystem>();
  // Neither starts by itself nor repeats: each play gives one burst of 36 sparks at time 0, and
  // the zero emission rate adds no others.
  particles->playOnAwake = false;
  particles->loop = false;
  particles->duration = 0.6f;
  particles->emissionRate = 0.0f;
  particles->bursts = {{0.0f, 36}};
  particles->startLifetime = {0.6f, 1.1f};
  particles->startSpeed = {220.0f, 520.0f};
  particles->startSize = {18.0f, 40.0f};
  particles->gravity = 420.0f;
  particles->sprite = "fx/star";
  particles->startColor = palette::kGold;
  particles->endColor = Color::White().WithAlpha(0.0f);
  particles->shapeRadius = 60.0f;
}

GameObject* AddBuilding(GameObject* plot, const Building& building, Locations cameFrom) {
  GameObject* object = Fill(plot, kestrune::hc_kestrune_core::EnumName(building.location));
  AddSprite(Node(object, "Shadow", {0.5f, 0.5f}, {0.0f, -105.0f}, {230.0f, 50.0f}), "ui/shadow")->raycastTarget = false;
  engine::ui::Image* picture = AddSprite(Node(object, "Picture", {0.5f, 0.5f}, {0.0f, 10.0f}, {240.0f, 240.0f}),
                                         building.sprite);
  picture->preserveAspect = true;
  picture->raycastTarget = false;
  GameObject* plate = Node(object, "NamePlate", {0.5f, 0.5f}, {0.0f, -150.0f}, {300.0f, 70.0f});
  AddImage(plate, Color{0.10f, 0.07f, 0.22f, 0.82f}, 35.0f)->raycastTarget = false;
  GameObject* name = Fill(plate, "Text");
  AddLabel(name, EnglishName(building.location), 42.0f, palette::kText)->outline = true;
  name->AddComponent<kestrune::LocaliztedText>()->ID = NameText(building.location);
  // Each plot has its own copy of this building and so its own pin. The pin is a child of the
  // building and shows only where that building is switched on.
  if (building.location == cameFrom) {
    GameObject* pin = Node(object, "YouAreHere", {0.5f, 0.5f}, {95.0f, 110.0f}, {80.0f, 80.0f});
    AddSprite(pin, "levelmap/pin")->raycastTarget = false;
    auto* bob = pin->AddComponent<engine::Animation>();
    Handle<GameObject> pinObject(pin);
    // The setter moves only y. The keys start and end at 110, the pin's own height, so the loop
    // has no seam.
    bob->AddClip(AnimationClip("Bob", 1.2f)
                     .Track([pinObject](float y) {
                       if (pinObject) pinObject->rect().anchoredPosition.y = y;
                     },
                            {{0.0f, 110.0f}, {0.6f, 126.0f}, {1.2f, 110.0f}})
                     .Looping());
    bob->playAutomatically = true;
  }
  // All buildings start hidden, which leaves the empty marker as the plot's first look.
  object->SetActive(false);
  return object;
}

// An empty plot: a patch of earth with a locked marker, waiting for the next choice.
GameObject* AddEmptyPlot(GameObject* plot) {
  GameObject* empty = Fill(plot, "Empty");
  AddSprite(Node(empty, "Earth", {0.5f, 0.5f}, {0.0f, -40.0f}, {250.0f, 110.0f}), "ui/shadow",
            Color{0.55f, 0.38f, 0.20f, 0.9f})
      ->raycastTarget = false;
  AddSprite(Node(empty, "Marker", {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 130.0f}), "map/node_locked")->raycastTarget =
      false;
  return empty;
}

// A building pops up: quick growth past its size, then settling.
void AddBuildClip(GameObject* plot) {
  // The clip scales the plot itself, so whatever is on it grows together: 0.3 at the start, 1.15
  // after 0.3 s, back to 1 at 0.5 s.
  auto* animation = plot->AddComponent<engine::Animation>();
  Handle<GameObject> target(plot);
  animation->AddClip(AnimationClip("Build", 0.5f).Track(
      [target](float s) {
        if (target) target->rect().localScale = {s, s};
      },
      {{0.0f, 0.3f}, {0.3f, 1.15f}, {0.5f, 1.0f}}, engine::Interpolation::Smooth));
}

LevelMapLocations* AddPlot(GameObject* canvas, int index, Locations cameFrom, Handle<engine::ui::Image>& ring) {
  GameObject* plot = Node(canvas, "Slot" + std::to_string(index + 1), {0.5f, 0.5f}, kPlotAt[static_cast<std::size_t>(index)],
                          {300.0f, 330.0f});
  // Fully transparent, but not taken out of raycasts as the pictures on the plot are, so the whole
  // plot area can take the tap for the button.
  AddImage(plot, Color{0.0f, 0.0f, 0.0f, 0.0f});
  plot->AddComponent<engine::ui::Button>()->dimWhenDisabled = false;
  plot->AddComponent<kestrune::level_map::LevelMapButton>();
  // Starts at alpha 0 and goes back to the caller through `ring`, because the level clips are what
  // make it glow.
  ring = AddSprite(Node(plot, "Ring", {0.5f, 0.5f}, {0.0f, -10.0f}, {330.0f, 330.0f}), "ui/glow", palette::kGold.WithAlpha(0.0f));
  ring->raycastTarget = false;

  auto* slot = plot->AddComponent<LevelMapLocations>();
  // Only the lowest plot begins with a location; the others hold None.
  slot->location = index == 0 ? Locations::House : Locations::None;
  slot->emptyBuilding = AddEmptyPlot(plot);
  slot->houseGO = AddBuilding(plot, kBuildings[0], cameFrom);
  slot->forestGO = AddBuilding(plot, kBuildings[1], cameFrom);
  slot->gymGO = AddBuilding(plot, kBuildings[2], cameFrom);
  slot->minecraftGO = AddBuilding(plot, kBuildings[3], cameFrom);
  AddBuildParticles(plot);
  AddBuildClip(plot);
  return slot;
}

}  // namespace

void AddPlotsAndPath(GameObject* canvas, kestrune::level_map::LevelMapController& controller, Locations cameFrom) {
  std::array<Leg, kPlots> legs = AddPath(canvas);
  std::array<Handle<engine::ui::Image>, kPlots> rings;
  GameObject* plots = Fill(canvas, "Plots");
  for (int i = 0; i < kPlots; ++i) {
    // Added in plot order, so index 0 in the controller's list is the House plot at the bottom.
    controller.levelMapLocations.emplace_back(AddPlot(plots, i, cameFrom, rings[static_cast<std::size_t>(i)]));
  }
  // The controller needs its animation before this call. Without one the plots and dots are still
  // built, but there are no level clips.
  if (controller._animation) AddLevelClips(*controller._animation, legs, rings);
}

}  // namespace scenes::map
