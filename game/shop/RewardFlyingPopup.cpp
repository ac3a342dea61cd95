/*
 * Moves a reward bubble between random waypoints until it is tapped or its time runs out.
 * SetSettings supplies the waypoints and the kind, and has to come before Start, which draws the
 * first target; Update then moves the bubble, counts lifeTime down and colours the ring. A tap on
 * a gift pays coins here, while other kinds are passed on through OnRewardTapped. Both endings set
 * _gone, so only the first of them takes effect.
 */
#include "game/shop/RewardFlyingPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioManager.h"
#include "game/economy/Counters.h"
#include "game/economy/FlyingValue.h"
#include "game/economy/PassiveIncome.h"
#include "game/shop/RewardController.h"

namespace kestrune {
namespace {

// The running count gives successive bubbles different seeds from the same base, so they do not
// all repeat one route.
unsigned NextSeed() {
  static unsigned count = 0;
  return engine::services().seed() * 2654435761u + 97u * ++count;
}

}  // namespace

void RewardFlyingPopup::SetSettings(const std::vector<engine::Handle<engine::GameObject>>& positions, RewardType type) {
  _positions = positions;
  _type = type;
  const std::string* sprite = nullptr;
  switch (type) {
    case RewardType::HardValue: sprite = &hardValue; break;
    case RewardType::SoftValue: sprite = &softValue; break;
    case RewardType::SoftValueGift: sprite = &softValueGift; break;
    case RewardType::PassiveIncome2x: sprite = &passiveIncome; break;
    case RewardType::TapIncome2x: sprite = &tapIncome; break;
    case RewardType::TapIncomeAndPassiveIncome10x: sprite = &boost; break;
    // No sprite is chosen for this kind; the icon keeps the one it has.
    case RewardType::RandomBooster: break;
  }
  if (sprite && icon) icon->sprite = *sprite;
}

void RewardFlyingPopup::ChooseTarget() {
  // With no waypoints the target stays empty and the bubble hangs in place until its time is up.
  if (!_positions.empty()) {
    _target = _positions[std::uniform_int_distribution<std::size_t>(0, _positions.size() - 1)(random_)];
  }
  speed = static_cast<float>(std::uniform_int_distribution<int>(5, 14)(random_));
}

void RewardFlyingPopup::Start() {
  random_.seed(NextSeed());
  ChooseTarget();
  _button = gameObject().GetComponentInChildren<engine::ui::Button>(true);
  if (_button) connections_ += _button->onClick.Connect([this] { ButtonPressed(); });
  // lifeTime itself is counted down, so the full span is kept for the ring's fraction.
  _timerMax = lifeTime;
  if (AudioManager* audio = AudioManager::instance()) audio->PlaySound(Sounds::BonusSound);
}

engine::Color RewardFlyingPopup::ColourFor(float f) const {
  // 0.75 gives (0.75 - 0.5) * 2 = 0.5, halfway from orange to green; 0.25 gives halfway from red
  // to orange. Both halves meet in pure orange at 0.5.
  if (f > 0.5f) return engine::Color::Lerp(orangeColor, greenColor, std::clamp((f - 0.5f) * 2.0f, 0.0f, 1.0f));
  return engine::Color::Lerp(redColor, orangeColor, std::clamp(f * 2.0f, 0.0f, 1.0f));
}

void RewardFlyingPopup::Update() {
  if (_gone) return;
  float dt = time().deltaTime;
  if (engine::GameObject* target = _target.get()) {
    engine::Vec2& position = rect().anchoredPosition;
    engine::Vec2 to = target->rect().anchoredPosition;
    float dx = to.x - position.x, dy = to.y - position.y;
    float length = std::sqrt(dx * dx + dy * dy);
    // Avoids dividing by a length of zero when the bubble sits on the waypoint.
    if (length > 1e-5f) {
      float step = speed * unitLength * dt;
      // Never past the waypoint: a fast step near it would otherwise swing to and fro.
      float move = std::min(step, length);
      position.x += dx / length * move;
      position.y += dy / length * move;
    }
    float ux = to.x - position.x, uy = to.y - position.y;
    if (std::sqrt(ux * ux + uy * uy) <= 1.0f) ChooseTarget();
  }
  lifeTime -= dt;
  float f = _timerMax > 0.0f ? lifeTime / _timerMax : 0.0f;
  if (engine::ui::Image* ring = backgroundImage.get()) {
    ring->fillAmount = std::clamp(f, 0.0f, 1.0f);
    ring->color = ColourFor(f);
  }
  if (lifeTime <= 0.0f) {
    _gone = true;
    world().Destroy(&gameObject());
  }
}

void RewardFlyingPopup::ButtonPressed() {
  if (_gone) return;
  _gone = true;
  if (_type == RewardType::SoftValueGift) {
    PassiveIncome* passive = PassiveIncome::instance();
    RewardController* controller = RewardController::instance();
    // Without a passive income the gift is worth 0; without a controller the multiplier is 1.
    double amount = (passive ? passive->IncomeInSec() : 0.0) * kGiftSeconds *
                    (controller ? controller->CoinMultiplier(HardValueImprovementsType::IncreaseSoftValueGifts) : 1.0);
    if (auto* coins = Counter::instance()) coins->Add(amount);
    if (auto* spawner = ValueParticleSpawner::instance()) spawner->Spawn(false, upgrade_object::State::None, amount);
  } else {
    OnRewardTapped.Raise(_type);
  }
  world().Destroy(&gameObject());
}

}  // namespace kestrune
