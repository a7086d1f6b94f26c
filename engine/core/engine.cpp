/*
 * Drives each frame through a fixed order of phases and keeps the bookkeeping for starting,
 * updating and destroying components. Tick walks a flat list of registered behaviours, hands
 * phases to the systems in between, then empties the destroy queue, runs pending scene loads and
 * closes gaps in the list. It all works on one function-local EngineState without locking.
 * Callbacks may create or destroy objects in the middle of a pass, so removals leave null slots,
 * the queues hold ids instead of pointers, and Destroy leaves the freeing to the end of the frame.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <deque>

#include "engine/core/frame_profile.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace rs {
namespace {
struct DelayedDestroy {
  ObjectId id;
  double at;
};
struct EngineState {
  std::vector<std::unique_ptr<EngineSystem>> systems;
  uint64_t systemsAdded = 0;
  std::vector<Component*> behaviours;
  size_t behaviourHoles = 0;
  std::vector<ObjectId> pendingStart;
  std::deque<ObjectId> destroyQueue;
  std::vector<DelayedDestroy> delayed;
  bool paused = false;
  bool quit = false;
  int errorExitStatus = 0;
  std::string errorExitReason;
};
EngineState& State() {
  static EngineState state;
  return state;
}

// Lists a parent ahead of its children; DestroyImmediate relies on this when it frees the list
// backwards.
void CollectTree(GameObject* object, std::vector<GameObject*>& out) {
  out.push_back(object);
  for (Transform* child : object->transform()->children()) CollectTree(child->gameObject(), out);
}

template <class Call>
void ForEachBehaviour(uint32_t callback, const char* name, Call call) {
  EngineState& s = State();
  // Fixed before the first call: a component registered by a callback lands past this count and
  // waits for the next pass. Indexing also survives the list growing meanwhile.
  const size_t count = s.behaviours.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = s.behaviours[i];
    // Tested just before each call, so a component disabled or destroyed earlier in the same pass
    // is skipped.
    if (!c || !(c->callbackMask() & callback) || !c->hasStarted() || !c->isActiveAndEnabled() || c->IsDestroyed())
      continue;
    Engine::Invoke(c, name, [&] { call(c); });
  }
}

void RunSystems(void (EngineSystem::*phase)()) {
  // A snapshot: a system may join while another runs (the first tween or pooled spawn made in
  // a physics callback), which would move the list under the loop. It runs from the next phase.
  // The outermost pass reuses one list instead of allocating one per phase and frame.
  static std::vector<EngineSystem*> reused;
  static int depth = 0;
  std::vector<EngineSystem*> nested;
  // A pass started from inside another must not clear the list the outer loop is walking, so it
  // gets its own.
  std::vector<EngineSystem*>& systems = depth == 0 ? reused : nested;
  systems.clear();
  for (auto& system : State().systems) systems.push_back(system.get());
  struct Depth {
    Depth() { ++depth; }
    ~Depth() { --depth; }
  } inside;
  for (EngineSystem* system : systems) {
    try {
      FramePhaseTimer timer(FrameProfile::Enabled() ? FrameProfile::PhaseOfSystem(system->Name())
                                                    : FramePhase::Other);
      (system->*phase)();
    } catch (const std::exception& e) {
      Log::Error("system ", system->Name(), " failed: ", e.what());
    }
  }
}
}  // namespace

void Engine::RunPendingStarts() {
  EngineState& s = State();
  if (s.pendingStart.empty()) return;
  std::vector<ObjectId> due;
  // Taking the whole list first means a component queued by a Start below waits for the next call,
  // which may come in the same frame.
  due.swap(s.pendingStart);
  for (ObjectId id : due) {
    auto* c = dynamic_cast<Component*>(ObjectRegistry::Find(id));
    if (!c) continue;
    // Cleared before the checks, so a component skipped here no longer counts as queued.
    c->startQueued_ = false;
    // A component disabled before its first frame starts when it is next enabled.
    if (c->started_ || !c->isActiveAndEnabled() || c->IsDestroyed()) continue;
    // Set before the call: a Start that throws is logged and not tried again.
    c->started_ = true;
    Invoke(c, "Start", [c] { c->Start(); });
  }
}

void Engine::CompactBehaviours() {
  EngineState& s = State();
  if (s.behaviourHoles == 0) return;
  std::vector<Component*> kept;
  kept.reserve(s.behaviours.size() - s.behaviourHoles);
  for (Component* c : s.behaviours) {
    if (!c) continue;
    // Slots must follow the move: in [A, null, B], B goes from slot 2 to slot 1.
    c->behaviourSlot_ = static_cast<int>(kept.size());
    kept.push_back(c);
  }
  s.behaviours.swap(kept);
  s.behaviourHoles = 0;
}

std::vector<EngineSystem*> Engine::Systems() {
  std::vector<EngineSystem*> out;
  for (auto& s : State().systems) out.push_back(s.get());
  return out;
}

uint64_t Engine::SystemsAdded() {
  return State().systemsAdded;
}

// Raising the counter makes GetSystem drop its cached answer. The stable sort keeps equal orders
// in joining order: when a system of order 0 joins orders 0 and 5, it lands between them.
void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  ++State().systemsAdded;
  auto& systems = State().systems;
  systems.push_back(std::move(system));
  std::stable_sort(systems.begin(), systems.end(),
                   [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

void Engine::Invoke(Component* component, const char* callbackName, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error(component->GetTypeName(), " on '", component->GetName(), "' ", callbackName, ": ", e.what());
  }
}

void Engine::RegisterBehaviour(Component* component) {
  EngineState& s = State();
  component->behaviourSlot_ = static_cast<int>(s.behaviours.size());
  s.behaviours.push_back(component);
}

// Slot -1 means not registered, so a second call does nothing. The entry is emptied, not erased,
// because ForEachBehaviour may be walking the list and the other components' stored slots must
// stay right.
void Engine::UnregisterBehaviour(Component* component) {
  if (!component || component->behaviourSlot_ < 0) return;
  EngineState& s = State();
  auto slot = static_cast<size_t>(component->behaviourSlot_);
  if (slot < s.behaviours.size() && s.behaviours[slot] == component) {
    s.behaviours[slot] = nullptr;
    ++s.behaviourHoles;
  }
  component->behaviourSlot_ = -1;
}

void Engine::QueueStart(Component* component) {
  component->startQueued_ = true;
  State().pendingStart.push_back(component->id());
}

void Engine::NotifyDestroyed(Object& object) {
  for (auto& system : State().systems) system->OnObjectDestroyed(object);
}

void Engine::Tick(float realSeconds) {
  RunSystems(&EngineSystem::EarlyFrame);

  // Can be 0: a frame of 1/60 s is shorter than the 0.02 s fixed step, so some frames skip the
  // loop below.
  const int steps = Time::Frame::Begin(realSeconds);
  for (int step = 0; step < steps; ++step) {
    {
      FramePhaseTimer gameCode(FramePhase::GameCode);
      RunPendingStarts();
      Time::Frame::BeginFixedStep();
      ForEachBehaviour(kCallbackFixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
    }
    RunSystems(&EngineSystem::FixedStep);
    {
      FramePhaseTimer gameCode(FramePhase::GameCode);
      RoutineScheduler::Advance(true);
      Time::Frame::EndFixedStep();
    }
  }

  {
    FramePhaseTimer gameCode(FramePhase::GameCode);
    // Needed again after the fixed steps: there may have been none, or their callbacks may have
    // made components that must start before their first Update.
    RunPendingStarts();
    ForEachBehaviour(kCallbackUpdate, "Update", [](Component* c) { c->Update(); });
    RoutineScheduler::Advance(false);
  }
  RunSystems(&EngineSystem::AfterUpdate);
  {
    FramePhaseTimer gameCode(FramePhase::GameCode);
    ForEachBehaviour(kCallbackLateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
  }
  RunSystems(&EngineSystem::AfterLateUpdate);
  RunSystems(&EngineSystem::Render);

  // End of frame.
  FramePhaseTimer endOfFrame(FramePhase::Other);
  EngineState& s = State();
  const double now = Time::time();
  std::vector<ObjectId> due;
  // Those still waiting keep their order; most frames nothing is due and nothing moves.
  auto waiting = s.delayed.begin();
  for (const auto& d : s.delayed) {
    // The tolerance absorbs rounding: an entry due at 10.5 is taken when the clock reads
    // 10.4999995.
    if (now + 1e-6 >= d.at)
      due.push_back(d.id);
    else
      *waiting++ = d;
  }
  s.delayed.erase(waiting, s.delayed.end());
  // Called without a delay, so each object is marked and joins destroyQueue, which is emptied just
  // below.
  for (ObjectId id : due) Destroy(ObjectRegistry::Find(id));
  // Rechecked on each turn, so objects that an OnDestroy passes to Destroy are freed in this same
  // frame.
  while (!s.destroyQueue.empty()) {
    ObjectId id = s.destroyQueue.front();
    s.destroyQueue.pop_front();
    if (Object* object = ObjectRegistry::Find(id)) DestroyImmediate(object);
  }
  RunSystems(&EngineSystem::EndOfFrame);
  SceneManager::ProcessPendingLoads();
  // Moves entries and changes slots, so it waits until this frame's passes over the list are over.
  CompactBehaviours();
}

void Engine::Destroy(Object* object, float delay) {
  if (!object || object->IsDestroyed()) return;
  EngineState& s = State();
  if (delay > 0.0f) {
    // The object stays unmarked and keeps working until it is due.
    s.delayed.push_back({object->id(), Time::time() + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    // The whole tree is marked now, but only its root is queued; DestroyImmediate collects the
    // tree again.
    for (GameObject* o : tree) {
      o->MarkDestroyed();
      for (auto& c : o->components()) MarkComponentDestroyed(c.get());
    }
  } else if (dynamic_cast<Transform*>(object)) {
    Log::Error("a Transform cannot be destroyed; destroy its game object instead");
    return;
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    MarkComponentDestroyed(component);
  } else {
    object->MarkDestroyed();
  }
  s.destroyQueue.push_back(object->id());
}

void Engine::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> tree;
    CollectTree(go, tree);
    // Callbacks below can free objects of this tree, so the later passes go through refs and skip
    // those that read null.
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    // Each pass covers the whole tree before the next begins: mark, disable, OnDestroy, tell the
    // systems, and only then free. No callback here runs after this call has begun freeing its
    // relatives.
    for (GameObject* o : tree) {
      o->MarkDestroyed();
      for (auto& c : o->components()) MarkComponentDestroyed(c.get());
    }
    for (auto& ref : refs)
      if (GameObject* o = ref.Get())
        for (size_t i = 0; i < o->components().size(); ++i) o->components()[i]->DeliverDisable();
    for (auto& ref : refs)
      if (GameObject* o = ref.Get())
        for (size_t i = 0; i < o->components().size(); ++i) {
          Component* c = o->components()[i].get();
          // A component that never awoke gets no OnDestroy.
          if (!c->awoken_) continue;
          Invoke(c, "OnDestroy", [c] {
            c->OnDestroy();
            c->OnDestroyHook();
          });
        }
    for (auto& ref : refs)
      if (GameObject* o = ref.Get()) {
        for (auto& c : o->components()) NotifyDestroyed(*c);
        NotifyDestroyed(*o);
      }
    // Unlinks the tree from its scene's roots or its parent first, so neither is left pointing at
    // a freed object.
    if (!go->transform()->parent())
      go->scene() ? go->scene()->RemoveRoot(go) : void();
    else
      go->transform()->parent()->DetachChild(go->transform());
    // Backwards through a parent-first list, so children are freed before their parents.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it) {
      GameObject* o = it->Get();
      if (!o) continue;
      Scene* scene = o->scene();
      std::unique_ptr<GameObject> owned = scene ? scene->Release(o) : nullptr;
      owned.reset();
    }
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c || dynamic_cast<Transform*>(c)) return;
  MarkComponentDestroyed(c);
  c->DeliverDisable();
  if (c->awoken_)
    Invoke(c, "OnDestroy", [c] {
      c->OnDestroy();
      c->OnDestroyHook();
    });
  NotifyDestroyed(*c);
  GameObject* owner = c->gameObject();
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
  // Comes last: this drops the owner's pointer to the component, and c must not be used
  // afterwards.
  if (it != list.end()) list.erase(it);
}

void Engine::MarkComponentDestroyed(Component* component) {
  // Keeps the mark hook below from running twice when a component is destroyed first by itself and
  // then with its object.
  if (component->IsDestroyed()) return;
  component->MarkDestroyed();
  component->OnEnabledFlagOrDestroyMark();
}

void Engine::SetApplicationPaused(bool paused) {
  EngineState& s = State();
  if (s.paused == paused) return;
  s.paused = paused;
  std::vector<Component*> all(s.behaviours.begin(), s.behaviours.end());
  // Adds the components with an empty callback mask, so that they hear of the pause too.
  detail::ForEachObject([&](GameObject* o) {
    for (auto& c : o->components())
      if (c->callbackMask() == 0) all.push_back(c.get());
  });
  std::vector<Ref<Component>> refs(all.begin(), all.end());
  for (auto& ref : refs)
    if (Component* c = ref.Get(); c && c->awoken_) Invoke(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

bool Engine::applicationPaused() { return State().paused; }
void Engine::Quit() { State().quit = true; }
bool Engine::quitRequested() { return State().quit; }
void Engine::QuitWithError(int exitStatus, std::string reason) {
  EngineState& s = State();
  s.quit = true;
  if (s.errorExitStatus != 0) return;
  // A stored 0 would read as no error, so it becomes 1, which also keeps later requests from
  // replacing this one.
  s.errorExitStatus = exitStatus != 0 ? exitStatus : 1;
  s.errorExitReason = std::move(reason);
}
int Engine::errorExitStatus() { return State().errorExitStatus; }
const std::string& Engine::errorExitReason() { return State().errorExitReason; }

void Engine::Shutdown() {
  std::vector<Ref<Component>> refs;
  detail::ForEachObject([&](GameObject* o) {
    for (auto& c : o->components()) refs.emplace_back(c.get());
  });
  // Every quit callback is delivered before the first scene is unloaded.
  for (auto& ref : refs)
    if (Component* c = ref.Get(); c && c->awoken_) Invoke(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
  while (SceneManager::sceneCount() > 0) SceneManager::UnloadScene(SceneManager::GetSceneAt(0));
}

// Scenes go first, since tearing down objects can still add to the queues cleared below. Systems
// are told to reset but stay in the list, so pointers cached by GetSystem remain valid.
void Engine::Reset() {
  while (SceneManager::sceneCount() > 0) SceneManager::UnloadScene(SceneManager::GetSceneAt(0));
  RoutineScheduler::Clear();
  EngineState& s = State();
  s.pendingStart.clear();
  s.destroyQueue.clear();
  s.delayed.clear();
  s.paused = false;
  s.quit = false;
  s.errorExitStatus = 0;
  s.errorExitReason.clear();
  CompactBehaviours();
  for (auto& system : s.systems) system->OnReset();
  Time::Frame::Reset();
  Random::InitState(0);
}

}  // namespace rs
