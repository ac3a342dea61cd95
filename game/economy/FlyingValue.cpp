/*
 * Shows short-lived labels where the pointer is. The spawner builds a label from a template, moves
 * it to the pointer and starts the gap before the next one; then one of the label's init methods
 * fills in its text, icon and position. Coin and value requests respect the gap, while messages
 * pass through it. From then on the label is on its own, since its destruction was already
 * scheduled when it was created.
 */
#include "game/economy/FlyingValue.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/economy/EconomyText.h"
#include "game/economy/InstanceSlot.h"
#include "game/economy/Placement.h"

namespace kestrune {
namespace {

using upgrade_object::State;

void Play(Sounds sound) {
  if (auto* audio = AudioManager::instance()) audio->PlaySound(sound);
}

}  // namespace

// Scheduled at creation, so a label goes away even if no init method is ever called on it.
void FlyingValue::OnCreate() { world().Destroy(&gameObject(), kLifetime); }

// A message registers its text with the localization; it goes before the label does.
void FlyingValue::OnDestroy() {
  if (messageShown_ && text) text->RemoveFromList();
}

void FlyingValue::Init(bool isHardValue, State state, double amount) {
  switch (state) {
    case State::None:
      if (amountText) {
        // Only the soft currency uses the coin format; hard currency shows as a plain number.
        amountText->text = isHardValue ? DefaultNumberText(amount) : CoinText(amount);
        amountText->color = engine::Color::White();
      }
      ShowCurrencyIcon(isHardValue);
      Play(Sounds::MoneyGetSound);
      return;
    case State::RequirementBlock:
      ShowMessage(LocalizationTextID::equipment_blockText);
      CentreHorizontally();
      Play(Sounds::BlockSound);
      return;
    case State::MaxLvl:
      ShowMessage(LocalizationTextID::equipment_maxLevel);
      CentreHorizontally();
      Play(Sounds::BlockSound);
      return;
    case State::NotEnoughMoney:
      ShowMessage(LocalizationTextID::equipment_needMoneyText);
      ShowCurrencyIcon(isHardValue);
      CentreHorizontally();
      Play(Sounds::NotEnoughMoneySound);
      return;
    case State::Subscribers:
      if (amountText) {
        amountText->text = "+" + DefaultNumberText(amount);
        amountText->color = engine::Color::White();
      }
      if (subscribersIcon) subscribersIcon->SetActive(true);
      CentreHorizontally();
      return;
  }
  // Each listed state returns inside the switch, so only a value outside the enumeration gets this
  // far.
  engine::log::Error("FlyingValue.Init: state out of range");
  throw std::out_of_range("state");
}

void FlyingValue::InitCoins(double amount) {
  if (amountText) {
    amountText->text = "+" + CoinText(amount);
    amountText->color = engine::Color::White();
  }
  ShowCurrencyIcon(false);
}

void FlyingValue::InitMessage(LocalizationTextID id) {
  ShowMessage(id);
  CentreHorizontally();
}

void FlyingValue::ShowMessage(LocalizationTextID id) {
  if (!text) return;
  text->SetID(id);
  text->SetChangeableText();
  // Remembered for OnDestroy, which must unregister the text only if a message was really set.
  messageShown_ = true;
}

void FlyingValue::ShowCurrencyIcon(bool isHardValue) {
  const engine::Handle<engine::GameObject>& icon = isHardValue ? hardValueIcon : softValueIcon;
  // Icons are only switched on, never off, so the template decides which ones start hidden.
  if (icon) icon->SetActive(true);
}

// Only x changes; the label keeps the height of the touch.
void FlyingValue::CentreHorizontally() { rect().anchoredPosition.x = 0.0f; }

ValueParticleSpawner* ValueParticleSpawner::instance() { return SceneInstance<ValueParticleSpawner>::Get(); }

void ValueParticleSpawner::OnCreate() {
  SceneInstance<ValueParticleSpawner>::Set(this);
  // The world's main camera fills in only when the designer assigned none.
  if (!mainCamera) mainCamera = engine::ui::Camera::main(world());
}

FlyingValue* ValueParticleSpawner::Make(bool always) {
  if (!_isAvaliable && !always) return nullptr;
  engine::GameObject* parent = canvas ? &canvas->gameObject() : nullptr;
  engine::GameObject* label = world().Instantiate(flyingValueTemplate, parent);
  FlyingValue* value = label ? label->GetComponent<FlyingValue>() : nullptr;
  if (!value) {
    engine::log::Error("ValueParticleSpawner: no flying-value template at \"" + flyingValueTemplate + "\"");
    // A template that loads but lacks the FlyingValue component would otherwise leave a stray
    // object on the canvas.
    if (label) world().Destroy(label);
    return nullptr;
  }
  // The pointer in canvas units is where the touch landed on the interface.
  MoveToCanvasPoint(*label, engine::input().canvasPosition());
  // Set only after a label was really made, so a failed attempt does not use up the gap. A forced
  // message restarts it too: one shown 0.4 seconds after a coin label holds the next coin label
  // back until 0.9 seconds.
  _isAvaliable = false;
  _timer = 0.0f;
  return value;
}

void ValueParticleSpawner::Spawn(bool isHardValue, State state, double amount) {
  if (FlyingValue* value = Make()) value->Init(isHardValue, state, amount);
}

void ValueParticleSpawner::SpawnCoins(double amount) {
  if (FlyingValue* value = Make()) value->InitCoins(amount);
}

void ValueParticleSpawner::SpawnMessage(LocalizationTextID id) {
  // The reason a touch paid nothing is never dropped for a coin label shown just before.
  if (FlyingValue* value = Make(true)) value->InitMessage(id);
}

void ValueParticleSpawner::Update() {
  // Time is counted only while the gap is running, so a label after a long pause appears at once.
  if (_isAvaliable) return;
  _timer += time().deltaTime;
  if (_timer >= kTimerMax) {
    _isAvaliable = true;
    _timer = 0.0f;
  }
}

}  // namespace kestrune
