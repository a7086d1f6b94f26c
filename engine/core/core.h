#pragma once
// engine/core: the object model and frame loop every other module and the game stand on.
//
// - GameObject (game_object.h): named object with one Transform and components; owned by its
//   Scene; SetActive switches it and its children on and off.
// - Transform (transform.h): hierarchy, local and world position / rotation / scale.
//   World axes: y up, z forward, x right (left-handed); rotations in degrees at the API.
// - Component (component.h): behaviour with the lifecycle Awake, OnEnable, Start,
//   FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy, OnApplicationPause/Quit and the
//   physics callbacks. Start with RS_COMPONENT(Name). Fields are listed once in VisitFields.
// - Ref<T> (object.h): generation-checked handle; reads null once the object is freed;
//   calling through a null Ref throws NullReferenceError, which the frame loop logs.
// - Engine (engine.h): Tick(frameSeconds) runs one frame; Destroy(obj, delay) marks at once
//   and frees at the end of the frame; systems (physics, tweens, cameras, rendering) join
//   the loop as EngineSystem.
// - Scene, SceneManager (scene.h): single and additive loads, active scene,
//   DontDestroyOnLoad, FindObjectOfType, SceneDigest for determinism checks.
// - Event<Args...> (event.h): subscribe/unsubscribe by handler, safe while raising.
// - Time (time.h): scaled/unscaled delta, fixed step 0.02 s, time scale, maximum step.
// - Random (random.h): the one seeded generator; float ranges inclusive, int ranges exclusive.
// - math (math.h): LookRotation, Euler, Angle, MoveTowards, Lerp, Approximately on GLM.
// - AnimationCurve, Color, Log, Singleton<T> / DataAssetSingleton<T>, routines (routine.h).
//
// Example:
//   class Spinner : public rs::Component {
//     RS_COMPONENT(Spinner)
//    public:
//     float degreesPerSecond = 90;
//     void Update() override { transform()->Rotate({0, degreesPerSecond * rs::Time::deltaTime(), 0}); }
//   };
//   rs::GameObject* rotor = rs::GameObject::Create("Rotor");
//   rotor->AddComponent<Spinner>();
//   rs::Engine::Tick(1.0f / 60.0f);

#include "engine/core/animation_curve.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
