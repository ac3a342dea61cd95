#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Color.h"
#include "engine/core/Component.h"
#include "services/skeleton/Affine.h"
#include "services/skeleton/AnimationState.h"
#include "services/skeleton/Material.h"
#include "services/skeleton/Skeleton.h"

namespace skeleton {

// One attachment as it is to be drawn: its box (centred at 0 0, attachment width x height) placed in
// skeleton space by `transform`, the slot's colour and the material.
struct DrawPart {
  const Attachment* attachment = nullptr;
  Affine transform;
  engine::Color color{};
  const Material* material = nullptr;
};

// A skeleton in the scene: its pose, its animation state and its materials (one per material of the
// data, with the data's start values). Each frame it moves the state on by the scaled frame time and
// poses the skeleton. The skeleton is built on first use from `skeletonDataAsset`.
class SkeletonAnimation : public engine::Component {
 public:
  // Designer fields.
  std::shared_ptr<const SkeletonData> skeletonDataAsset;
  std::string animationName;  // set on track 0 when the skeleton is built; empty: none
  bool loop = false;
  float timeScale = 1.0f;

  Skeleton& skeleton();
  AnimationState& state();
  // Moves the state on by `deltaTime` seconds (0: only poses again, so a new skin shows at once).
  void Update(float deltaTime);

  const std::vector<std::shared_ptr<Material>>& materials();
  std::shared_ptr<Material> FindMaterial(std::string_view name);
  // What to draw, back to front.
  std::vector<DrawPart> DrawParts();

  void OnCreate() override;
  void Update() override;

 private:
  void Initialize();

  std::optional<Skeleton> skeleton_;
  std::optional<AnimationState> state_;
  std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace skeleton
