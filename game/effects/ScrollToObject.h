#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace kestrune {
// Declared here only by name, so this helper does not depend on the upgrade data.
enum class UpgradeObjectType;
}  // namespace kestrune

// On the upgrade panel's list of skill entries: when a requirement marker leads the player to a
// skill, the list jumps to that entry and the entry plays its "ShowRequirement" highlight.
class ScrollToObject : public engine::Component {
 public:
  engine::Handle<engine::GameObject> content;  // designer: the scrolled content
  engine::Handle<engine::Animation> charismaAnimation;
  engine::Handle<engine::Animation> humorAnimation;
  engine::Handle<engine::Animation> intelligenceAnimation;
  engine::Handle<engine::Animation> standAnimation;  // designer; not driven by code
  engine::Handle<engine::Animation> lightAnimation;  // designer; not driven by code

  // The requirement markers' class-wide notice (Requirement::OnRequirementShow), listened to while
  // this component is enabled; set by whoever builds the panel.
  engine::Event<kestrune::UpgradeObjectType>* requirementShow = nullptr;

  // Charisma, Humor and Intelligence scroll to their entry and highlight it; other kinds do nothing.
  void ShowRequirement(kestrune::UpgradeObjectType type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void ScrollTo(int index);

  int _charismaIndex = 3;
  int _humorIndex = 4;
  int _intelligenceIndex = 5;
  int _spacing = 150;
  engine::Connections _connections;
};
