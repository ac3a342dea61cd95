/*
 * Holds one pose over shared skeleton data: local bone values, slot colours and attachments start
 * from the data, callers change them, and UpdateWorldTransform then turns the bones into
 * skeleton-space transforms. bones_, slots_ and resolved_ are sized from the data's lists, so one
 * index serves both sides. Attachment names are resolved through the worn skin, and the result is
 * cached per slot until skinVersion_ moves on.
 */
#include "services/skeleton/Skeleton.h"

namespace skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
  if (!data_) data_ = std::make_shared<const SkeletonData>();
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  resolved_.resize(data_->slots.size());
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetSkin(Skin skin) {
  skin_.emplace(std::move(skin));
  // Makes the cached lookups stale; slots keep what they show until their attachment is next set.
  ++skinVersion_;
}

std::shared_ptr<const Attachment> Skeleton::GetAttachment(int slot, std::string_view name) const {
  if (name.empty()) return nullptr;
  if (skin_) {
    if (auto found = skin_->GetAttachment(slot, name)) return found;
  }
  if (const Skin* fallback = data_->defaultSkin()) return fallback->GetAttachment(slot, name);
  return nullptr;
}

void Skeleton::SetAttachment(int slot, std::string_view name) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  if (s.attachmentName != name) s.attachmentName = std::string(name);
  Resolved& r = resolved_[static_cast<std::size_t>(slot)];
  // A caller's name may be a temporary, so its address is not kept; ShowDataAttachment sets source
  // again after this call.
  r.source = nullptr;
  if (!r.valid || r.skin != skinVersion_ || r.name != name) {
    r.attachment = GetAttachment(slot, name);
    r.name = std::string(name);
    r.skin = skinVersion_;
    r.valid = true;
  }
  if (s.attachment != r.attachment) s.attachment = r.attachment;
}

void Skeleton::ShowDataAttachment(int slot, const std::string& name) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slots_.size()) return;
  Resolved& r = resolved_[static_cast<std::size_t>(slot)];
  const Slot& s = slots_[static_cast<std::size_t>(slot)];
  // Compares addresses, not text, which is why the name must live in the data. The attachment
  // check catches a slot changed directly through slots().
  if (r.source == &name && r.skin == skinVersion_ && s.attachment == r.attachment) return;
  SetAttachment(slot, name);
  r.source = &name;
}

void Skeleton::SetBonesToSetupPose() {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const BoneData& b = data_->bones[i];
    bones_[i].x = b.x;
    bones_[i].y = b.y;
    bones_[i].rotation = b.rotation;
    bones_[i].scaleX = b.scaleX;
    bones_[i].scaleY = b.scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].color = data_->slots[i].color;
    SetAttachment(static_cast<int>(i), data_->slots[i].attachment);
  }
}

void Skeleton::UpdateWorldTransform() {
  // Parents are listed before their children, so one pass in order is enough.
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Bone& bone = bones_[i];
    Affine local = Affine::Make(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
    int parent = data_->bones[i].parent;
    // The parent goes on the left: with a parent at (10, 0) turned 90 degrees, a child at local
    // (5, 0) lands at (10, 5). A negative parent marks a root.
    bone.world = parent >= 0 ? bones_[static_cast<std::size_t>(parent)].world * local : local;
  }
}

const Slot* Skeleton::FindSlot(std::string_view name) const {
  int index = data_->FindSlot(name);
  return index < 0 ? nullptr : &slots_[static_cast<std::size_t>(index)];
}

}  // namespace skeleton
