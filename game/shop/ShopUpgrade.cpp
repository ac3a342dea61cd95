/*
 * Fills a shop item's bar press by press, and starts item animations after a random delay drawn
 * from one shared generator.
 */
#include "game/shop/ShopUpgrade.h"

#include <random>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace kestrune {
namespace {

// One sequence for all items of a run, so that they do not all draw the same delay.
std::mt19937& DelayRandom() {
  // The inner lambda runs once, so the reset is registered once; each reset reseeds the same
  // generator.
  static std::mt19937* random = [] {
    static std::mt19937 r(engine::services().seed());
    engine::RegisterStaticReset([] { r.seed(engine::services().seed()); });
    return &r;
  }();
  return *random;
}

}  // namespace

void ShopUpgrade::OnCreate() {
  _slider = gameObject().GetComponentInChildren<engine::ui::Slider>(true);
  _button = gameObject().GetComponentInChildren<engine::ui::Button>(true);
}

void ShopUpgrade::Start() {
  if (_button) connections_ += _button->onClick.Connect([this] { Press(); });
}

void ShopUpgrade::Press() {
  _progress += _amountOfProgressForPurchase;
  // Equality is enough because the step divides the maximum: ten presses of 10 land exactly on
  // 100. Other values would need a different test.
  if (_progress == _maxProgress && _button) _button->interactable = false;
  // Both casts keep the fraction: 30 of 100 gives 0.3, where integer division would give 0.
  if (_slider) _slider->SetValue(static_cast<float>(_progress) / static_cast<float>(_maxProgress));
}

void AnimatorDelay::OnCreate() { _animator = gameObject().GetComponent<engine::Animator>(); }

void AnimatorDelay::Start() {
  // Both bounds are included, so a draw of 7 waits 0.7 s.
  int tenths = std::uniform_int_distribution<int>(0, 9)(DelayRandom());
  Invoke("PlayAnimation", static_cast<float>(tenths) * 0.1f, [this] { PlayAnimation(); });
}

void AnimatorDelay::PlayAnimation() {
  if (_animator) _animator->Play(AnimationName);
}

}  // namespace kestrune
