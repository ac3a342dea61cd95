#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Color.h"

namespace skeleton {

struct BoneData {
  std::string name;
  int parent = -1;  // index of a bone listed before this one; -1 for a root
  float x = 0.0f, y = 0.0f, rotation = 0.0f, scaleX = 1.0f, scaleY = 1.0f;
};

// Where an attachment sits in its bone's space when it gives no box of its own.
struct Box {
  float x = 0.0f, y = 0.0f, rotation = 0.0f, width = 0.1f, height = 0.1f;
};

// Slots are listed in drawing order, back to front.
struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  // what the slot shows in the setup pose; empty: nothing
  engine::Color color{};
  Box box;
};

// A picture held by a slot: a box of `width` x `height` centred at (x, y) in the bone's space and
// turned by `rotation`. `art` names the picture (an SVG file under assets/art); `color` and `accent`
// colour the plain panel that stands in while `art` has no file; the drawing is made with `material`.
struct Attachment {
  std::string name;
  std::string art;
  std::string material;
  engine::Color color{};
  engine::Color accent{};
  float x = 0.0f, y = 0.0f, rotation = 0.0f, width = 0.1f, height = 0.1f;
  bool flipX = false;
};

// Orders (slot, name) keys and finds them by a name view without a copy.
struct SlotKeyLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const std::pair<int, A>& x, const std::pair<int, B>& y) const {
    if (x.first != y.first) return x.first < y.first;
    return std::string_view(x.second) < std::string_view(y.second);
  }
};
using AttachmentMap = std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>, SlotKeyLess>;

// A named set of attachments, each under a slot and a name. Adding a skin copies its attachments
// over this one's, so later skins win on the same slot and name.
class Skin {
 public:
  explicit Skin(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetAttachment(int slot, const std::string& name, Attachment attachment);
  // The attachment of the slot under that name, or nullptr.
  std::shared_ptr<const Attachment> GetAttachment(int slot, std::string_view name) const;
  void AddSkin(const Skin& other);
  // The names of the skins added, in order, for tools and tests.
  const std::vector<std::string>& addedSkins() const { return added_; }
  const AttachmentMap& attachments() const { return attachments_; }

 private:
  std::string name_;
  AttachmentMap attachments_;
  std::vector<std::string> added_;
};

template <class T>
struct Key {
  float time = 0.0f;
  T value{};
};
struct Vec2Value {
  float x = 0.0f, y = 0.0f;
};

// Bone keys are relative to the setup pose: rotation adds, translation adds, scale multiplies.
// Values between keys are linear; before the first and after the last key they hold.
struct BoneTimeline {
  int bone = 0;
  std::vector<Key<float>> rotate;
  std::vector<Key<Vec2Value>> translate;
  std::vector<Key<Vec2Value>> scale;
};
// Attachment keys switch what the slot shows (empty name: nothing) from their time on; before the first
// key the slot shows its setup attachment. Colour keys multiply the slot's setup colour.
struct SlotTimeline {
  int slot = 0;
  std::vector<Key<std::string>> attachment;
  std::vector<Key<engine::Color>> color;
};

struct Animation {
  std::string name;
  float duration = 1.0f;  // seconds, more than 0
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
};

struct MaterialData {
  std::string name;
  std::vector<std::pair<std::string, float>> floats;  // the shader's float properties and their start values
};

// Everything a skeleton file holds. Immutable once loaded; skeletons share it.
class SkeletonData {
 public:
  std::string name;
  float width = 1.0f;   // the figure's box in skeleton units, origin at the bottom centre
  float height = 1.0f;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<Skin> skins;  // the one named "default" backs up every skin
  std::vector<Animation> animations;
  std::vector<MaterialData> materials;

  const Skin* FindSkin(std::string_view skinName) const;
  const Animation* FindAnimation(std::string_view animationName) const;
  int FindBone(std::string_view boneName) const;  // -1 when absent
  int FindSlot(std::string_view slotName) const;
  const Skin* defaultSkin() const { return FindSkin("default"); }
};

}  // namespace skeleton
