#pragma once
// engine/anim: animators that move the parts of our models.
//
// Every model is built from primitive parts (body, legs, arms, gun, turret, rotor), so an
// animation is a set of keyframed tracks on those parts rather than a skeleton. Game code
// never moves parts for animation itself: it sets named parameters on an Animator and the
// controller's state machine decides what plays.
//
// Types:
// - AnimationClip (animation_clip.h): tracks of local position, rotation (Euler degrees) and
//   scale, or the shown/hidden flag, of parts found by path below the animator's object;
//   looped or not; named events on the timeline. Tracks may be relative to the part's rest
//   pose.
// - ClipBuilder (clip_builder.h): clips in code: keyed tracks and generated motions (Bob,
//   Swing, Spin, Pulse, Kick) for idle bobs, run swings, rotors and recoil.
// - AnimatorController (animator_controller.h): bool, trigger, int and float parameters;
//   states playing clips at a speed; transitions with conditions, exit times and cross-fade
//   durations; any-state transitions; a default state. Built in code or read from JSON
//   (AnimatorController::FromJson; the format is described in animator_controller_json.cpp).
//   Shared read-only by all the animators that use it.
// - Animator (animator.h): the component. SetBool / SetTrigger / ResetTrigger / SetFloat /
//   SetInteger and their Get counterparts, by name or by StringToHash(name); Play and
//   CrossFade; the current state's name and normalised time; OnStateEntered and
//   OnAnimationEvent.
//
// Timing and guarantees (details in animator.h): enabled animators advance once per frame
// right after the Update phase, before LateUpdate; a trigger fires at most one transition;
// a disabled animator leaves its parts where they are; bad names are ignored with a warning.
// Controllers named by a path (the animator's "controller" field) are found through
// AnimatorController::Resolve: controllers registered in code first, then the asset loader.
//
// Start-up: RegisterAnimModule() (anim_module.h) registers Animator for data and the
// "AnimatorController" asset kind (<Name>.controller.json below content/resources/).
//
// Example:
//   auto c = std::make_shared<AnimatorController>("Soldier");
//   c->AddBool("IsRunning");
//   c->AddTrigger("Attack");
//   c->AddClip(ClipBuilder("Idle", 1.2f).Loop().Bob("Body", 0.02f).Build());
//   c->AddClip(ClipBuilder("Run", 0.5f).Loop().Bob("Body", 0.06f, 2)
//                  .Swing("LegL", math::kRight, 35).Swing("LegR", math::kRight, 35, 0.5f).Build());
//   c->AddClip(ClipBuilder("Shoot", 0.2f).Kick("Body/Gun", {0, 0, -0.08f}, 0.05f).Build());
//   c->AddState("Idle", "Idle");
//   c->AddState("Run", "Run");
//   c->AddState("Shoot", "Shoot");
//   c->AddTransition("Idle", "Run").If("IsRunning").Duration(0.1f);
//   c->AddTransition("Run", "Idle").IfNot("IsRunning").Duration(0.1f);
//   c->AddAnyStateTransition("Shoot").If("Attack").Duration(0.05f);
//   c->AddTransition("Shoot", "Idle").ExitTime(1.0f).Duration(0.1f);
//   c->Finalize();
//
//   Animator* animator = soldier->AddComponent<Animator>();
//   animator->SetController(c);
//   animator->SetBool("IsRunning", true);  // the legs swing from the next frame on

#include "engine/anim/anim_module.h"
#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_builder.h"
