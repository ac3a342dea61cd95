/*
 * Keeps the object tree: each parent owns its children, and the scene owns the roots. Changes of
 * activity or parent first update the tree, then have the world activate or deactivate the
 * subtree, but only for a live object whose effective state really changed. Edits to a child list
 * also raise the parent's layout version.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
  // Everything is marked dead before anything is freed, so handles read during the teardown of
  // children or components already find this object and its components absent.
  MarkDead();
  for (auto& c : components_) c->MarkDead();
  // Children and components go with their object.
  children_.clear();
  components_.clear();
}

World& GameObject::world() const { return scene_->world(); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  World& w = world();
  bool live = w.IsLive(*this);
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  activeSelf_ = active;
  ParentChildrenChanged();
  // Under an inactive parent only the flag changes; the subtree's effective state stays inactive.
  if (!live || !parentActive) return;
  if (active) {
    w.ActivateSubtree(this);
  } else {
    w.DeactivateSubtree(this, true);
  }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblings() {
  return parent_ ? parent_->children_ : scene_->roots_;
}

int GameObject::siblingIndex() const {
  auto& list = const_cast<GameObject*>(this)->siblings();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = siblings();
  int from = siblingIndex();
  // Leaving here also keeps clamp from seeing an empty list, where its upper bound would be -1.
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index is the final position, counted after removal: moving A to 2 in A B C D gives B C A
  // D, and 9 is clamped to 3.
  list.insert(list.begin() + index, std::move(owned));
  ParentChildrenChanged();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblings().size()) - 1); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Hands ownership to the caller and leaves parent_ unchanged; dropping the result destroys the
// object.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = siblings();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      auto owned = std::move(*it);
      list.erase(it);
      ParentChildrenChanged();
      return owned;
    }
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* parent) {
  // Moving an object under itself or a descendant would form a cycle, so it is ignored.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
  bool wasActive = activeInHierarchy();
  // Must come before parent_ changes, since siblings() uses it to pick the list to remove from.
  // The version is raised once for the old parent here and once for the new one below.
  auto owned = Detach();
  parent_ = parent;
  ParentChildrenChanged();
  if (parent) {
    parent->children_.push_back(std::move(owned));
  } else {
    scene_->roots_.push_back(std::move(owned));
  }
  World& w = world();
  if (!w.IsLive(*this)) return;
  bool nowActive = activeInHierarchy();
  if (wasActive && !nowActive) {
    w.DeactivateSubtree(this, true);
  } else if (!wasActive && nowActive) {
    w.ActivateSubtree(this);
  }
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == ancestor) return true;
  }
  return false;
}

GameObject* GameObject::AddChild(std::string name) { return scene_->CreateObject(std::move(name), this); }

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty() && cur) {
    // For "a/b" the first pass matches "a" and leaves "b"; the second finds no slash and takes the
    // rest. Only the first child of a given name is followed, without backtracking.
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& ch : cur->children_) {
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this object and answers nullptr.
  return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

// A match deep under the first child wins over a direct second child.
GameObject* GameObject::FindDescendant(std::string_view name) const {
  for (auto& ch : children_) {
    if (ch->name_ == name) return ch.get();
    if (GameObject* g = ch->FindDescendant(name)) return g;
  }
  return nullptr;
}

std::string GameObject::path() const {
  std::string p = name_;
  for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before the world is told, because the component's accessors dereference it.
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  world().OnComponentAttached(raw);
}

}  // namespace engine
