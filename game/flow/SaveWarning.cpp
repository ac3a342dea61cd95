#include "game/flow/SaveWarning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Text.h"

namespace kestrune {

namespace {

struct Announcement {
  std::string line;
  float left = 0.0f;
};

Announcement& announcement() {
  static Announcement* a = [] {
    auto* s = new Announcement();
    engine::RegisterStaticReset([s] { *s = {}; });
    return s;
  }();
  return *a;
}

constexpr float kAnnouncementSeconds = 6.0f;

}  // namespace

void SaveWarning::Announce(std::string line) { announcement() = {std::move(line), kAnnouncementSeconds}; }

void SaveWarning::Update() {
  noticeLeft_ -= time().unscaledDeltaTime;
  if (announcement().left > 0.0f) announcement().left -= time().unscaledDeltaTime;
  Show();
}

void SaveWarning::Show() {
  engine::PrefStore& prefs = engine::services().prefs();
  std::string line = prefs.SaveProblem();
  if (!line.empty()) {
    line = "Progress is not being saved: " + line;
  } else if (announcement().left > 0.0f) {
    line = announcement().line;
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
