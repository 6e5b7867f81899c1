#pragma once
// The engine: owns every object and system and runs the frame loop in the
// fixed order below. One engine runs at a time (Engine::Get()).
//
//  1. poll input
//  2. Start of components not yet started
//  3. fixed steps by accumulated time: every FixedUpdate, then each system's
//     FixedStep (physics step and contact callbacks)
//  4. Start of components made during the fixed steps, then every Update
//  5. timed routines resume
//  6. animation, then root motion
//  7. every LateUpdate
//  8. destroys take effect; a requested scene load happens
//  9. render
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"

namespace eng {

class GameObject;
class Component;

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static bool Exists();

  // Runs one frame of dt seconds (real frame time; scaled by Time::timeScale).
  void Frame(float dt);
  // Runs n frames of a fixed frame time.
  void RunFrames(int n, float dt = 1.0f / 60.0f);
  // Runs frames of dt until at least seconds of game time have passed.
  void RunSeconds(double seconds, float dt = 1.0f / 60.0f);

  // Loads a scene now (outside the frame loop: start-up and tests).
  void LoadSceneNow(int buildIndex);

  // Quitting: every OnApplicationQuit runs once, then quitRequested() is true.
  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Runs Awake for every component added inside a begin/end pair only at
  // the end, so a whole scene or template is created before any Start.
  void BeginCreation();
  void EndCreation();

  template <class S>
  S& System() {
    auto it = systems_.find(std::type_index(typeid(S)));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>();
    S& ref = *s;
    AddSystem(std::type_index(typeid(S)), std::move(s));
    return ref;
  }
  template <class S>
  S* FindSystem() const {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t liveObjectCount() const { return objects_.size(); }
  size_t runningRoutineCount() const { return routines_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;
  friend void Destroy(Object*, float);
  friend void DontDestroyOnLoad(GameObject*);

  struct RoutineEntry {
    Routine::Handle handle;
    Component* owner;
    bool isInvoke;
    bool cancelled;
  };
  struct DelayedDestroy {
    double due;
    Ref<Object> target;
  };

  void AddSystem(std::type_index type, std::unique_ptr<EngineSystem> s);
  GameObject* NewObject(std::string name);
  void ComponentAdded(Component* c);
  void Awaken(Component* c);
  void ActivateComponent(Component* c);    // object became active in hierarchy
  void DeactivateComponent(Component* c);  // object became inactive
  void SetComponentEnabled(Component* c, bool enabled);
  void QueueStart(Component* c);
  void RunStarts();
  void RunFixedSteps();
  template <class F>
  void ForEachHooked(std::vector<Component*>& list, F&& call);
  // Calls fn on every system in order. A system made during a call (a first
  // sound source created in a contact callback, say) joins the list at once;
  // it takes part from the next pass.
  template <class F>
  void ForEachSystem(F&& fn);
  void ResumeRoutines();
  void CleanupRoutines();
  void RunRoutine(size_t index);
  void StartRoutine(Component* owner, Routine routine, bool isInvoke);
  void StopRoutines(Component* owner, bool invokesOnly);
  void RequestDestroy(Object* target, float delay);
  void ProcessDestroys();
  void DestroyObjectNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void CompactLists();
  void UnloadScene();
  void DoLoadScene(int buildIndex);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingAwake_;
  int creationDepth_ = 0;
  std::vector<RoutineEntry> routines_;
  bool routinesDirty_ = false;
  std::vector<Object*> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  bool listsDirty_ = false;

  std::map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
  std::vector<EngineSystem*> systemOrder_;

  int pendingScene_ = -1;
  int activeScene_ = -1;
  bool quitRequested_ = false;
  bool quitHandled_ = false;
};

}  // namespace eng
