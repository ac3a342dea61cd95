/*
 * Fills skins and looks up parts of the skeleton data by name. The finders scan their lists in
 * order and return the first match, so a repeated name would hide the later entry.
 */
#include "services/skeleton/SkeletonData.h"

#include <algorithm>

namespace skeleton {

void Skin::SetAttachment(int slot, const std::string& name, Attachment attachment) {
  attachments_[{slot, name}] = std::make_shared<const Attachment>(std::move(attachment));
}

std::shared_ptr<const Attachment> Skin::GetAttachment(int slot, std::string_view name) const {
  // The key holds a view, which SlotKeyLess compares directly, so no string is built for the
  // lookup.
  auto it = attachments_.find(std::pair<int, std::string_view>{slot, name});
  return it == attachments_.end() ? nullptr : it->second;
}

void Skin::AddSkin(const Skin& other) {
  // Copies pointers, so both skins share one immutable attachment.
  for (const auto& [key, attachment] : other.attachments_) attachments_[key] = attachment;
  added_.push_back(other.name_);
}

const Skin* SkeletonData::FindSkin(std::string_view skinName) const {
  auto it = std::find_if(skins.begin(), skins.end(), [&](const Skin& s) { return s.name() == skinName; });
  // Points into the vector, so adding a skin may leave it dangling.
  return it == skins.end() ? nullptr : &*it;
}

const Animation* SkeletonData::FindAnimation(std::string_view animationName) const {
  auto it = std::find_if(animations.begin(), animations.end(), [&](const Animation& a) { return a.name == animationName; });
  return it == animations.end() ? nullptr : &*it;
}

int SkeletonData::FindBone(std::string_view boneName) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == boneName) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::FindSlot(std::string_view slotName) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == slotName) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace skeleton
