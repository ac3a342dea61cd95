#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"

namespace kestrune {

// One quiet line while the save cannot be written, saying why. What is played meanwhile is kept in
// memory and saved with the first write that works; the line then goes away. For the first seconds
// of play it also tells what happened to a damaged save.
class SaveWarning : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> text;  // designer: hidden while saving works

  void Start() override { Show(); }
  void Update() override;

  const std::string& shown() const { return shown_; }

  // A line for the next seconds (an export or import done, or refused). It outlives the scene, so
  // the game an imported save restarts still says so.
  static void Announce(std::string line);

 private:
  void Show();

  std::string shown_;
  bool started_ = false;
  float noticeLeft_ = kNoticeSeconds;
  static constexpr float kNoticeSeconds = 10.0f;
};

}  // namespace kestrune
