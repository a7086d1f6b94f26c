#pragma once
// Engine: the frame loop and object lifetime. One frame, in order:
//   1. systems' EarlyFrame (input)
//   2. fixed steps from the time accumulator; each: Start for new components, FixedUpdate,
//      systems' FixedStep (physics, then trigger and contact callbacks), fixed-step routines
//   3. Start for new components, Update, routines, systems' AfterUpdate (tweens)
//   4. LateUpdate, systems' AfterLateUpdate (camera blending), systems' Render
//   5. end of frame: due delayed destroys, freeing destroyed objects, systems' EndOfFrame,
//      pending scene loads
// Everything runs on one thread. An exception escaping a component callback is logged with
// the component's name and the frame goes on.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace rs {

class GameObject;

// A service that joins the frame loop (physics, tweens, camera, rendering). Lower `order`
// runs first within a phase.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* Name() const = 0;
  virtual int Order() const { return 0; }
  virtual void EarlyFrame() {}
  virtual void FixedStep() {}
  virtual void AfterUpdate() {}
  virtual void AfterLateUpdate() {}
  virtual void Render() {}
  virtual void EndOfFrame() {}
  // An object (game object or component) is about to be freed.
  virtual void OnObjectDestroyed(Object& object) {}
  // The engine was reset (tests): forget everything.
  virtual void OnReset() {}
};

class Engine {
 public:
  // Runs one frame that took `realSeconds` of real time.
  static void Tick(float realSeconds);

  static void AddSystem(std::unique_ptr<EngineSystem> system);
  template <class T>
  static T* GetSystem() {
    // Asked many times a frame (effects, canvases, cameras): the answer holds until a system
    // joins.
    static T* found = nullptr;
    static uint64_t foundAt = ~0ull;
    if (foundAt != SystemsAdded()) {
      found = nullptr;
      for (auto* s : Systems())
        if (auto* t = dynamic_cast<T*>(s)) {
          found = t;
          break;
        }
      foundAt = SystemsAdded();
    }
    return found;
  }
  // The system of type T, added on first use.
  template <class T>
  static T& RequireSystem() {
    if (T* s = GetSystem<T>()) return *s;
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    AddSystem(std::move(owned));
    return *raw;
  }

  // Marks the object now and frees it at the end of the frame, or after `delay` seconds of
  // game time. Destroying a game object destroys its children and components.
  static void Destroy(Object* object, float delay = 0.0f);
  // Frees at once (tools and tests; game code uses Destroy).
  static void DestroyImmediate(Object* object);

  static void SetApplicationPaused(bool paused);
  static bool applicationPaused();
  // Asks the loop to stop after this frame.
  static void Quit();
  static bool quitRequested();
  // Asks the loop to stop after this frame because the game cannot go on (no level can be
  // made, say): the run ends in order and the process exits with `exitStatus`, printing
  // `reason`. The first such request wins.
  static void QuitWithError(int exitStatus, std::string reason);
  // 0 unless QuitWithError was called; then its status and reason.
  static int errorExitStatus();
  static const std::string& errorExitReason();
  // Delivers OnApplicationQuit and frees every scene.
  static void Shutdown();
  // Frees every scene and object and resets time, random and systems (tests).
  static void Reset();

  // Runs `call` for a component, logging anything it throws.
  static void Invoke(Component* component, const char* callbackName, const std::function<void()>& call);

  // Internal, used by GameObject.
  static void RegisterBehaviour(Component* component);
  static void UnregisterBehaviour(Component* component);
  static void QueueStart(Component* component);
  static void NotifyDestroyed(Object& object);

 private:
  static std::vector<EngineSystem*> Systems();
  // Grows each time a system joins (systems never leave).
  static uint64_t SystemsAdded();
  static void RunPendingStarts();
  static void MarkComponentDestroyed(Component* component);
  static void CompactBehaviours();
};

// Shortcuts in the game's usual words.
inline void Destroy(Object* object, float delay = 0.0f) { Engine::Destroy(object, delay); }
inline void DestroyImmediate(Object* object) { Engine::DestroyImmediate(object); }

}  // namespace rs
