/*
 * Owns the game objects and drives their life from creation through Awake, OnEnable and Start to
 * the per-frame hooks, routines and destruction. A component on an active object wakes when added,
 * or at the end of the outermost creation block, and its Start waits for the next RunStarts.
 * Destroy requests only mark and queue; ProcessDestroys carries them out after the update hooks,
 * so loops can hold raw pointers meanwhile. Loops that call into components go by index, because a
 * callback may append to the list.
 */
#include "platform/core/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace eng {
namespace {
Engine* g_current = nullptr;

// Asked just before each hook call, so a component that an earlier call in the same pass disabled
// or destroyed is skipped.
bool CanRun(const Component* c) {
  return c && !c->IsDestroyRequested() && c->HasStarted() && c->enabled() &&
         c->gameObject().activeInHierarchy();
}
}  // namespace

Engine::Engine() {
  assert(!g_current && "one engine at a time");
  g_current = this;
  Time::Reset();
}

Engine::~Engine() {
  // Components get OnDisable and OnDestroy while the systems and Engine::Get are still available
  // to them.
  for (auto& go : objects_)
    if (!go->transform().parent()) RequestDestroy(go.get(), 0.0f);
  ProcessDestroys();
  for (auto& e : routines_)
    if (e.handle) e.handle.destroy();
  routines_.clear();
  // Systems go in the reverse order of their creation.
  while (!systemOrder_.empty()) {
    EngineSystem* s = systemOrder_.back();
    systemOrder_.pop_back();
    for (auto it = systems_.begin(); it != systems_.end(); ++it)
      if (it->second.get() == s) {
        systems_.erase(it);
        break;
      }
  }
  g_current = nullptr;
}

Engine& Engine::Get() {
  assert(g_current && "no engine running");
  return *g_current;
}

bool Engine::Exists() { return g_current != nullptr; }

void Engine::AddSystem(std::type_index type, std::unique_ptr<EngineSystem> s) {
  EngineSystem* raw = s.get();
  systems_.emplace(type, std::move(s));
  systemOrder_.push_back(raw);
  // The sort is stable, so systems of equal Order keep the order in which they were added.
  std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

// ---- the frame ----

template <class F>
void Engine::ForEachSystem(F&& fn) {
  for (size_t i = 0; i < systemOrder_.size(); ++i) {
    EngineSystem* s = systemOrder_[i];
    fn(s);
    // fn may add a system that sorts before s and shifts it along. With [A, C] at index 1, adding
    // B gives [A, B, C]; the index moves to 2, so C does not run twice and B waits for the next
    // pass.
    if (systemOrder_[i] != s) i = size_t(std::find(systemOrder_.begin(), systemOrder_.end(), s) - systemOrder_.begin());
  }
}


void Engine::Frame(float realDt) {
  // After a long hitch game time advances by at most maximumDeltaTime, before scaling, which also
  // limits the fixed steps to catch up on. The unscaled clocks take the full realDt.
  float dt = std::min(realDt, Time::maximumDeltaTime);
  Time::unscaledDeltaTime = realDt;
  Time::unscaledTime += realDt;
  Time::deltaTime = dt * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::timeSinceLevelLoad += Time::deltaTime;
  ++Time::frameCount;

  ForEachSystem([&](EngineSystem* s) { s->PollInput(); });
  RunStarts();
  RunFixedSteps();
  // Components that the fixed steps created or enabled get their Start here, in time for this
  // frame's Update.
  RunStarts();
  ForEachHooked(updates_, [](Component* c) { c->Update(); });
  ResumeRoutines();
  ForEachSystem([&](EngineSystem* s) { s->Animate(Time::deltaTime); });
  ForEachHooked(lateUpdates_, [](Component* c) { c->LateUpdate(); });
  ProcessDestroys();
  if (pendingScene_ >= 0) {
    int scene = pendingScene_;
    // Cleared before the load, so a value set while loading is not wiped afterwards.
    pendingScene_ = -1;
    DoLoadScene(scene);
  }
  ForEachSystem([&](EngineSystem* s) { s->Render(); });
}

void Engine::RunFrames(int n, float dt) {
  for (int i = 0; i < n && !quitRequested_; ++i) Frame(dt);
}

void Engine::RunSeconds(double seconds, float dt) {
  // Counts game time, so at timeScale 0.5 one second takes twice as many frames. The small slack
  // keeps rounding in the summed time from costing an extra frame.
  double end = Time::time + seconds - 1e-9;
  while (Time::time < end && !quitRequested_) Frame(dt);
}

template <class F>
void Engine::ForEachHooked(std::vector<Component*>& list, F&& call) {
  // The size is taken once, so components added by a call wait for the next pass.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (CanRun(c)) call(c);
  }
}

void Engine::RunFixedSteps() {
  const float step = Time::fixedDeltaTime;
  const float frameDelta = Time::deltaTime;
  // With a step of 0.02 and 0.05 of time to cover, two steps run and 0.01 is left for a later
  // frame.
  while (Time::fixedTime + step <= Time::time + 1e-7) {
    Time::fixedTime += step;
    Time::inFixedTimeStep = true;
    // Hooks that read deltaTime see the fixed step during FixedUpdate; the frame's own value
    // returns after the loop.
    Time::deltaTime = step;
    ForEachHooked(fixedUpdates_, [](Component* c) { c->FixedUpdate(); });
    ForEachSystem([&](EngineSystem* s) { s->FixedStep(step); });
    Time::inFixedTimeStep = false;
  }
  Time::deltaTime = frameDelta;
}

void Engine::QueueStart(Component* c) {
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  pendingStart_.push_back(c);
}

void Engine::RunStarts() {
  // Starts may create components whose Starts run in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // Cleared before the checks, so a component skipped now can be queued again later.
    c->startQueued_ = false;
    if (c->started_ || c->IsDestroyRequested() || !c->enabled_ ||
        !c->gameObject_->activeInHierarchy())
      continue;  // queued again when it becomes active and enabled
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

// ---- creation and activity ----

GameObject* Engine::NewObject(std::string name) {
  auto go = std::unique_ptr<GameObject>(new GameObject());
  go->name = std::move(name);
  GameObject* raw = go.get();
  objects_.push_back(std::move(go));
  auto t = std::unique_ptr<Component>(new Transform());
  // The raw pointer is taken here because the next line gives t away.
  raw->transform_ = static_cast<Transform*>(t.get());
  raw->Attach(std::move(t), 0);
  return raw;
}

void Engine::ComponentAdded(Component* c) {
  // Listed from the moment it is added, even if inactive; CanRun holds its hooks back until Start
  // has run.
  if (c->hooks_ & hook::Update) updates_.push_back(c);
  if (c->hooks_ & hook::FixedUpdate) fixedUpdates_.push_back(c);
  if (c->hooks_ & hook::LateUpdate) lateUpdates_.push_back(c);
  if (creationDepth_ > 0)
    pendingAwake_.push_back(c);
  else if (c->gameObject_->activeInHierarchy())
    Awaken(c);
}

void Engine::BeginCreation() { ++creationDepth_; }

void Engine::EndCreation() {
  assert(creationDepth_ > 0);
  // Only the outermost block wakes the batch, so the parts of a nested build are all in place
  // before the first Awake.
  if (--creationDepth_ > 0) return;
  // Awake may create more components; those are appended and handled here.
  for (size_t i = 0; i < pendingAwake_.size(); ++i) {
    Component* c = pendingAwake_[i];
    // An Awake that runs its own creation block walks this same list from the start and clears it.
    // The awoken_ flag prevents a second Awake, and the outer loop then finds the list empty and
    // ends.
    if (!c->awoken_ && !c->IsDestroyRequested() && c->gameObject_->activeInHierarchy())
      Awaken(c);
  }
  pendingAwake_.clear();
}

void Engine::Awaken(Component* c) {
  // Set before the call, so that activity changes made inside Awake do not wake the component
  // again.
  c->awoken_ = true;
  c->Awake();
  if (c->IsDestroyRequested() || !c->gameObject_->activeInHierarchy()) return;
  // Awake may have switched enabled off and on, in which case SetComponentEnabled has already
  // called OnEnable.
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
  if (c->enabled_) QueueStart(c);
}

void Engine::ActivateComponent(Component* c) {
  if (c->IsDestroyRequested()) return;
  if (!c->awoken_) {
    if (creationDepth_ == 0) Awaken(c);  // inside a build, EndCreation wakes it
    return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
  if (c->enabled_) QueueStart(c);
}

void Engine::DeactivateComponent(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  // Deactivation ends all of the component's routines, invokes included, whereas disabling the
  // component alone leaves them running.
  StopRoutines(c, false);
}

void Engine::SetComponentEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled) return;
  c->enabled_ = enabled;
  // Before waking, or while the object is inactive, only the flag changes; Awaken or
  // ActivateComponent acts on it later.
  if (!c->awoken_ || !c->gameObject_->activeInHierarchy() || c->IsDestroyRequested()) return;
  if (enabled) {
    if (!c->enabledCalled_) {
      c->enabledCalled_ = true;
      c->OnEnable();
    }
    QueueStart(c);
  } else if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
}

// ---- routines ----

void Engine::StartRoutine(Component* owner, Routine routine, bool isInvoke) {
  // Once released, the coroutine frame must be either destroyed here or stored in routines_, where
  // CleanupRoutines frees it.
  Routine::Handle h = routine.Release();
  if (!h) return;
  if (owner->IsDestroyRequested() || !owner->gameObject_->activeInHierarchy()) {
    Log("StartCoroutine: the object '" + owner->gameObject_->name + "' is inactive");
    h.destroy();
    return;
  }
  routines_.push_back({h, owner, isInvoke, false});
  ++owner->routineCount_;
  RunRoutine(routines_.size() - 1);
}

void Engine::RunRoutine(size_t index) {
  Routine::Handle h = routines_[index].handle;
  auto& p = h.promise();
  // Saves the deadline that has just been reached before the wait is cleared; -1 means the last
  // wait was not a timed one.
  p.lastDeadline = p.wait == Routine::Wait::Seconds ? p.wakeTime : -1.0;
  p.lastResumeFrame = Time::frameCount;
  p.wait = Routine::Wait::None;
  h.resume();
  // The vector may have grown while the routine ran.
  if (h.done()) {
    // Marked and not erased, because ResumeRoutines may be walking the list by index.
    routines_[index].cancelled = true;
    routinesDirty_ = true;
  }
}

void Engine::ResumeRoutines() {
  // Routines started during this pass have already run up to their first wait, so they are left
  // for the next frame.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = routines_[i];
    if (e.cancelled) continue;
    if (e.owner->IsDestroyRequested()) {
      e.cancelled = true;
      routinesDirty_ = true;
      continue;
    }
    const auto& p = e.handle.promise();
    // The comparison is strict: with waitFrame 10 the routine resumes from frame 11 on, not within
    // frame 10.
    bool ready = p.wait == Routine::Wait::Frame ? p.waitFrame < Time::frameCount
                                                : Time::time + 1e-9 >= p.wakeTime;
    // The routine may start others and make the vector reallocate, so e must not be used after
    // this call.
    if (ready) RunRoutine(i);
  }
  if (routinesDirty_) CleanupRoutines();
}

void Engine::StopRoutines(Component* owner, bool invokesOnly) {
  if (owner->routineCount_ == 0) return;
  for (auto& e : routines_)
    if (e.owner == owner && !e.cancelled && (!invokesOnly || e.isInvoke)) {
      // A routine may stop itself, and destroying its frame while it runs would be undefined;
      // cleanup does it later.
      e.cancelled = true;
      routinesDirty_ = true;
    }
}

// ---- destroying ----

static void MarkDestroyRequested(GameObject& go) {
  struct Access : Object {
    static void Mark(Object& o) { static_cast<Access&>(o).destroyRequested_ = true; }
  };
  Access::Mark(go);
  for (auto& c : go.components()) Access::Mark(*c);
  for (Transform* child : go.transform().children()) MarkDestroyRequested(child->gameObject());
}

void Engine::RequestDestroy(Object* target, float delay) {
  if (!target || !target->IsAlive()) return;
  if (delay > 0.0f) {
    // The target is not marked yet and keeps running until ProcessDestroys finds it due.
    delayedDestroys_.push_back({Time::time + delay, Ref<Object>(target)});
    return;
  }
  if (target->IsDestroyRequested()) return;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    MarkDestroyRequested(*go);
  } else {
    if (dynamic_cast<Transform*>(target)) {
      Log("Destroy: a transform cannot be destroyed; destroy its object instead");
      return;
    }
    target->destroyRequested_ = true;
  }
  destroyQueue_.push_back(target);
}

void Engine::DestroyComponentNow(Component* c) {
  // A component destroyed on its own stays in its object's list until CompactLists, so destroying
  // the object in the same pass reaches it again; the second visit does nothing.
  if (!c->IsAlive()) return;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  // OnDestroy is paired with Awake: a component that never woke gets neither.
  if (c->awoken_) c->OnDestroy();
  StopRoutines(c, false);
  c->MarkDead();
}

void Engine::DestroyObjectNow(GameObject* go) {
  if (!go->IsAlive()) return;
  go->destroyRequested_ = true;
  const auto& comps = go->components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    comps[i]->destroyRequested_ = true;
    DestroyComponentNow(comps[i].get());
  }
  // Copy: children detach themselves from this list as they go.
  std::vector<Transform*> children = go->transform().children();
  for (Transform* child : children) DestroyObjectNow(&child->gameObject());
  if (Transform* parent = go->transform().parent()) parent->RemoveChild(&go->transform());
  go->transform_->parent_ = nullptr;
  go->MarkDead();
}

void Engine::ProcessDestroys() {
  if (!delayedDestroys_.empty()) {
    size_t out = 0;
    for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
      auto& d = delayedDestroys_[i];
      if (!d.target) continue;
      // A delay of 0 sends the request to destroyQueue_, so the list being compacted here does not
      // grow.
      if (Time::time + 1e-9 >= d.due)
        RequestDestroy(d.target.get(), 0.0f);
      else
        delayedDestroys_[out++] = std::move(d);
    }
    delayedDestroys_.resize(out);
  }
  if (destroyQueue_.empty()) return;
  // OnDestroy handlers may ask for more destroys; they are handled in this pass.
  for (size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* o = destroyQueue_[i];
    if (auto* go = dynamic_cast<GameObject*>(o))
      DestroyObjectNow(go);
    else
      DestroyComponentNow(static_cast<Component*>(o));
  }
  destroyQueue_.clear();
  CompactLists();
}

void Engine::CompactLists() {
  auto dead = [](Component* c) { return !c->IsAlive(); };
  for (auto* list : {&updates_, &fixedUpdates_, &lateUpdates_, &pendingStart_, &pendingAwake_})
    list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
  // Routines of dead components are cancelled; free their frames now.
  if (routinesDirty_) CleanupRoutines();

  // Dead components and objects are freed when these vectors go out of scope, after the raw
  // pointers have left the hook lists, CleanupRoutines has updated its owners' counts and objects_
  // is compact again.
  std::vector<std::unique_ptr<Component>> deadComponents;
  std::vector<std::unique_ptr<GameObject>> deadObjects;
  size_t out = 0;
  for (size_t i = 0; i < objects_.size(); ++i) {
    auto& go = objects_[i];
    if (!go->IsAlive()) {
      deadObjects.push_back(std::move(go));
      continue;
    }
    auto& comps = go->components_;
    size_t k = 0;
    for (size_t j = 0; j < comps.size(); ++j) {
      // Until the first dead entry k equals j, and moving a unique_ptr onto itself leaves it
      // intact.
      if (comps[j]->IsAlive())
        comps[k++] = std::move(comps[j]);
      else
        deadComponents.push_back(std::move(comps[j]));
    }
    comps.resize(k);
    objects_[out++] = std::move(go);
  }
  objects_.resize(out);
}

void Engine::CleanupRoutines() {
  routinesDirty_ = false;
  size_t out = 0;
  for (size_t i = 0; i < routines_.size(); ++i) {
    RoutineEntry& e = routines_[i];
    if (e.cancelled) {
      e.handle.destroy();
      --e.owner->routineCount_;
    } else {
      routines_[out++] = e;
    }
  }
  routines_.resize(out);
}

// ---- scenes and quitting ----

void Engine::UnloadScene() {
  // Only roots are asked, since children go with their parent; dontDestroyOnLoad_ therefore has no
  // effect on a child.
  for (auto& go : objects_)
    if (!go->transform().parent() && !go->dontDestroyOnLoad_) RequestDestroy(go.get(), 0.0f);
  // Drops delayed requests for surviving objects as well.
  delayedDestroys_.clear();
  ProcessDestroys();
  ForEachSystem([&](EngineSystem* s) { s->SceneUnloaded(); });
}

void Engine::Quit() {
  if (!quitHandled_) {
    // Set first, so a handler that calls Quit again does not run the handlers twice.
    quitHandled_ = true;
    for (size_t i = 0; i < objects_.size(); ++i) {
      // Objects are held by pointer, so this reference stays valid if a handler creates objects
      // and objects_ reallocates.
      auto& comps = objects_[i]->components_;
      for (size_t j = 0; j < comps.size(); ++j) {
        Component* c = comps[j].get();
        if ((c->hooks_ & hook::ApplicationQuit) && !c->IsDestroyRequested() && c->awoken_)
          c->OnApplicationQuit();
      }
    }
  }
  // The current frame still finishes; RunFrames and RunSeconds check the flag before the next one.
  quitRequested_ = true;
}

}  // namespace eng
