#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Color.h"
#include "services/skeleton/Affine.h"
#include "services/skeleton/SkeletonData.h"

namespace skeleton {

struct Bone {
  float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;  // local pose
  Affine world;                                                             // skeleton space
};

struct Slot {
  std::string attachmentName;
  std::shared_ptr<const Attachment> attachment;  // what the skin (or the default skin) has under that name
  engine::Color color{};
};

// One posed instance of skeleton data: bones, slots and the skin it wears.
class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *data_; }
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

  // The skin worn from now on; slots show its attachments once they are set up again or posed by an
  // animation.
  void SetSkin(Skin skin);
  const Skin* skin() const { return skin_ ? &*skin_ : nullptr; }
  // The skin's attachment of the slot under that name, else the default skin's, else nullptr.
  std::shared_ptr<const Attachment> GetAttachment(int slot, std::string_view name) const;
  // Shows `name` in the slot (empty: nothing). Every frame poses every slot again, so what a name
  // stands for is looked up once per slot and skin.
  void SetAttachment(int slot, std::string_view name);
  // The same for a name that lives in this skeleton's data (a setup or timeline name): asked again
  // for the very same name, a slot nobody else changed is left as it is.
  void ShowDataAttachment(int slot, const std::string& name);

  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  void SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
  }
  // Works out every bone's transform in skeleton space from the local poses.
  void UpdateWorldTransform();

  std::vector<Bone>& bones() { return bones_; }
  const std::vector<Bone>& bones() const { return bones_; }
  std::vector<Slot>& slots() { return slots_; }
  const std::vector<Slot>& slots() const { return slots_; }
  const Slot* FindSlot(std::string_view name) const;

 private:
  std::shared_ptr<const SkeletonData> data_;
  // What a slot's name was last found to stand for, under which skin.
  struct Resolved {
    std::string name;
    std::shared_ptr<const Attachment> attachment;
    std::uint64_t skin = 0;
    bool valid = false;
    const std::string* source = nullptr;  // the data's name it was last shown from, if any
  };

  std::optional<Skin> skin_;
  std::uint64_t skinVersion_ = 0;
  std::vector<Bone> bones_;
  std::vector<Slot> slots_;
  std::vector<Resolved> resolved_;
};

}  // namespace skeleton
