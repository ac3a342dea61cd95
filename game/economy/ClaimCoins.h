#pragma once
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"

namespace engine {
class GameObject;
}

namespace kestrune::ui {

// A coin of the claim panel: it flies through its destinations in turn and removes itself after the
// last one.
class UICoin : public engine::Component {
 public:
  float speed = 5.0f;

  // Canvas points, visited in the order added.
  void AddDestination(engine::Vec2 point) { _destinations.push_back(point); }
  bool ShouldAnimate() const { return _shouldAnimate; }
  void SetShouldAnimate(bool animate) { _shouldAnimate = animate; }
  int currentDestinationIndex() const { return _currentDestinationIndex; }

  void Update() override;

 private:
  int _currentDestinationIndex = 0;
  std::vector<engine::Vec2> _destinations;
  bool _shouldAnimate = false;
};

// The coin-claim panel: its next button scatters coins around a spawn point and sends them to a
// counter. Nothing in the game feeds it yet; CoinsForLevel is set by whoever shows the panel.
class ClaimCoins : public engine::Component {
 public:
  // Designer fields.
  engine::Handle<engine::ui::Button> nextButton;
  engine::Handle<engine::GameObject> coinsSpawnPosition;
  engine::Handle<engine::GameObject> coinsDestination;
  std::string coinTemplate = "UICoin";  // resource path of the coin template
  int coinsSpawnAmount = 8;
  float coinsCircleRadius = 120.0f;
  engine::Handle<engine::ui::Text> coinsForLevelText;
  engine::Handle<engine::ui::Text> totalCoinsText;

  int CoinsForLevel() const { return _coinsForLevel; }
  void SetCoinsForLevel(int coins) { _coinsForLevel = coins; }
  void AnimateCoins();

  void OnCreate() override;
  void Start() override;

 private:
  std::optional<hc_kestrune_core::SavableValue<int>> _totalCoins;
  int _coinsForLevel = 0;
  std::mt19937 random_;
  engine::ScopedConnection nextClick_;
};

// Spherical interpolation of two points seen from the origin: the angle and the length move
// together; t is kept within 0..1.
engine::Vec2 Slerp(engine::Vec2 from, engine::Vec2 to, float t);

}  // namespace kestrune::ui
