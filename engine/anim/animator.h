#pragma once
// Animator: plays an AnimatorController on the parts below its object. Game code drives it
// through parameters (SetBool("IsRunning", true), SetTrigger("Attack")); the controller's
// transitions pick the state, and the state's clip moves the parts.
//
// Timing: every enabled animator advances once per frame right after the frame's Update
// phase (after every script's Update and the frame's routines, before LateUpdate), so
// parameters set in FixedUpdate or Update are seen in the same frame, and LateUpdate may
// adjust an animated pose (aiming a gun) after the animator has written it. Time is game time
// (scaled), or real time with updateMode UnscaledTime.
//
// What it owns: every (part, property) that any clip of the controller animates. Each frame
// it writes all of them: a state that does not animate one holds it at the part's rest pose
// (its local pose on the animator's first frame, or at Rebind). Other parts are never touched.
//
// Guarantees:
// - A trigger stays set until a transition that tests it fires (which clears it) or
//   ResetTrigger; so one SetTrigger makes at most one transition.
// - One transition at most per frame. Any-state transitions are checked first, then the
//   current state's, in the order they were listed. While a cross-fade runs, only any-state
//   transitions (and Play/CrossFade) can interrupt it; the interrupted pose becomes the
//   starting point of the new fade.
// - Exit times: a transition with exit time e may fire once the state has played e clip
//   lengths; for a looped state with e < 1 it is checked only in the frame the playhead passes
//   e within a loop (so "finish the stride, then stop" waits for the next stride).
// - Disabled (or on an inactive object): nothing advances and the parts hold their pose;
//   enabled again, it carries on where it stopped, with its parameters.
// - The state-entered event is raised when a transition starts (or Play jumps), after the
//   frame's pose is written; clip events of the current state are raised when the playhead
//   passes them (an event at the state's start time fires on entry).
// - Unknown parameter or state names are ignored with one warning per controller and name.
//
//   Animator* animator = body->AddComponent<Animator>();
//   animator->SetController(soldierController);
//   animator->SetBool(IS_RUNNING_HASH, true);   // static const int IS_RUNNING_HASH =
//   Animator::StringToHash("IsRunning");

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/transform.h"

namespace rs {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
  RS_COMPONENT(Animator)

 public:
  float speed = 1.0f;  // multiplies every state's speed; negative counts as 0
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  void VisitFields(FieldVisitor& visitor) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The controller to play; it must be finalized. Resets parameters to their defaults and
  // enters the default state. A controller registered under a path also sets that path, so
  // copies of this object find it.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
  // The designer-set path of the controller asset (below content/resources/, no extension).
  const std::string& controllerPath() const { return controllerPath_; }
  void SetControllerPath(std::string path);

  static int StringToHash(std::string_view name) { return AnimatorHash(name); }

  // Parameters, by name or by StringToHash(name).
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name) const;  // a trigger reads as whether it is set
  bool GetBool(int hash) const;
  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int hash);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int hash) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int hash) const;
  bool HasParameter(std::string_view name) const;

  // Jumps to a state at once (no blend), `normalizedTime` into its clip.
  void Play(std::string_view stateName, float normalizedTime = 0);
  void Play(int stateHash, float normalizedTime = 0);
  // Cross-fades to a state over `seconds`.
  void CrossFade(std::string_view stateName, float seconds, float normalizedTime = 0);

  // The state the machine is in; during a cross-fade, the state it is fading into.
  const std::string& currentStateName() const;
  int currentStateHash() const;
  // Time in the current state in clip lengths (grows past 1 as a looped clip repeats).
  float currentStateNormalizedTime() const;
  bool IsInState(std::string_view stateName) const;
  bool IsInTransition() const { return fading_; }
  // 0..1 through the running cross-fade; 0 when none runs.
  float transitionProgress() const;

  // Finds the parts again and takes their current local pose as the rest pose (after parts
  // were added or replaced below the object).
  void Rebind();

  Event<const std::string&> OnStateEntered;
  Event<const ClipEvent&> OnAnimationEvent;

 private:
  friend class AnimatorSystem;

  struct Playback {
    int state = -1;
    double time = 0;  // seconds of clip time since the state began (from its offset)
  };
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  struct Binding {
    Ref<Transform> part;
    bool bound = false;
    Vector3 restPosition{0.0f};
    Quaternion restRotation{1, 0, 0, 0};
    Vector3 restScale{1.0f};
    bool restActive = true;
  };
  struct ChannelValue {
    Vector3 v{0.0f};
    Quaternion q{1, 0, 0, 0};
  };

  void Advance(float seconds);
  bool EnsureReady();
  void Initialise();
  void Bind();
  int Parameter(int hash, AnimatorParameterType type, std::string_view name,
                const char* action) const;
  void Enter(int state, float normalizedTime);
  void BeginFade(int state, double duration, float normalizedOffset);
  const AnimatorTransition* ChooseTransition(double n0, double n1) const;
  bool Eligible(const AnimatorTransition& t, double n0, double n1) const;
  bool ConditionHolds(const AnimatorCondition& c) const;
  double StateLength(int state) const;
  double StateSpeed(int state) const;
  double Normalized(const Playback& p) const;
  void Sample(const Playback& p, std::vector<ChannelValue>& out) const;
  void EvaluatePose(std::vector<ChannelValue>& out);
  void WritePose(const std::vector<ChannelValue>& pose);
  void CollectEvents(int state, double from, double to, bool includeStart);

  std::string controllerPath_;
  std::shared_ptr<const AnimatorController> controller_;
  bool ready_ = false;
  bool awake_ = false;
  std::vector<ParameterValue> parameters_;
  std::vector<Binding> bindings_;
  bool bound_ = false;
  Playback current_;
  Playback from_;
  bool fading_ = false;
  bool fadeFromSnapshot_ = false;
  double fadeElapsed_ = 0;
  double fadeDuration_ = 0;
  bool eventsIncludeStart_ = true;
  std::vector<ChannelValue> snapshot_, scratchFrom_, scratchTo_, pose_;
  std::vector<int> enteredStates_;
  std::vector<const ClipEvent*> dueEvents_;
  int systemSlot_ = -1;
};

}  // namespace rs

RS_ENUM_NAMES(rs::AnimatorUpdateMode, "Normal", "UnscaledTime")
