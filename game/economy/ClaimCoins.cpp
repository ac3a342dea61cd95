/*
 * Plays the burst of coins that flies to the counter. ClaimCoins spawns the copies on a button
 * click and gives each two destinations, a random point around the spawn and then the target.
 * Every UICoin moves itself along that list in Update and destroys its object after the last one.
 * Only the picture changes here: the saved total is read but not written.
 */
#include "game/economy/ClaimCoins.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/economy/Placement.h"

namespace kestrune::ui {
namespace {

// Each frame covers just a fraction of the remaining way, so a coin counts as arrived within this
// distance instead of on exact equality.
constexpr float kArrived = 0.1f;

engine::Vec2 RandomInsideUnitCircle(std::mt19937& random) {
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  // Draws from the square and rejects points outside the circle, which spreads them evenly over
  // its area.
  for (;;) {
    engine::Vec2 p{unit(random), unit(random)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace

// Turns the angle and blends the length separately, so the path bends around the canvas origin.
engine::Vec2 Slerp(engine::Vec2 from, engine::Vec2 to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float fromLength = from.Length();
  float toLength = to.Length();
  // A point at the origin has no direction to turn from, so the path becomes a straight line.
  if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
  float a = std::atan2(from.y, from.x);
  float turn = std::atan2(to.y, to.x) - a;
  // Takes the shorter way round: from 170 to -170 degrees the raw turn is -340, corrected to 20.
  if (turn > std::numbers::pi_v<float>) turn -= 2.0f * std::numbers::pi_v<float>;
  if (turn < -std::numbers::pi_v<float>) turn += 2.0f * std::numbers::pi_v<float>;
  float angle = a + turn * t;
  float length = fromLength + (toLength - fromLength) * t;
  return {std::cos(angle) * length, std::sin(angle) * length};
}

void UICoin::Update() {
  // A coin with destinations waits for SetShouldAnimate, while one without any goes on to be
  // destroyed.
  if (!_shouldAnimate && !_destinations.empty()) return;
  if (_currentDestinationIndex >= static_cast<int>(_destinations.size())) {
    world().Destroy(&gameObject());
    return;
  }
  auto position = CanvasPoint(gameObject());
  if (!position) return;
  engine::Vec2 destination = _destinations[static_cast<std::size_t>(_currentDestinationIndex)];
  // The clamp in Slerp keeps a very long frame from overshooting the destination.
  engine::Vec2 next = Slerp(*position, destination, speed * time().deltaTime);
  MoveToCanvasPoint(gameObject(), next);
  if ((destination - next).Length() <= kArrived) ++_currentDestinationIndex;
}

void ClaimCoins::OnCreate() {
  _totalCoins.emplace("Total Coins", 0);
  random_.seed(engine::services().seed());
}

void ClaimCoins::Start() {
  if (totalCoinsText) totalCoinsText->text = std::to_string(_totalCoins->Value());
  if (coinsForLevelText) coinsForLevelText->text = std::to_string(_coinsForLevel);
  if (nextButton) nextClick_ = nextButton->onClick.Connect([this] { AnimateCoins(); });
}

void ClaimCoins::AnimateCoins() {
  if (!coinsSpawnPosition || !coinsDestination) return;
  auto spawn = CanvasPoint(*coinsSpawnPosition);
  auto target = CanvasPoint(*coinsDestination);
  if (!spawn || !target) return;
  for (int i = 0; i < coinsSpawnAmount; ++i) {
    engine::GameObject* copy = world().Instantiate(coinTemplate, &gameObject());
    UICoin* coin = copy ? copy->GetComponent<UICoin>() : nullptr;
    if (!coin) {
      engine::log::Error("ClaimCoins: no coin template at \"" + coinTemplate + "\"");
      if (copy) world().Destroy(copy);
      // Stops at the first failure, since the remaining copies would come from the same template.
      return;
    }
    copy->rect().localRotation = 0.0f;
    MoveToCanvasPoint(*copy, *spawn);
    coin->AddDestination(*spawn + RandomInsideUnitCircle(random_) * coinsCircleRadius);
    coin->AddDestination(*target);
    coin->SetShouldAnimate(true);
  }
}

}  // namespace kestrune::ui
