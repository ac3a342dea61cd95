/*
 * Runs a world frame by frame: Step advances time, starts and updates components, resumes
 * routines, destroys what was queued and then loads scenes. Objects built inside a Construction
 * scope are recorded and come alive when the outermost scope closes; outside one, a component
 * attached to an active object is created at once. Callbacks may create, disable or destroy things
 * midway, so object walks rely on handles, indices and list holes, and requested destroys and
 * loads wait in queues until the end of the frame.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace engine {
namespace {
World* g_current = nullptr;
}  // namespace

World::World()
    : routines_(time_),
      persistent_(std::make_unique<Scene>(this, -1, "DontDestroyOnLoad")),
      active_(std::make_unique<Scene>(this, -1, "Empty")) {
  assert(g_current == nullptr && "only one world at a time");
  g_current = this;
}

World::~World() {
  // Runs while current() still returns this world, so the components' last callbacks can reach it.
  Shutdown();
  if (g_current == this) g_current = nullptr;
}

World* World::current() { return g_current; }

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
  if (buildIndex >= static_cast<int>(builders_.size())) {
    // Indices may arrive in any order: registering 3 first leaves 0 to 2 with empty builders,
    // which HasScene reports as absent.
    builders_.resize(buildIndex + 1);
    sceneNames_.resize(buildIndex + 1);
  }
  builders_[buildIndex] = std::move(build);
  sceneNames_[buildIndex] = std::move(name);
}

bool World::HasScene(int buildIndex) const {
  return buildIndex >= 0 && buildIndex < static_cast<int>(builders_.size()) && builders_[buildIndex];
}

void World::LoadScene(int buildIndex) {
  if (!HasScene(buildIndex)) {
    log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  // Only noted here and carried out by ProcessSceneLoads; a second request before then replaces
  // the first.
  pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncLoad> World::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncLoad>();
  op->buildIndex = buildIndex;
  if (!HasScene(buildIndex)) {
    log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    // Marked done so that a caller polling the operation does not wait forever.
    op->isDone = true;
    return op;
  }
  asyncLoad_ = op;
  return op;
}

void World::UnloadActive() {
  // Walk a copy of handles: disable and destroy callbacks may create or destroy objects.
  std::vector<Handle<GameObject>> roots;
  for (auto& r : active_->roots_) roots.emplace_back(r.get());
  for (auto& h : roots) {
    // Destroying one root may have removed a later one, hence the check.
    if (h) DestroyNow(h.get());
  }
}

void World::LoadSceneNow(int buildIndex) {
  sceneLoaded_ = true;
  assert(!inFrame_ && "scene loads during a frame are deferred with LoadScene");
  if (!HasScene(buildIndex)) {
    log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
    return;
  }
  UnloadActive();
  active_ = std::make_unique<Scene>(this, buildIndex, sceneNames_[buildIndex]);
  Scene& scene = *active_;
  {
    // The builder assembles the scene without callbacks, so designer fields are set before creation.
    Construction building(*this);
    builders_[buildIndex](scene);
  }
  // The construction scope has closed, so listeners find active objects already created and
  // enabled. Their Start calls still wait for RunStarts.
  onSceneLoaded.Raise(scene);
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent_) root = root->parent_;
  if (&root->scene() == persistent_.get()) return;
  // The whole root moves, not just the given object, because a scene holds its objects through
  // their roots. The hierarchy stays intact and no enable or disable callbacks are made here.
  auto owned = root->Detach();
  SetSceneRecursive(*root, persistent_.get());
  persistent_->roots_.push_back(std::move(owned));
}

void World::AddBeforeFirstSceneLoad(std::function<void()> hook) { beforeFirstLoad_.push_back(std::move(hook)); }
void World::AddAfterFirstSceneLoad(std::function<void()> hook) { afterFirstLoad_.push_back(std::move(hook)); }

void World::Boot(int firstScene) {
  for (auto& hook : beforeFirstLoad_) hook();
  LoadSceneNow(firstScene);
  for (auto& hook : afterFirstLoad_) hook();
}

void World::AddPreUpdateHook(std::function<void()> hook) { preUpdate_.push_back(std::move(hook)); }

// The order is the contract for components: Start comes before a component's first Update,
// routines resume between Update and LateUpdate, and queued objects stay until the end-of-frame
// routines have run.
void World::Step(float dt) {
  inFrame_ = true;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.unscaledTime += dt;
  time_.time += time_.deltaTime;
  ++time_.frameCount;

  for (auto& hook : preUpdate_) hook();
  RunStarts();
  RunUpdates(false);
  routines_.ResumeFrame();
  RunUpdates(true);
  routines_.ResumeEndOfFrame();
  ProcessDestroyQueue();
  // Must be cleared before the loads, since LoadSceneNow asserts that no frame is running.
  inFrame_ = false;
  ProcessSceneLoads();
  // Everything this frame wrote is saved together, so a purchase or a reward is all or nothing.
  services().prefs().Commit();
  // Backs up only after a step that follows a LoadSceneNow call, including one made before the
  // step, as Boot does.
  if (std::exchange(sceneLoaded_, false)) services().prefs().BackUp();
}

void World::RunStarts() {
  // Start may enable further components; they start in the same pass, up to a sane bound.
  for (int round = 0; round < 16 && !pendingStart_.empty(); ++round) {
    // Taking the batch out lets Start queue more components without disturbing this loop; they
    // form the next round.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& h : batch) {
      Component* c = h.get();
      if (!c) continue;
      // Cleared even when the component is skipped as disabled, so that enabling it later queues
      // it again.
      c->startQueued_ = false;
      if (!c->running_ || c->started_ || c->destroyed_) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

// The length is fixed up front, so components enlisted during the walk wait for the next pass.
// While iterating_ is above zero the lists are not compacted, which keeps each index on the same
// component.
void World::RunUpdates(bool late) {
  ++iterating_;
  const std::vector<Component*>& list = late ? lateUpdateList_ : updateList_;
  std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Empty slots belong to components disabled during the walk; unstarted ones were enabled after
    // RunStarts and wait for the next frame.
    if (!c || !c->started_) continue;
    if (late) {
      c->LateUpdate();
    } else {
      c->Update();
    }
  }
  --iterating_;
  CompactUpdateLists();
}

namespace {

void Enlist(std::vector<Component*>& list, Component* c, int& index) {
  index = static_cast<int>(list.size());
  list.push_back(c);
}

// Leaves a hole, so a walk of the list in progress keeps its places; true when it did.
bool Delist(std::vector<Component*>& list, const Component* c, int& index) {
  bool listed = index >= 0 && index < static_cast<int>(list.size()) && list[index] == c;
  if (listed) list[index] = nullptr;
  index = -1;
  return listed;
}

// Closes the holes in order and tells each component its new slot: A, hole, C becomes A, C, and
// C's index changes from 2 to 1.
template <class SetIndex>
void Compact(std::vector<Component*>& list, SetIndex setIndex) {
  std::size_t out = 0;
  for (Component* c : list) {
    if (!c) continue;
    setIndex(*c, static_cast<int>(out));
    list[out++] = c;
  }
  list.resize(out);
}

}  // namespace

void World::CompactUpdateLists() {
  if (iterating_ > 0 || !updateListDirty_) return;
  Compact(runningList_, [](Component& c, int i) { c.runningIndex_ = i; });
  Compact(updateList_, [](Component& c, int i) { c.updateIndex_ = i; });
  Compact(lateUpdateList_, [](Component& c, int i) { c.lateUpdateIndex_ = i; });
  updateListDirty_ = false;
}

bool World::IsLive(const GameObject& object) const { return constructing_ == 0 && object.scene_ != nullptr; }

void World::OnObjectCreated(GameObject* object) {
  if (constructing_ > 0) constructedObjects_.emplace_back(object);
}

// During construction the component is only recorded, so its callbacks wait until the builder has
// set its fields.
void World::OnComponentAttached(Component* component) {
  if (constructing_ > 0) {
    constructedComponents_.emplace_back(component);
    return;
  }
  if (component->gameObject_->activeInHierarchy()) CreateAndEnable(component);
}

void World::ActivateSubtree(GameObject* object) {
  if (!object->activeSelf_) return;
  // A callback may destroy this very object, so the guard is tested before each further access to
  // its lists.
  Handle<GameObject> guard(object);
  // Index loops: callbacks may add components or children.
  for (std::size_t i = 0; i < object->components_.size() && guard; ++i) {
    Component* c = object->components_[i].get();
    if (!c->destroyed_ && object->activeInHierarchy()) CreateAndEnable(c);
  }
  for (std::size_t i = 0; guard && i < object->children_.size(); ++i) {
    if (!object->activeInHierarchy()) break;
    ActivateSubtree(object->children_[i].get());
  }
}

// The root flag lets the topmost object through even if its own activeSelf_ is already off. Below
// it, an object that is switched off ends the descent, since nothing under it was active.
void World::DeactivateSubtree(GameObject* object, bool root) {
  if (!root && !object->activeSelf_) return;
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->running_) DisableComponent(c);
    // DisableComponent leaves routines alone, so they are stopped here, also for components that
    // were already disabled.
    routines_.StopAll(c);
  }
  for (std::size_t i = 0; i < object->children_.size(); ++i) DeactivateSubtree(object->children_[i].get(), false);
}

void World::CreateAndEnable(Component* c) {
  if (c->destroyed_) return;
  Handle<Component> guard(c);
  if (!c->created_) {
    // Set before the callback, so that OnCreate runs once even if it leads back here.
    c->created_ = true;
    c->OnCreate();
    // OnCreate may have destroyed the component or switched its object off, and then it must not
    // be enabled.
    if (!guard || c->destroyed_ || !c->gameObject_->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->running_ && !c->destroyQueued_) EnableComponent(c);
}

void World::EnableComponent(Component* c) {
  c->running_ = true;
  Enlist(runningList_, c, c->runningIndex_);
  if (c->hasUpdate_) Enlist(updateList_, c, c->updateIndex_);
  if (c->hasLateUpdate_) Enlist(lateUpdateList_, c, c->lateUpdateIndex_);
  // Start runs once in a component's life, so enabling it again queues nothing after that.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.emplace_back(c);
  }
  // Comes last, so an OnEnable that disables the component again finds its list slots ready to be
  // cleared.
  c->OnEnable();
}

void World::DisableComponent(Component* c) {
  c->running_ = false;
  bool delisted = Delist(runningList_, c, c->runningIndex_);
  // Delist stands on the left of the || so that it runs even when an earlier list already reported
  // a removal.
  delisted = Delist(updateList_, c, c->updateIndex_) || delisted;
  delisted = Delist(lateUpdateList_, c, c->lateUpdateIndex_) || delisted;
  if (delisted) updateListDirty_ = true;
  c->OnDisable();
  CompactUpdateLists();
}

void World::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyQueued_) return;
  // A delayed object is not marked yet, so a later immediate Destroy is still accepted. With time
  // at 10 and a delay of 2 it falls due at 12.
  if (delay <= 0.0f) {
    object->destroyQueued_ = true;
    object->ParentChildrenChanged();
  }
  destroyQueue_.push_back(PendingDestroy{Handle<GameObject>(object), time_.time + delay});
}

void World::Destroy(Component* component) {
  if (!component || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  componentDestroyQueue_.emplace_back(component);
}

// Calls OnDestroy from parent to children, and only on components whose OnCreate ran. The
// destroyed_ mark is set before the callback, so a nested destroy does not call it twice.
void World::CallOnDestroy(GameObject* object) {
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    routines_.StopAll(c);
    if (c->created_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
    c->destroyed_ = true;
  }
  for (std::size_t i = 0; i < object->children_.size(); ++i) CallOnDestroy(object->children_[i].get());
}

// Works in three stages: disable the active subtree, call OnDestroy throughout it, then detach and
// free it. The callbacks can destroy the object themselves, so the guard is tested after each of
// the first two.
void World::DestroyNow(GameObject* object) {
  Handle<GameObject> guard(object);
  object->destroyQueued_ = true;
  object->ParentChildrenChanged();
  if (IsLive(*object) && object->activeInHierarchy()) DeactivateSubtree(object, true);
  if (!guard) return;
  CallOnDestroy(object);
  if (!guard) return;
  auto owned = object->Detach();
  owned.reset();
}

void World::DestroyComponentNow(Component* c) {
  Handle<Component> guard(c);
  if (c->running_) DisableComponent(c);
  routines_.StopAll(c);
  if (!guard) return;
  if (c->created_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->destroyed_ = true;
  if (!guard) return;
  auto& list = c->gameObject_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      list.erase(it);
      break;
    }
  }
}

void World::ProcessDestroyQueue() {
  // Callbacks may queue further destroys, which later rounds pick up. After 16 rounds the rest
  // stays queued for the next frame, so a chain that keeps feeding itself cannot hang this one.
  for (int round = 0; round < 16 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& h : components) {
      if (h) DestroyComponentNow(h.get());
    }
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    bool anyDue = false;
    for (auto& pending : objects) {
      if (!pending.object) continue;
      if (pending.at > time_.time + 1e-9) {
        destroyQueue_.push_back(pending);  // a delayed destroy that is not due yet
        continue;
      }
      anyDue = true;
      DestroyNow(pending.object.get());
    }
    // Delayed entries go back into the queue, so without this check they alone would keep the loop
    // going through all its rounds.
    if (!anyDue && componentDestroyQueue_.empty()) break;
  }
}

void World::Restart(int buildIndex, std::function<void()> beforeLoad) {
  restart_ = PendingRestart{buildIndex, std::move(beforeLoad)};
}

void World::KeepAcrossRestart(GameObject* object) { keptAcrossRestart_.emplace_back(object); }

void World::RestartNow() {
  PendingRestart restart = std::move(*restart_);
  // Cleared before any callback runs, so a restart requested during this one is kept for the next
  // step. Pending loads are dropped, as they belong to the run that is ending.
  restart_.reset();
  asyncLoad_.reset();
  pendingLoad_ = -1;
  UnloadActive();
  std::vector<Handle<GameObject>> roots;
  for (auto& r : persistent_->roots_) roots.emplace_back(r.get());
  for (auto& h : roots) {
    bool kept = false;
    // Compared with the persistent roots only, so a kept object must itself be a root there when
    // the restart comes.
    for (const auto& k : keptAcrossRestart_) kept = kept || (k && k.get() == h.get());
    if (h && !kept) DestroyNow(h.get());
  }
  std::erase_if(keptAcrossRestart_, [](const Handle<GameObject>& h) { return !h; });
  time_.timeScale = 1.0f;
  // The leaving components' last writes land before anything replaces them.
  services().prefs().Commit();
  // Runs after the old objects are gone and before the new scene is built, so it can replace state
  // that neither is using.
  if (restart.beforeLoad) restart.beforeLoad();
  LoadSceneNow(restart.buildIndex);
}

void World::ProcessSceneLoads() {
  // A restart takes precedence over the loads and discards them.
  if (restart_) {
    RestartNow();
    return;
  }
  if (asyncLoad_) {
    auto op = asyncLoad_;
    // The first step after the request only raises progress to 0.9; the load comes on a later
    // step, once activation is allowed.
    if (op->progress < 0.9f) {
      op->progress = 0.9f;  // the scene is "read" one frame after the request
    } else if (op->allowSceneActivation) {
      asyncLoad_.reset();
      LoadSceneNow(op->buildIndex);
      op->progress = 1.0f;
      op->isDone = true;
    }
  }
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    // Cleared first, so a LoadScene call made while this scene loads is kept for the next step.
    pendingLoad_ = -1;
    LoadSceneNow(index);
  }
}

World::Construction::Construction(World& world) : world_(world) { ++world_.constructing_; }

World::Construction::~Construction() {
  // Scopes nest when a builder instantiates templates; only the outermost one activates anything.
  if (--world_.constructing_ > 0) return;
  // The lists are taken out before any callback, so a scope opened by one of them starts with
  // empty lists of its own.
  auto objects = std::move(world_.constructedObjects_);
  auto components = std::move(world_.constructedComponents_);
  world_.constructedObjects_.clear();
  world_.constructedComponents_.clear();
  // Activate each assembled subtree once, from its topmost newly made object.
  std::unordered_set<const GameObject*> made;
  for (auto& h : objects) made.insert(h.raw());
  for (auto& h : objects) {
    GameObject* o = h.get();
    // An object whose parent is also new is reached through that parent: for A with child B, only
    // A starts a walk.
    if (!o || made.count(o->parent_)) continue;
    if (o->activeInHierarchy()) world_.ActivateSubtree(o);
  }
  // Picks up components that were added to objects existing before the scope, which the walks
  // above do not cover.
  for (auto& h : components) {
    Component* c = h.get();
    if (c && !c->created_ && c->gameObject_->activeInHierarchy()) world_.CreateAndEnable(c);
  }
}

GameObject* World::Instantiate(const std::string& templatePath, GameObject* parent) {
  const Resources::TemplateBuilder* build = resources_.FindTemplate(templatePath);
  if (!build) return nullptr;
  // Closes as the function returns, so an active object has been created and enabled before the
  // caller receives it.
  Construction scope(*this);
  return (*build)(parent);
}

void World::ForEachRunning(const std::function<void(Component*)>& fn) {
  // A snapshot, since a callback may enable, disable or destroy components; each one is checked
  // again just before its call.
  std::vector<Handle<Component>> list;
  for (Component* c : runningList_) {
    if (c) list.emplace_back(c);
  }
  for (auto& h : list) {
    if (h && h->running_) fn(h.get());
  }
}

void World::ApplicationFocus(bool hasFocus) {
  hasFocus_ = hasFocus;
  ForEachRunning([&](Component* c) { c->OnApplicationFocus(hasFocus); });
  // A game in the background may be ended without another frame.
  if (!hasFocus) services().prefs().Commit();
}

void World::ApplicationPause(bool paused) {
  ForEachRunning([&](Component* c) { c->OnApplicationPause(paused); });
  if (paused) services().prefs().Commit();
}

void World::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  ForEachRunning([](Component* c) { c->OnApplicationQuit(); });
  services().prefs().Commit();
}

void World::Shutdown() {
  UnloadActive();
  std::vector<Handle<GameObject>> roots;
  for (auto& r : persistent_->roots_) roots.emplace_back(r.get());
  for (auto& h : roots) {
    if (h) DestroyNow(h.get());
  }
  // Destroys and starts queued during the teardown are dropped, as no further step will handle
  // them.
  destroyQueue_.clear();
  componentDestroyQueue_.clear();
  pendingStart_.clear();
  // What the leaving components wrote on their way out.
  services().prefs().Commit();
}

GameObject* World::Find(std::string_view path) const {
  // The active scene wins when both scenes hold a match.
  if (GameObject* g = active_->Find(path)) return g;
  return persistent_->Find(path);
}

GameObject* World::FindAnywhere(std::string_view name) const {
  if (GameObject* g = active_->FindAnywhere(name)) return g;
  return persistent_->FindAnywhere(name);
}

void World::SetSceneRecursive(GameObject& o, Scene* s) {
  o.scene_ = s;
  for (auto& ch : o.children_) SetSceneRecursive(*ch, s);
}

}  // namespace engine
