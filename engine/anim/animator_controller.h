#pragma once
// AnimatorController: the state machine an Animator runs, shared read-only by every animator
// that uses it (every soldier of a kind plays the same controller). It holds:
//
// - parameters: bool, trigger, int and float, each with a default;
// - clips (AnimationClip), referred to by name from the states;
// - states: a clip played at a speed (optionally times a float parameter), and the
//   transitions leaving the state;
// - any-state transitions, checked from whatever state is playing (death, respawn);
// - the default state, entered when an animator starts.
//
// A transition fires when all its conditions hold and, if it has an exit time, once the
// state has played that far (in clip lengths: 0.9 = 90% of the first play). It then
// cross-fades to its destination over `duration` seconds (or source-state lengths when
// `fixedDuration` is false), starting the destination at `offset` (0..1 of its clip).
// A transition without exit time needs at least one condition.
//
// Build one in code, then Finalize() it before handing it to an animator:
//   auto c = std::make_shared<AnimatorController>("Soldier");
//   c->AddBool("IsRunning");
//   c->AddClip(ClipBuilder("Idle", 1).Loop().Bob("Body", 0.02f).Build());
//   c->AddClip(runClip);
//   c->AddState("Idle", "Idle");
//   c->AddState("Run", "Run");
//   c->AddTransition("Idle", "Run").If("IsRunning").Duration(0.1f);
//   c->AddTransition("Run", "Idle").IfNot("IsRunning").Duration(0.1f);
//   c->Finalize();  // the first state added is the default unless SetDefaultState says otherwise
//
// or read one from data with FromJson (the format is in animator_controller_json.cpp).

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/animation_clip.h"

namespace rs {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
// "float", "int", "bool" or "trigger", as controller files and messages name them.
const char* ParameterTypeName(AnimatorParameterType type);

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. The comparisons read an int
// or float parameter against the threshold (Equals on a float allows rounding error).
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
  int parameterIndex = -1;  // filled by Finalize
};

struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;   // in lengths of the source state's clip
  float duration = 0.25f;  // seconds, or source lengths when !fixedDuration
  bool fixedDuration = true;
  float offset = 0.0f;               // where the destination starts, 0..1 of its clip
  bool canTransitionToSelf = false;  // any-state transitions only
  int destinationIndex = -1;         // filled by Finalize

  AnimatorTransition& If(std::string parameter);
  AnimatorTransition& IfNot(std::string parameter);
  AnimatorTransition& Greater(std::string parameter, float threshold);
  AnimatorTransition& Less(std::string parameter, float threshold);
  AnimatorTransition& Equals(std::string parameter, float threshold);
  AnimatorTransition& NotEqual(std::string parameter, float threshold);
  AnimatorTransition& ExitTime(float normalizedTime);
  AnimatorTransition& Duration(float seconds);
  AnimatorTransition& Offset(float normalizedTime);
  AnimatorTransition& ToSelf(bool allowed = true);
};

struct AnimatorState {
  std::string name;
  int hash = 0;
  std::string clip;  // name of a clip of the controller; empty: the state holds the rest pose
  float speed = 1.0f;
  std::string speedParameter;  // optional float parameter multiplying the speed
  std::deque<AnimatorTransition> transitions;
  int clipIndex = -1;            // filled by Finalize
  int speedParameterIndex = -1;  // filled by Finalize
};

// One animated property of one part: the unit an animator binds and writes.
struct AnimatorChannel {
  int pathIndex = 0;
  TrackProperty property = TrackProperty::LocalPosition;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = {});

  const std::string& name() const { return name_; }

  // Building (before Finalize). Returned references stay valid while the controller lives.
  AnimatorParameter& AddBool(std::string name, bool defaultValue = false);
  AnimatorParameter& AddTrigger(std::string name);
  AnimatorParameter& AddInt(std::string name, int defaultValue = 0);
  AnimatorParameter& AddFloat(std::string name, float defaultValue = 0);
  // Returns the clip's index; a clip with the name of an earlier one replaces it.
  int AddClip(AnimationClip clip);
  AnimatorState& AddState(std::string name, std::string clip = {}, float speed = 1.0f);
  // A transition leaving `from`; a state that does not exist is reported by Finalize.
  AnimatorTransition& AddTransition(std::string_view from, std::string destination);
  AnimatorTransition& AddAnyStateTransition(std::string destination);
  void SetDefaultState(std::string name) { defaultStateName_ = std::move(name); }

  // Resolves names, checks conditions against parameter types and lays out the animated
  // channels. On failure returns false, appends readable messages to `errors` (if given)
  // and leaves the controller unusable.
  bool Finalize(std::vector<std::string>* errors = nullptr);
  bool finalized() const { return finalized_; }

  // Reads a controller from its data form; null with `error` set when the data is wrong.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& data, std::string name,
                                                      std::string* error);
  // Parses text first (the file loaders' entry point).
  static std::shared_ptr<AnimatorController> FromJsonText(std::string_view text, std::string name,
                                                          std::string* error);

  // Finds the controller named by a designer-set path (Animator.controller). Set by whoever
  // owns asset loading (engine/data's registration); without one, paths resolve to null.
  using Resolver = std::shared_ptr<const AnimatorController> (*)(const std::string& path);
  static void SetResolver(Resolver resolver);
  // Controllers built in code can be given a path too, so that copies of an object (template
  // instantiation, cloning) find the same controller through the animator's path field.
  // Registered paths are looked up before the resolver.
  static void Register(std::string path, std::shared_ptr<const AnimatorController> controller);
  static std::shared_ptr<const AnimatorController> Resolve(const std::string& path);
  // The path a controller was registered under, or "".
  static std::string RegisteredPath(const AnimatorController* controller);

  // Read access (after Finalize).
  const std::deque<AnimatorParameter>& parameters() const { return parameters_; }
  const std::vector<AnimationClip>& clips() const { return clips_; }
  const std::deque<AnimatorState>& states() const { return states_; }
  const std::deque<AnimatorTransition>& anyStateTransitions() const { return anyState_; }
  int defaultState() const { return defaultState_; }
  int FindParameter(int hash) const;
  int FindState(int hash) const;
  int FindState(std::string_view name) const;
  // Every part path a clip animates, and every (part, property) pair: what an animator owns.
  const std::vector<std::string>& paths() const { return paths_; }
  const std::vector<AnimatorChannel>& channels() const { return channels_; }
  // For clip `clipIndex`, the channel each of its tracks writes.
  const std::vector<int>& TrackChannels(int clipIndex) const {
    return trackChannels_[static_cast<size_t>(clipIndex)];
  }

  // Warns once per controller about a parameter or state that does not exist (game code asks
  // for names every frame; one line is enough).
  void WarnOnce(const std::string& message) const;

 private:
  std::string name_;
  std::deque<AnimatorParameter> parameters_;
  std::vector<AnimationClip> clips_;
  std::deque<AnimatorState> states_;
  std::deque<AnimatorTransition> anyState_;
  std::string defaultStateName_;
  int defaultState_ = -1;
  bool finalized_ = false;
  std::unordered_map<int, int> parameterByHash_;
  std::unordered_map<int, int> stateByHash_;
  std::vector<std::string> paths_;
  std::vector<AnimatorChannel> channels_;
  std::vector<std::vector<int>> trackChannels_;
  std::vector<std::string> unknownSources_;
  std::deque<AnimatorTransition> orphans_;
  mutable std::vector<std::string> warned_;
};

// The id of a parameter or state name, as Animator::StringToHash gives it.
int AnimatorHash(std::string_view name);

}  // namespace rs
