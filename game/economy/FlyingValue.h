#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/text/LocaliztedText.h"
#include "game/economy/seams/UpgradeState.h"

namespace engine {
class GameObject;
}

namespace kestrune {

// A short-lived label at the touch point: a gained amount or the reason a purchase was refused. It
// removes itself 2 seconds after it was made; its motion belongs to its template's animation.
class FlyingValue : public engine::Component {
 public:
  static constexpr float kLifetime = 2.0f;

  engine::Handle<engine::ui::Text> amountText;
  engine::Handle<LocaliztedText> text;
  engine::Handle<engine::GameObject> hardValueIcon;
  engine::Handle<engine::GameObject> softValueIcon;
  engine::Handle<engine::GameObject> subscribersIcon;

  // A state outside the enumeration is a programmer error: std::out_of_range naming "state".
  void Init(bool isHardValue, upgrade_object::State state, double amount);
  void InitCoins(double amount);
  void InitMessage(LocalizationTextID id);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void ShowMessage(LocalizationTextID id);
  void ShowCurrencyIcon(bool isHardValue);
  void CentreHorizontally();

  bool messageShown_ = false;
};

// Pops up flying values at the pointer, at most one every half second; requests in the gap are
// dropped, not queued.
class ValueParticleSpawner : public engine::Component {
 public:
  static constexpr float kTimerMax = 0.5f;

  static ValueParticleSpawner* instance();

  // Designer fields.
  engine::Handle<engine::ui::Camera> mainCamera;
  engine::Handle<engine::ui::Canvas> canvas;
  // The resource path of the flying-value template.
  std::string flyingValueTemplate = "FlyingValue";

  void Spawn(bool isHardValue, upgrade_object::State state, double amount);
  // A coin payout of a tap or a hold: "+N" in the coin format at the finger, without the chime (the
  // tap has its own sound).
  void SpawnCoins(double amount);
  // A reason at the finger, such as the energy having run out; shown even within the half second.
  void SpawnMessage(LocalizationTextID id);
  bool isAvaliable() const { return _isAvaliable; }

  void OnCreate() override;
  void Update() override;

 private:
  // A new label at the pointer, or nullptr within half a second of the last one unless `always`.
  FlyingValue* Make(bool always = false);

  bool _isAvaliable = true;
  float _timer = 0.0f;
};

}  // namespace kestrune
