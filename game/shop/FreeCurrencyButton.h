#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"
#include "game/text/LocaliztedText.h"

namespace kestrune {

// Pays 100 hard currency once a day. A claim sets a wall-clock deadline 24 hours ahead under its own
// key; the countdown is that deadline less the local clock, so it runs while the game is closed and
// whatever the other timers do. A clock moved back never shows more than 24 hours: the deadline is
// pulled in. The deadline is written only when it changes.
class FreeCurrencyButton : public engine::Component {
 public:
  static constexpr const char* kDeadlineKey = "freeCurrencyDeadline";
  static constexpr double kCooldownSeconds = 24.0 * 60.0 * 60.0;

  // Raised at each claim (the tutorial finishes its shop step on it).
  static inline engine::StaticEvent<> OnFreeCurrencyGet;

  // Designer fields.
  engine::Handle<LocaliztedText> claimText;
  engine::Handle<engine::ui::Text> timerText;
  int _currencyAmount = 100;

  // Seconds until the next claim, 0..24 h.
  double SecondsLeft() const;
  bool FreeCurrencyAvailable();
  // "hh:mm:ss" of whole seconds, rounded up, so 00:00:00 never shows before the claim.
  static std::string DisplayTime(double secondsLeft);
  void OnButtonClick();
  void Reset();

  void OnCreate() override;
  void Start() override;
  void Update() override;

 private:
  long long Now() const;
  void SetDeadline(long long deadline);
  long long Deadline() const;

  engine::Handle<engine::ui::Button> _button;
  std::optional<hc_kestrune_core::SavableValue<std::string>> _deadlineSave;
  long long shownSeconds_ = -1;
  engine::Connections connections_;
};

}  // namespace kestrune
