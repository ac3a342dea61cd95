#include "game/flow/SaveWarning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Text.h"

namespace kestrune {

void SaveWarning::Update() {
  noticeLeft_ -= time().unscaledDeltaTime;
  Show();
}

void SaveWarning::Show() {
  engine::PrefStore& prefs = engine::services().prefs();
  std::string line = prefs.SaveProblem();
  if (!line.empty()) {
    line = "Progress is not being saved: " + line;
  } else if (noticeLeft_ > 0.0f) {
    line = prefs.StartNotice();
  }
  if (line == shown_ && started_) return;
  started_ = true;
  shown_ = std::move(line);
  if (!text) return;
  text->text = shown_;
  text->gameObject().SetActive(!shown_.empty());
}

}  // namespace kestrune
