#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Forward.h"

namespace engine {
class Animation;
}

namespace kestrune {

// The badge on the quest button: how many quests wait to be claimed.
class QuestCompleted : public engine::Component {
 public:
  int amount = 0;

  bool isOpened() const { return _isOpened; }

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Change(int by);

  engine::Handle<engine::ui::Text> _textAmount;
  engine::Handle<engine::Animation> _animation;
  bool _isOpened = false;
  engine::Connections connections_;
};

}  // namespace kestrune
