#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"
#include "game/core/SavableValue.h"

namespace engine {
class Animation;
}

namespace kestrune {

// The channel button: hidden for 300 seconds, then shown for 30, and again. Every start begins
// hidden; the time into the phase is saved when the component is disabled.
class YoutubeButton : public engine::Component {
 public:
  static constexpr const char* kTimerKey = "youtubeTimerSave";
  static inline engine::StaticEvent<> OnYoutubeButtonTapped;

  float _timerMax = 300.0f;
  float _timerDissappear = 30.0f;
  bool isShowed = false;

  void PressButton();
  void ShowButton();
  void HideButton();
  float timer() const { return _timer; }

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
  engine::Handle<engine::Animation> _animation;
  engine::Handle<engine::ui::Button> _button;
  float _timer = 0.0f;
  std::optional<hc_kestrune_core::SavableValue<float>> _timerSave;
  engine::Connections connections_;
};

}  // namespace kestrune
