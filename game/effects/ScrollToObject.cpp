/*
 * Brings an upgrade entry into view and plays its requirement animation when the requirement event
 * names its kind. The event is heard only between OnEnable and OnDisable; each known kind selects
 * a row index and an animation, and ScrollTo moves the list.
 */
#include "game/effects/ScrollToObject.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ScrollRect.h"

namespace {

// The kinds' saved numbers, which never change: Charisma 2, Humor 3, Intelligence 4.
constexpr auto kCharisma = static_cast<kestrune::UpgradeObjectType>(2);
constexpr auto kHumor = static_cast<kestrune::UpgradeObjectType>(3);
constexpr auto kIntelligence = static_cast<kestrune::UpgradeObjectType>(4);

}  // namespace

void ScrollToObject::OnEnable() {
  if (requirementShow) {
    _connections += requirementShow->Connect([this](kestrune::UpgradeObjectType type) { ShowRequirement(type); });
  }
}

void ScrollToObject::OnDisable() { _connections.Clear(); }

void ScrollToObject::ShowRequirement(kestrune::UpgradeObjectType type) {
  engine::Handle<engine::Animation> entry;
  if (type == kIntelligence) {
    ScrollTo(_intelligenceIndex);
    entry = intelligenceAnimation;
  } else if (type == kHumor) {
    ScrollTo(_humorIndex);
    entry = humorAnimation;
  } else if (type == kCharisma) {
    ScrollTo(_charismaIndex);
    entry = charismaAnimation;
  } else {
    // An unknown kind leaves both the list and the animations untouched.
    return;
  }
  if (engine::Animation* animation = entry.get()) animation->Play("ShowRequirement");
}

void ScrollToObject::ScrollTo(int index) {
  engine::GameObject* list = content.get();
  if (!list) return;
  // The offset is absolute, not added to the current one: index 2 with a spacing of 300 puts the
  // list at 600.
  list->rect().anchoredPosition.y = static_cast<float>(index * _spacing);
  // A list still gliding from a flick would carry the entry away again.
  if (engine::GameObject* parent = list->parent()) {
    // Stops the scroll rect found only if it scrolls this very list, so an enclosing one with
    // other content keeps moving.
    if (auto* scroll = parent->GetComponentInParent<engine::ui::ScrollRect>(); scroll && scroll->content.get() == list) {
      scroll->StopMovement();
    }
  }
}
