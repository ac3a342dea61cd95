/*
 * Chooses one line to show each frame and updates the label only when that line changes. A current
 * save problem comes first, then an announcement, then the notice from the start of play. The
 * helpers translate the store's English sentences by matching their exact wording, so a reworded
 * sentence is shown untranslated.
 */
#include "game/flow/SaveWarning.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/core/StaticState.h"
#include "engine/ui/Text.h"
#include "game/text/Localization.h"

namespace kestrune {

namespace {

// Kept outside the component, so a SaveWarning in the next scene carries on the same countdown.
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

// Without a Localization instance the English text is used.
std::string Text(LocalizationTextID id, std::string english) {
  const Localization* localization = Localization::Instance();
  return localization ? localization->GetStringByID(id) : english;
}

// Fills only the first '@'; a text without one comes back unchanged and the value is dropped.
std::string WithValue(std::string text, const std::string& value) {
  if (std::size_t at = text.find('@'); at != std::string::npos) text.replace(at, 1, value);
  return text;
}

// The store says what is wrong in English; the player reads it in the game's language. A reason the
// table does not know is shown as the store gave it.
std::string ProblemLine(const std::string& reason) {
  struct Known {
    const char* english;
    LocalizationTextID id;
  };
  std::string shown = reason;
  for (const Known& k : {Known{"the disk is full", LocalizationTextID::save_diskFull},
                         Known{"the save file cannot be written", LocalizationTextID::save_readOnly},
                         Known{"another program is using the save", LocalizationTextID::save_inUse}}) {
    // Compares with the original reason, not with shown, which may already be translated.
    if (reason == k.english) shown = Text(k.id, reason);
  }
  return WithValue(Text(LocalizationTextID::save_notSaving, "Progress is not being saved: @"), shown);
}

std::string NoticeLine(const std::string& notice) {
  constexpr std::string_view kRestored = "The save was damaged; the backup from ";
  constexpr std::string_view kRestoredEnd = " was restored and later progress is lost";
  if (notice.starts_with(kRestored) && notice.ends_with(kRestoredEnd)) {
    // Cuts out what stands between the two fixed parts. They are 38 and 40 characters long, so a
    // notice of 83 leaves five, such as "10:30".
    std::string when = notice.substr(kRestored.size(), notice.size() - kRestored.size() - kRestoredEnd.size());
    // The English fallback is the whole notice, which already contains the time.
    return WithValue(Text(LocalizationTextID::save_backupRestored, notice), when);
  }
  if (notice == "The save was damaged beyond repair and a new game was started") {
    return Text(LocalizationTextID::save_newGame, notice);
  }
  return notice;
}

}  // namespace

// Replaces any earlier line and restarts the six seconds.
void SaveWarning::Announce(std::string line) { announcement() = {std::move(line), kAnnouncementSeconds}; }

void SaveWarning::Update() {
  // Unscaled time keeps both countdowns running when the game's time scale is zero. The notice's
  // seconds also pass while another line is shown.
  noticeLeft_ -= time().unscaledDeltaTime;
  if (announcement().left > 0.0f) announcement().left -= time().unscaledDeltaTime;
  Show();
}

void SaveWarning::Show() {
  engine::PrefStore& prefs = engine::services().prefs();
  std::string line = prefs.SaveProblem();
  if (!line.empty()) {
    line = ProblemLine(line);
  } else if (announcement().left > 0.0f) {
    line = announcement().line;
  } else if (noticeLeft_ > 0.0f) {
    line = NoticeLine(prefs.StartNotice());
  }
  // The first call must get past this test even with an empty line, because shown_ starts empty
  // too and the label still has to be hidden.
  if (line == shown_ && started_) return;
  started_ = true;
  shown_ = std::move(line);
  if (!text) return;
  text->text = shown_;
  text->gameObject().SetActive(!shown_.empty());
}

}  // namespace kestrune
