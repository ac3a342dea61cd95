#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Resources.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

// A background scene load. Progress stops at 0.9 until activation is allowed, as engines do.
struct AsyncLoad {
  int buildIndex = 0;
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

// The runtime: scenes, the frame loop, lifecycle calls, routines, deferred destruction and
// application notices. One world exists at a time; World::current() reaches it.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World* current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }
  Resources& resources() { return resources_; }

  // Scenes by build index.
  void RegisterScene(int buildIndex, std::string name, SceneBuilder build);
  int sceneCountInBuild() const { return static_cast<int>(builders_.size()); }
  bool HasScene(int buildIndex) const;
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  // Loads at the end of the current frame.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int buildIndex);
  // Loads now; for boot and tests, never while a frame is running.
  void LoadSceneNow(int buildIndex);
  // Moves the root of the object into the scene that survives loads.
  void DontDestroyOnLoad(GameObject* object);
  // Starts the game over from what the store holds, as a new run would: at the end of the frame the
  // active scene and every persistent object go (their last writes are committed), `beforeLoad` runs
  // with no game object left to overwrite what it stores, and the scene loads. The start hooks do
  // not run again.
  void Restart(int buildIndex, std::function<void()> beforeLoad = {});
  // A persistent object that stays through Restart: a service that reads the store when it needs to.
  void KeepAcrossRestart(GameObject* object);
  Event<Scene&> onSceneLoaded;

  // Start hooks: before the first scene loads, and after it has loaded (before any Start).
  void AddBeforeFirstSceneLoad(std::function<void()> hook);
  void AddAfterFirstSceneLoad(std::function<void()> hook);
  void Boot(int firstScene = 0);

  // One frame of `dt` real seconds.
  void Step(float dt);
  // Runs at the start of every frame, before Start and Update (input routing lives here).
  void AddPreUpdateHook(std::function<void()> hook);

  // Destruction takes effect at the end of the frame.
  void Destroy(GameObject* object, float delay = 0.0f);
  void Destroy(Component* component);
  GameObject* Instantiate(const std::string& templatePath, GameObject* parent);

  // While a construction scope is open, objects and components are assembled without lifecycle
  // calls; closing the outermost scope creates and enables what became active.
  class Construction {
   public:
    explicit Construction(World& world);
    ~Construction();
    Construction(const Construction&) = delete;
    Construction& operator=(const Construction&) = delete;

   private:
    World& world_;
  };

  // Application notices, sent to every active and enabled component.
  void ApplicationFocus(bool hasFocus);
  void ApplicationPause(bool paused);
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  bool hasFocus() const { return hasFocus_; }
  // Disables and destroys every object; the world is empty afterwards.
  void Shutdown();

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if (active_) {
      if (T* t = active_->FindObjectOfType<T>(includeInactive)) return t;
    }
    return persistent_->FindObjectOfType<T>(includeInactive);
  }
  // Path lookup through the active scene, then the persistent one.
  GameObject* Find(std::string_view path) const;
  GameObject* FindAnywhere(std::string_view name) const;

 private:
  friend class GameObject;
  friend class Component;
  friend class Scene;

  bool IsLive(const GameObject& object) const;
  void OnObjectCreated(GameObject* object);
  void OnComponentAttached(Component* component);
  void ActivateSubtree(GameObject* object);
  void DeactivateSubtree(GameObject* object, bool root);
  void CreateAndEnable(Component* component);
  void EnableComponent(Component* component);
  void DisableComponent(Component* component);
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void CallOnDestroy(GameObject* object);
  void RunStarts();
  void RunUpdates(bool late);
  void CompactUpdateLists();
  void ProcessDestroyQueue();
  void ProcessSceneLoads();
  bool sceneLoaded_ = false;  // since the last commit: the store takes a backup after it
  void UnloadActive();
  void ForEachRunning(const std::function<void(Component*)>& fn);
  static void SetSceneRecursive(GameObject& object, Scene* scene);

  Time time_;
  RoutineScheduler routines_;
  Resources resources_;
  std::vector<SceneBuilder> builders_;
  std::vector<std::string> sceneNames_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  std::vector<std::function<void()>> beforeFirstLoad_;
  std::vector<std::function<void()>> afterFirstLoad_;
  std::vector<std::function<void()>> preUpdate_;
  // In the order they were enabled: every running component (for the application notices), and the
  // ones among them with an Update or a LateUpdate of their own.
  std::vector<Component*> runningList_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  bool updateListDirty_ = false;
  int iterating_ = 0;
  std::vector<Handle<Component>> pendingStart_;
  struct PendingDestroy {
    Handle<GameObject> object;
    double at;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<Handle<Component>> componentDestroyQueue_;
  int pendingLoad_ = -1;
  struct PendingRestart {
    int buildIndex;
    std::function<void()> beforeLoad;
  };
  std::optional<PendingRestart> restart_;
  std::vector<Handle<GameObject>> keptAcrossRestart_;
  void RestartNow();
  std::shared_ptr<AsyncLoad> asyncLoad_;
  int constructing_ = 0;
  std::vector<Handle<GameObject>> constructedObjects_;
  std::vector<Handle<Component>> constructedComponents_;
  bool hasFocus_ = true;
  bool quitRequested_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
