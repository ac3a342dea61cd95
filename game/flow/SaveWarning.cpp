#include "game/flow/SaveWarning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"
#include "engine/ui/Text.h"

namespace kestrune {

void SaveWarning::Show() {
  std::string problem = engine::services().prefs().SaveProblem();
  if (problem == shown_ && started_) return;
  started_ = true;
  shown_ = std::move(problem);
  if (!text) return;
  text->text = shown_.empty() ? std::string() : "Progress is not being saved: " + shown_;
  text->gameObject().SetActive(!shown_.empty());
}

}  // namespace kestrune
