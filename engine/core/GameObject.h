#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentKind.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

namespace detail {
template <class C>
C* DeclaringClass(void (C::*)());
// True unless the class is known to use the base's empty step; a step that cannot be looked at from
// here (not public, hidden by an overload) counts as its own.
template <class T>
constexpr bool OwnUpdate() {
  if constexpr (requires { DeclaringClass(&T::Update); }) {
    return !std::is_same_v<decltype(DeclaringClass(&T::Update)), Component*>;
  } else {
    return true;
  }
}
template <class T>
constexpr bool OwnLateUpdate() {
  if constexpr (requires { DeclaringClass(&T::LateUpdate); }) {
    return !std::is_same_v<decltype(DeclaringClass(&T::LateUpdate)), Component*>;
  } else {
    return true;
  }
}
}  // namespace detail

// A node of a scene: a name, an active flag, a transform, ordered children and components.
// Children and components are owned; use Handle<GameObject> to keep a reference across frames.
class GameObject final : public Object {
 public:
  GameObject(std::string name, Scene* scene);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  Scene& scene() const { return *scene_; }
  World& world() const;
  // Taking the transform to write counts as a change for the layouts that read it: this object's own
  // and its parent's.
  RectTransform& rect() {
    ++layoutVersion_;
    if (parent_) ++parent_->layoutVersion_;
    return rect_;
  }
  const RectTransform& rect() const { return rect_; }
  // Moves on whenever this object's transform or a child's may have been written, and whenever the
  // children change: added, removed, reordered, activated, deactivated or queued for destruction.
  std::uint64_t layoutVersion() const { return layoutVersion_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);

  GameObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(std::size_t index) const { return children_.at(index).get(); }
  std::size_t childCount() const { return children_.size(); }
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Moves this object under another parent (nullptr: a root of its scene), as the last child.
  void SetParent(GameObject* parent);
  bool IsChildOf(const GameObject* ancestor) const;

  GameObject* AddChild(std::string name);
  // Direct child by name, or a path of names separated by '/'.
  GameObject* Find(std::string_view path) const;
  // Any descendant with this name, depth first.
  GameObject* FindDescendant(std::string_view name) const;
  std::string path() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Component* base = raw;
    base->typeTag_ = TypeTag<T>();
    base->hasUpdate_ = detail::OwnUpdate<T>();
    base->hasLateUpdate_ = detail::OwnLateUpdate<T>();
    AttachComponent(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (T* t = ComponentAs<T>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (T* t = ComponentAs<T>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object first, then descendants depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
      if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyQueued() const { return destroyQueued_; }

 private:
  friend class Scene;
  friend class World;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }
  void AttachComponent(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> Detach();
  std::vector<std::unique_ptr<GameObject>>& siblings();
  void ChildrenChanged() { ++layoutVersion_; }
  void ParentChildrenChanged() {
    if (parent_) parent_->ChildrenChanged();
  }

  std::string name_;
  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
  bool activeSelf_ = true;
  bool destroyQueued_ = false;
  std::uint64_t layoutVersion_ = 0;
};

}  // namespace engine
