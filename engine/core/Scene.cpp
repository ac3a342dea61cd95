/*
 * Creates the objects of one scene and finds them by name. The scene owns its roots and each
 * parent owns its children, so where an object is stored decides its lifetime; the world is told
 * once it is in place.
 */
#include "engine/core/Scene.h"

#include "engine/core/World.h"

namespace engine {

Scene::Scene(World* world, int buildIndex, std::string name)
    : world_(world), buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() { roots_.clear(); }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  // A child joins its parent's scene, even if that is not this one.
  Scene* home = parent ? &parent->scene() : this;
  auto owned = std::make_unique<GameObject>(std::move(name), home);
  GameObject* raw = owned.get();
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(std::move(owned));
    parent->ChildrenChanged();
  } else {
    roots_.push_back(std::move(owned));
  }
  world_->OnObjectCreated(raw);
  return raw;
}

GameObject* Scene::Find(std::string_view path) const {
  auto slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    // Root names may repeat, so a failed path goes on to the next root of that name.
    if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

GameObject* Scene::FindAnywhere(std::string_view name) const {
  for (auto& r : roots_) {
    if (r->name() == name) return r.get();
    if (GameObject* g = r->FindDescendant(name)) return g;
  }
  return nullptr;
}

}  // namespace engine
