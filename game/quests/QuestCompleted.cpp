/*
 * Counts finished quests through the static quest events, one up on completion and one down on a
 * claimed reward, and shows the count with a text and two animations.
 */
#include "game/quests/QuestCompleted.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/quests/Quest.h"

namespace kestrune {

void QuestCompleted::OnCreate() {
  _textAmount = gameObject().GetComponentInChildren<engine::ui::Text>(true);
  _animation = gameObject().GetComponent<engine::Animation>();
}

void QuestCompleted::OnEnable() {
  connections_ += quests::Quest::OnQuestCompleted.Connect([this] { Change(1); });
  connections_ += quests::Quest::OnRewardGot.Connect([this](quests::QuestType, quests::Quest*) { Change(-1); });
}

void QuestCompleted::OnDisable() { connections_.Clear(); }

void QuestCompleted::Change(int by) {
  amount += by;
  // The animations play only when the badge changes state: going 0, 1, 2, 1, 0 plays one Appear
  // and one Dissappear.
  if (amount > 0) {
    if (!_isOpened && _animation) _animation->Play("Appear");
    _isOpened = true;
    if (_textAmount) _textAmount->text = std::to_string(amount);
  } else {
    if (_isOpened && _animation) _animation->Play("Dissappear");
    _isOpened = false;
  }
}

}  // namespace kestrune
