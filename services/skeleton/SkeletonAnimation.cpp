/*
 * Plays a skeleton's animations with the frame time. Initialize builds the skeleton, its animation
 * state and its materials on first use, and the accessors and updates call it themselves, so they
 * work before OnCreate too. Each update moves the state on and then poses the skeleton, and
 * DrawParts reads that pose.
 */
#include "services/skeleton/SkeletonAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace skeleton {

void SkeletonAnimation::Initialize() {
  if (skeleton_) return;
  if (!skeletonDataAsset) {
    engine::log::Error("skeleton on " + gameObject().path() + " has no skeleton data");
  }
  skeleton_.emplace(skeletonDataAsset);
  // The state must share the skeleton's own data object: Apply compares addresses and shows only
  // the setup pose on a mismatch. Without an asset, both use the empty data the skeleton made.
  state_.emplace(skeleton_->dataPtr());
  for (const MaterialData& m : skeleton_->data().materials) {
    auto material = std::make_shared<Material>(m.name);
    for (const auto& [property, value] : m.floats) material->SetFloat(property, value);
    materials_.push_back(std::move(material));
  }
  skeleton_->SetToSetupPose();
  if (!animationName.empty()) state_->SetAnimation(0, animationName, loop);
  state_->Apply(*skeleton_);
}

Skeleton& SkeletonAnimation::skeleton() {
  Initialize();
  return *skeleton_;
}

AnimationState& SkeletonAnimation::state() {
  Initialize();
  return *state_;
}

void SkeletonAnimation::OnCreate() { Initialize(); }

void SkeletonAnimation::Update() { Update(time().deltaTime); }

void SkeletonAnimation::Update(float deltaTime) {
  Initialize();
  // Multiplies with the state's own timeScale: 2 here and 0.5 there give normal speed.
  state_->Update(deltaTime * timeScale);
  state_->Apply(*skeleton_);
}

const std::vector<std::shared_ptr<Material>>& SkeletonAnimation::materials() {
  Initialize();
  return materials_;
}

std::shared_ptr<Material> SkeletonAnimation::FindMaterial(std::string_view name) {
  for (const auto& m : materials()) {
    if (m->name() == name) return m;
  }
  return nullptr;
}

std::vector<DrawPart> SkeletonAnimation::DrawParts() {
  Initialize();
  std::vector<DrawPart> parts;
  const SkeletonData& data = skeleton_->data();
  const std::vector<Slot>& slots = skeleton_->slots();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Attachment* a = slots[i].attachment.get();
    if (!a) continue;
    const Bone& bone = skeleton_->bones()[static_cast<std::size_t>(data.slots[i].bone)];
    DrawPart part;
    part.attachment = a;
    // The attachment's offset is in bone space, so the bone's transform goes on the left.
    part.transform = bone.world * Affine::Make(a->x, a->y, a->rotation);
    part.color = slots[i].color;
    std::shared_ptr<Material> material = FindMaterial(a->material);
    // Null when no material has that name. The part only borrows its pointers: materials_ owns the
    // material, the slot shares the attachment.
    part.material = material.get();
    parts.push_back(part);
  }
  return parts;
}

}  // namespace skeleton
