#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/locations/Locations.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace kestrune::level_map {

// One building plot on the map's path. It shows the building of the location standing on it and
// takes the player there when tapped; an empty plot waits for the next choice.
//
// The content is saved under "levelMapSlot_" followed by the object's name, as the location's
// number; object names are unique on the map.
class LevelMapLocations : public engine::Component {
 public:
  static constexpr const char* kKeyPrefix = "levelMapSlot_";

  // Designer fields. `location` is the plot's content before anything is saved: House on the
  // first plot, None on the others.
  Locations location = Locations::None;
  engine::Handle<engine::GameObject> houseGO;
  engine::Handle<engine::GameObject> forestGO;
  engine::Handle<engine::GameObject> gymGO;
  engine::Handle<engine::GameObject> minecraftGO;
  engine::Handle<engine::GameObject> emptyBuilding;

  Locations CurrentLocation() const { return location; }

  // Builds the location here: particles, the building sound, the building shown, saved.
  void ChangeLocation(Locations newLocation);
  // The same without the show, for a location put back on the map at start.
  void PlaceQuietly(Locations newLocation);
  // The plot's button: enters the location standing here through the loading screen.
  void GoToLocation();
  void SaveLocation();

  void OnCreate() override;
  void Start() override;

 private:
  void Init();
  engine::GameObject* BuildingOf(Locations shown) const;

  std::optional<hc_kestrune_core::SavableValue<Locations>> _savedLocation;
  engine::Handle<engine::ParticleSystem> _particles;
  engine::Handle<engine::ui::Image> _image;
  engine::Handle<engine::ui::Button> _button;
  engine::Handle<engine::Animation> _animation;
  engine::ScopedConnection click_;
};

}  // namespace kestrune::level_map
