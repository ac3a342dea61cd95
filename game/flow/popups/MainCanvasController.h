#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace kestrune {

// The main interface canvas: hides the rest of the interface while a dialog runs, and behind popups
// turns on the blur overlay. The blur is one on/off flag, not a count of open popups.
//
// Its animation player is expected to hold "HideAllUIElements", "ShowAllUIElements",
// "HideElementsForPopup" and "ShowElementsAfterPopup".
class MainCanvasController : public engine::Component {
 public:
  static MainCanvasController* instance();

  // Designer: the blur overlay, inactive at start.
  engine::Handle<engine::GameObject> blur;

  void BlurOn();
  void BlurOff();
  bool isBlurOn() const { return _isBlurOn; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Play(const char* clip);

  engine::Handle<engine::Animation> _animation;
  bool _isBlurOn = false;
  engine::Connections connections_;
};

}  // namespace kestrune
