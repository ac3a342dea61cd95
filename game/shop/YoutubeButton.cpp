/*
 * Alternates a button between a hidden and a shown phase, using one timer for both. Update
 * restarts the timer at each switch, and a press is passed on as a static event.
 */
#include "game/shop/YoutubeButton.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace kestrune {

void YoutubeButton::OnCreate() {
  _animation = gameObject().GetComponent<engine::Animation>();
  _canvasGroup = gameObject().GetComponent<engine::ui::CanvasGroup>();
  _button = gameObject().GetComponentInChildren<engine::ui::Button>(true);
  _timerSave.emplace(kTimerKey, 0.0f);
  // The saved time counts towards whichever phase isShowed names, hidden by default: with 290 s
  // saved, the button appears after about 10 s more.
  _timer = _timerSave->Value();
}

void YoutubeButton::Start() {
  if (_button) connections_ += _button->onClick.Connect([this] { PressButton(); });
}

void YoutubeButton::Update() {
  _timer += time().deltaTime;
  if (!isShowed && _timer > _timerMax) {
    ShowButton();
    _timer = 0.0f;
  } else if (isShowed && _timer > _timerDissappear) {
    HideButton();
    _timer = 0.0f;
  }
}

void YoutubeButton::OnDisable() {
  // The save slot exists only after OnCreate, hence the test.
  if (_timerSave) _timerSave->SetValue(_timer);
}

void YoutubeButton::ShowButton() {
  if (_animation) _animation->Play("On");
  // The animation does not decide whether taps land, so input is switched here as well.
  if (_canvasGroup) {
    _canvasGroup->interactable = true;
    _canvasGroup->blocksRaycasts = true;
  }
  isShowed = true;
}

void YoutubeButton::HideButton() {
  if (_animation) _animation->Play("Off");
  if (_canvasGroup) {
    _canvasGroup->interactable = false;
    _canvasGroup->blocksRaycasts = false;
  }
  isShowed = false;
}

void YoutubeButton::PressButton() {
  if (OnYoutubeButtonTapped.HandlerCount() > 0) OnYoutubeButtonTapped.Raise();
}

}  // namespace kestrune
