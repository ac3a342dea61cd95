/*
 * Turns touches on the play area into coins, with sound, haptics and particles as feedback.
 * Pressing asks the energy bar for permission and starts a hold through Tap; Update then adds up
 * held time into payouts and a separate feedback rhythm. Releasing pays a short touch its smaller
 * share and ends the hold, which a dialog event or empty energy can also do. Both kinds of payout
 * take their amount from IncomePerTap and go through AddCoins.
 */
#include "game/economy/TapIncome.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Camera.h"
#include "game/audio/AudioManager.h"
#include "game/economy/Counters.h"
#include "game/economy/EconomyText.h"
#include "game/economy/EnergyBar.h"
#include "game/core/InstanceSlot.h"
#include "game/economy/FlyingValue.h"
#include "game/economy/Placement.h"
#include "game/boosters/Booster.h"
#include "game/dialogs/DialogManager.h"
#include "services/haptics/Haptics.h"

namespace kestrune {
namespace {

// Hold feedback needs a rhythm even in a scene without the coin particles.
constexpr float kFeedbackWithoutParticles = 1.0f;

// Every coin payout of the play area flies up from the finger as "+N".
void AddCoins(double amount) {
  if (auto* counter = Counter::instance()) counter->Add(amount);
  if (auto* spawner = ValueParticleSpawner::instance()) spawner->SpawnCoins(amount);
}

void SayNoEnergy() {
  if (auto* spawner = ValueParticleSpawner::instance()) spawner->SpawnMessage(LocalizationTextID::energy_empty);
}

}  // namespace

TapIncome* TapIncome::Instance() { return hc_kestrune_core::InstanceSlot<TapIncome>::Get(); }

// Must run before Start and before either increase method, because they dereference the saved
// values created here without a check.
void TapIncome::OnCreate() {
  IncomeValuesSO defaults;
  const IncomeValuesSO& start = values ? *values : defaults;
  _tapIncomeSave.emplace("_tapIncome", start.tapIncome, hc_kestrune_core::FiniteNonNegative<double>);
  _percentSave.emplace("tapIncomePercent", 0.0, hc_kestrune_core::FiniteNonNegative<double>);
  _particleSystemDuration = ParticleDuration();
  hc_kestrune_core::InstanceSlot<TapIncome>::Set(this);
}

void TapIncome::OnEnable() {
  connections_ += Booster::OnTapIncomeBoostActivated.Connect([this](int m, bool running) { Boost(m, running); });
  connections_ += HardValueUpgrades::OnLevelUpgraded.Connect(
      [this](HardValueImprovementsType type, int percent) { IncreaseTapIncomePercentByHardValue(type, percent); });
  // The flag is ignored, so a dialog's end signal stops a hold just as its start does.
  connections_ += DialogManager::OnDialogStarted.Connect([this](bool, Dialogs) { StopTap(); });
  connections_ += EnergyBar::OnEnergyEmpty.Connect([this] { NotEnoughEnergy(); });
}

void TapIncome::OnDisable() { connections_.Clear(); }

void TapIncome::Start() {
  _tapIncome = _tapIncomeSave->Value();
  _percent = _percentSave->Value();
}

// The percent applies to the base before boosts: base 10 with 50 percent hands 15 to the boost
// combination.
double TapIncome::IncomePerTap() const { return _boost.Apply(_tapIncome + _tapIncome * _percent / 100.0); }

void TapIncome::IncreaseTapIncome(double value) {
  engine::log::Info(DefaultNumberText(value));
  _tapIncome += value;
  _tapIncomeSave->SetValue(_tapIncome);
}

void TapIncome::NotEnoughEnergy() {
  // Read the flag before Tap(false) clears it, so the message appears only if a hold was actually
  // interrupted.
  if (_isTapped) SayNoEnergy();
  Tap(false);
}

void TapIncome::StopTap() { Tap(false); }

void TapIncome::OnPointerDown(const engine::ui::PointerEventData&) {
  EnergyBar* bar = EnergyBar::Instance();
  bool enough = bar != nullptr && bar->IsEnergyEnoughToTap();
  // A finger on the play area without energy learns why nothing comes.
  if (bar && !enough) SayNoEnergy();
  Tap(enough);
}

void TapIncome::OnPointerUp(const engine::ui::PointerEventData&) {
  EnergyBar* bar = EnergyBar::Instance();
  // The hold timer advances only in Update during a hold, so a touch refused on press also counts
  // as quick here; the energy check has to be repeated. An income per tap of 8 pays 2.
  if (_timerForTap < kQuickTap && bar && bar->IsEnergyEnoughToTap()) {
    bar->DecreaseEnergy();
    AddCoins(IncomePerTap() * 0.25);
    // A quick tap ends before the hold feedback starts: it gets its own blip and a coin.
    if (auto* audio = AudioManager::instance()) audio->PlaySound(Sounds::MoneyHoldSound);
    if (_particles) {
      MoveParticlesToPointer();
      _particles->Emit(1);
    }
  }
  _timerForTap = 0.0f;
  Tap(false);
}

void TapIncome::Tap(bool isTap) {
  // Set before the event is raised, so listeners that read isTapped() already see the new state.
  _isTapped = isTap;
  OnTapDetected.Raise(isTap);
  if (isTap) {
    if (_particles) _particles->Play();
  } else {
    haptics::StopContinuous();
    if (_particles) _particles->Stop();
  }
}

void TapIncome::Update() {
  if (!_isTapped) return;
  float dt = time().deltaTime;
  _timer += dt;
  _timerForTap += dt;
  MoveParticlesToPointer();
  // At most one payout per frame, and time beyond the limit is dropped: with a limit of 1, going
  // from 0.9 to 1.2 pays once and restarts at 0.
  if (_timer >= timerMax) {
    _timer = 0.0f;
    AddCoins(IncomePerTap());
  }
  // Counts down only while held and is not reset on release, so the next hold continues the same
  // feedback rhythm.
  _particleSystemDuration -= dt;
  if (_particleSystemDuration <= 0.0f) {
    haptics::LightImpact();
    if (auto* audio = AudioManager::instance()) audio->PlaySound(Sounds::MoneyHoldSound);
    _particleSystemDuration = ParticleDuration();
  }
}

void TapIncome::MoveParticlesToPointer() {
  if (!_particles) return;
  engine::GameObject& emitter = _particles->gameObject();
  // Particles drawn on the interface follow the finger in canvas units, world ones through the camera.
  if (CanvasPoint(emitter)) {
    MoveToCanvasPoint(emitter, engine::input().canvasPosition());
    return;
  }
  // The assigned camera wins over the main one; with neither, the emitter stays where it is.
  engine::ui::Camera* camera = mainCamera ? mainCamera.get() : engine::ui::Camera::main();
  if (!camera) return;
  MoveToWorldPoint(emitter, camera->ScreenToWorldPoint(engine::input().mousePosition()));
}

float TapIncome::ParticleDuration() const {
  // A zero or negative duration would make Update give feedback on every held frame, hence the
  // fallback.
  if (_particles && _particles->duration > 0.0f) return _particles->duration;
  return kFeedbackWithoutParticles;
}

void TapIncome::Boost(int multiply, bool running) { _boost.Boost(multiply, running); }

void TapIncome::IncreaseTapIncomePercentByHardValue(HardValueImprovementsType type, int percent) {
  // The event carries every improvement type, so others are filtered out. Percents add up rather
  // than compound: two levels of 10 turn a base of 100 into 120, not 121.
  if (type != HardValueImprovementsType::IncreaseTapIncome) return;
  _percent += percent;
  _percentSave->SetValue(_percent);
}

}  // namespace kestrune
