/*
 * Runs an AnimatorController's state machine for one object and writes the resulting pose to the
 * transforms below it. Setup is lazy: EnsureReady resolves the controller and Initialise sizes the
 * per-animator vectors, which are indexed by the controller's own parameter, path and channel
 * indices and so must be rebuilt when the controller changes. OnEnable registers the animator with
 * AnimatorSystem, and Advance does one frame: move the playheads, collect passed clip events, take
 * at most one transition, evaluate and write the pose, then raise events. Play, CrossFade and the
 * parameter setters only change state that the next Advance acts on. The controller is shared and
 * const, so playback data lives here.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace rs {
namespace {

// A few wraps of a looped clip per frame are real (a very short clip); beyond that the frame
// was a hitch and repeating the same event dozens of times helps nobody.
constexpr int MAX_EVENT_REPEATS = 4;
// Slack for comparing summed frame times with marks they rarely hit exactly. It is used both on
// seconds (events, fades) and on normalised time (exit times).
constexpr double TIME_EPSILON = 1e-6;


}  // namespace

// Reads and assigns through one path: the visitor gets local copies of the path and handle, and
// the members change only if it assigns. The const cast is there because the handle is a
// shared_ptr<void>; it is cast back to const before being stored.
void Animator::VisitFields(FieldVisitor& visitor) {
  Component::VisitFields(visitor);
  // Handed over with its loaded controller, so a copy of an animator whose controller was
  // built in code (no path) still gets it.
  std::string path = controllerPath_;
  std::shared_ptr<void> handle = std::const_pointer_cast<AnimatorController>(controller_);
  visitor.FieldAssetHandle("controller", path, "AnimatorController", handle);
  if (visitor.Assigns()) {
    auto given = std::static_pointer_cast<const AnimatorController>(handle);
    // A different, finalized controller is adopted directly without going through the path.
    // Clearing ready_ forces new parameter values and buffers, since the old ones are sized for
    // the previous controller.
    if (given && given != controller_ && given->finalized()) {
      controllerPath_ = std::move(path);
      controller_ = std::move(given);
      ready_ = false;
      // Before Awake the setup is left to Awake, so assigning fields on an object still being
      // built does not start playback.
      if (awake_) EnsureReady();
    } else if (path != controllerPath_ || !given) {
      // With an unchanged path and no controller held there is nothing to drop, so the reset is
      // skipped.
      if (path != controllerPath_ || controller_) SetControllerPath(std::move(path));
    }
  }
  visitor.Field("speed", speed);
  visitor.Field("updateMode", updateMode);
}

// Only records the path and drops the current controller; loading waits for the next EnsureReady.
// Parameter values set so far are lost, because Initialise then starts again from the defaults.
void Animator::SetControllerPath(std::string path) {
  controllerPath_ = std::move(path);
  controller_.reset();
  ready_ = false;
}

void Animator::Awake() {
  awake_ = true;
  EnsureReady();
}

void Animator::OnEnable() {
  Engine::RequireSystem<AnimatorSystem>().Add(this);
}

// The system is looked up without requiring it, so disabling does nothing when there is none.
void Animator::OnDisable() {
  if (auto* system = Engine::GetSystem<AnimatorSystem>()) system->Remove(this);
}

// An unfinalized controller is refused and the present one keeps playing. Null is accepted and
// stops playback, because EnsureReady then finds neither a controller nor a path.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  if (controller && !controller->finalized()) {
    Log::Error("animator on '", GetName(), "': controller '", controller->name(),
               "' was not finalized (call Finalize after building it)");
    return;
  }
  controller_ = std::move(controller);
  std::string registered =
      controller_ ? AnimatorController::RegisteredPath(controller_.get()) : std::string();
  // An unregistered controller leaves the earlier path as it was. A null one must clear it, or
  // EnsureReady would load the old asset again.
  if (!registered.empty() || !controller_) controllerPath_ = registered;
  ready_ = false;
  // Initialising at once lets the caller set parameters right after this call, even before Awake.
  // Without a game object it is left to EnsureReady.
  if (controller_ && gameObject()) Initialise();
}

// Gate for the methods that need a controller. It is cheap once ready_ is set, returns false
// without an object or controller, and may load the asset and enter the default state as a side
// effect.
bool Animator::EnsureReady() {
  if (ready_) return true;
  if (!gameObject()) return false;
  if (!controller_ && !controllerPath_.empty()) {
    auto resolved = AnimatorController::Resolve(controllerPath_);
    if (resolved && resolved->finalized()) controller_ = std::move(resolved);
    if (!controller_) {
      // Remember the failure so a missing asset is reported once, not every frame.
      Log::Warning("animator on '", GetName(), "': controller '", controllerPath_,
                   "' could not be loaded");
      controllerPath_.clear();
    }
  }
  if (!controller_) return false;
  Initialise();
  return ready_;
}

// Resets the playback state for controller_, which must be non-null and finalized. Every vector is
// reassigned here, so indices and event pointers from a previous controller do not survive.
void Animator::Initialise() {
  const AnimatorController& c = *controller_;
  parameters_.assign(c.parameters().size(), {});
  for (size_t i = 0; i < parameters_.size(); ++i) {
    const AnimatorParameter& p = c.parameters()[i];
    parameters_[i].f = p.defaultFloat;
    parameters_[i].i = p.defaultInt;
    // Only a Bool takes its default; a trigger starts unset whatever defaultBool says, so it
    // cannot fire a transition before someone sets it.
    parameters_[i].b = p.type == AnimatorParameterType::Bool && p.defaultBool;
  }
  const size_t channels = c.channels().size();
  snapshot_.assign(channels, {});
  scratchFrom_.assign(channels, {});
  scratchTo_.assign(channels, {});
  pose_.assign(channels, {});
  // Parts are found on the first frame, not now: a model may still be putting its parts
  // together (and in place) after it set the controller.
  bindings_.assign(c.paths().size(), {});
  bound_ = false;
  fading_ = false;
  enteredStates_.clear();
  dueEvents_.clear();
  ready_ = true;
  // Entering through Enter also queues the default state, so OnStateEntered reports it after the
  // first frame.
  Enter(c.defaultState(), 0);
}

// Looks up one part per controller path and records its present local pose as the rest pose.
// Relative tracks build on that pose, and channels the current clip does not animate return to it.
void Animator::Bind() {
  bound_ = true;
  const AnimatorController& c = *controller_;
  bindings_.assign(c.paths().size(), {});
  Transform* root = transform();
  for (size_t i = 0; i < bindings_.size(); ++i) {
    const std::string& path = c.paths()[i];
    // An empty path means the animator's own object.
    Transform* part = path.empty() ? root : root->Find(path);
    Binding& b = bindings_[i];
    // A missing part keeps a default Binding: sampling still works with zero position, identity
    // rotation and unit scale, and WritePose skips it because bound stays false.
    if (!part) {
      c.WarnOnce("no part '" + path + "' below '" + GetName() + "'");
      continue;
    }
    b.part = part;
    b.bound = true;
    b.restPosition = part->localPosition();
    b.restRotation = part->localRotation();
    b.restScale = part->localScale();
    b.restActive = part->gameObject()->activeSelf();
  }
}

// Binds immediately rather than on the next frame, so whatever pose the parts have at this call
// becomes the rest pose.
void Animator::Rebind() {
  if (!EnsureReady()) return;
  Bind();
}

// Shared lookup for the getters and setters: returns an index into parameters_, or -1 after a
// single warning when the name is unknown or the type does not fit. An empty name means the caller
// had only a hash, and the message then shows "#hash".
int Animator::Parameter(int hash, AnimatorParameterType type, std::string_view name,
                        const char* action) const {
  // The getters are const but may be the first call on this animator, so the lazy setup is reached
  // through a cast.
  if (!ready_ && !const_cast<Animator*>(this)->EnsureReady()) return -1;
  int index = controller_->FindParameter(hash);
  std::string label = name.empty() ? "#" + std::to_string(hash) : "'" + std::string(name) + "'";
  if (index < 0) {
    controller_->WarnOnce(std::string(action) + ": no parameter " + label);
    return -1;
  }
  AnimatorParameterType actual = controller_->parameters()[static_cast<size_t>(index)].type;
  // The action text is part of the logic, not just the message: GetBool may read a trigger, while
  // SetBool on a trigger is refused. Changing the "GetBool" literal at a call site would break
  // reading triggers.
  bool fits = actual == type ||
              (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger &&
               std::string_view(action) == "GetBool");
  if (!fits) {
    controller_->WarnOnce(std::string(action) + ": parameter " + label + " is a " +
                          ParameterTypeName(actual));
    return -1;
  }
  return index;
}

// The accessors below share one pattern: Parameter checks name and type, a setter ignores a -1,
// and a getter returns false or zero for it.
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(AnimatorHash(name), AnimatorParameterType::Bool, name, "SetBool"); i >= 0)
    parameters_[static_cast<size_t>(i)].b = value;
}
void Animator::SetBool(int hash, bool value) {
  if (int i = Parameter(hash, AnimatorParameterType::Bool, {}, "SetBool"); i >= 0)
    parameters_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(AnimatorHash(name), AnimatorParameterType::Bool, name, "GetBool");
  return i >= 0 && parameters_[static_cast<size_t>(i)].b;
}
bool Animator::GetBool(int hash) const {
  int i = Parameter(hash, AnimatorParameterType::Bool, {}, "GetBool");
  return i >= 0 && parameters_[static_cast<size_t>(i)].b;
}
// Triggers share the b field with bools, so a set trigger satisfies an If condition in the same
// way. Setting one that is already set changes nothing, so calls do not add up.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(AnimatorHash(name), AnimatorParameterType::Trigger, name, "SetTrigger");
      i >= 0)
    parameters_[static_cast<size_t>(i)].b = true;
}
void Animator::SetTrigger(int hash) {
  if (int i = Parameter(hash, AnimatorParameterType::Trigger, {}, "SetTrigger"); i >= 0)
    parameters_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(AnimatorHash(name), AnimatorParameterType::Trigger, name, "ResetTrigger");
      i >= 0)
    parameters_[static_cast<size_t>(i)].b = false;
}
void Animator::ResetTrigger(int hash) {
  if (int i = Parameter(hash, AnimatorParameterType::Trigger, {}, "ResetTrigger"); i >= 0)
    parameters_[static_cast<size_t>(i)].b = false;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(AnimatorHash(name), AnimatorParameterType::Float, name, "SetFloat"); i >= 0)
    parameters_[static_cast<size_t>(i)].f = value;
}
void Animator::SetFloat(int hash, float value) {
  if (int i = Parameter(hash, AnimatorParameterType::Float, {}, "SetFloat"); i >= 0)
    parameters_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(AnimatorHash(name), AnimatorParameterType::Float, name, "GetFloat");
  return i >= 0 ? parameters_[static_cast<size_t>(i)].f : 0.0f;
}
float Animator::GetFloat(int hash) const {
  int i = Parameter(hash, AnimatorParameterType::Float, {}, "GetFloat");
  return i >= 0 ? parameters_[static_cast<size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(AnimatorHash(name), AnimatorParameterType::Int, name, "SetInteger"); i >= 0)
    parameters_[static_cast<size_t>(i)].i = value;
}
void Animator::SetInteger(int hash, int value) {
  if (int i = Parameter(hash, AnimatorParameterType::Int, {}, "SetInteger"); i >= 0)
    parameters_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  int i = Parameter(AnimatorHash(name), AnimatorParameterType::Int, name, "GetInteger");
  return i >= 0 ? parameters_[static_cast<size_t>(i)].i : 0;
}
int Animator::GetInteger(int hash) const {
  int i = Parameter(hash, AnimatorParameterType::Int, {}, "GetInteger");
  return i >= 0 ? parameters_[static_cast<size_t>(i)].i : 0;
}

// Checks for existence only: it gives no warning for an unknown name and does not look at the
// type. Without a usable controller the answer is false.
bool Animator::HasParameter(std::string_view name) const {
  if (!ready_ && !const_cast<Animator*>(this)->EnsureReady()) return false;
  return controller_->FindParameter(AnimatorHash(name)) >= 0;
}

// Cancels a running fade and restarts the state even if it is already current. The parts do not
// move until the next Advance, which also raises OnStateEntered.
void Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!EnsureReady()) return;
  int state = controller_->FindState(AnimatorHash(stateName));
  if (state < 0) {
    controller_->WarnOnce("Play: no state '" + std::string(stateName) + "'");
    return;
  }
  fading_ = false;
  enteredStates_.clear();  // a state replaced before it was ever played is not reported
  Enter(state, normalizedTime);
}

void Animator::Play(int stateHash, float normalizedTime) {
  if (!EnsureReady()) return;
  int state = controller_->FindState(stateHash);
  if (state < 0) {
    controller_->WarnOnce("Play: no state #" + std::to_string(stateHash));
    return;
  }
  fading_ = false;
  enteredStates_.clear();
  Enter(state, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float seconds, float normalizedTime) {
  if (!EnsureReady()) return;
  int state = controller_->FindState(AnimatorHash(stateName));
  if (state < 0) {
    controller_->WarnOnce("CrossFade: no state '" + std::string(stateName) + "'");
    return;
  }
  // As in Play, a state queued but not yet reported is dropped in favour of the new one.
  enteredStates_.clear();
  // Negative or non-finite durations become 0, which BeginFade treats as an immediate switch.
  BeginFade(state, std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f, normalizedTime);
}

const std::string& Animator::currentStateName() const {
  // The function returns a reference, so the empty result needs an object that outlives the call.
  static const std::string none;
  if (!ready_ || current_.state < 0) return none;
  return controller_->states()[static_cast<size_t>(current_.state)].name;
}

int Animator::currentStateHash() const {
  if (!ready_ || current_.state < 0) return 0;
  return controller_->states()[static_cast<size_t>(current_.state)].hash;
}

float Animator::currentStateNormalizedTime() const {
  if (!ready_ || current_.state < 0) return 0.0f;
  return static_cast<float>(Normalized(current_));
}

bool Animator::IsInState(std::string_view stateName) const {
  return ready_ && current_.state >= 0 && currentStateName() == stateName;
}

float Animator::transitionProgress() const {
  if (!fading_ || fadeDuration_ <= 0) return 0.0f;
  return static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
}

// Length in seconds used to convert between clip time and normalised time. It is always positive,
// so Normalized can divide by it. A state without a clip counts as one second: at speed 1, an exit
// time of 0.9 is reached after 0.9 seconds.
double Animator::StateLength(int state) const {
  if (state < 0) return 1.0;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
  if (s.clipIndex < 0) return 1.0;
  // A pose clip has no length; count it as one second so normalised time still moves.
  float length = controller_->clips()[static_cast<size_t>(s.clipIndex)].length();
  return length > 0.0f ? length : 1.0;
}

// State speed times its optional float parameter: speed 1.5 with the parameter at 0.5 gives 0.75.
// Negative and non-finite products become 0, so time never runs backwards, which CollectEvents and
// Eligible rely on.
double Animator::StateSpeed(int state) const {
  if (state < 0) return 0.0;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
  double v = s.speed;
  if (s.speedParameterIndex >= 0) v *= parameters_[static_cast<size_t>(s.speedParameterIndex)].f;
  return std::isfinite(v) ? std::max(0.0, v) : 0.0;
}

double Animator::Normalized(const Playback& p) const {
  return p.time / StateLength(p.state);
}

void Animator::Enter(int state, float normalizedTime) {
  current_.state = state;
  float offset = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  current_.time = offset * StateLength(state);
  // Lets the next Advance count events and exit marks lying exactly on the start time, which its
  // intervals otherwise leave out.
  eventsIncludeStart_ = true;
  if (state >= 0) enteredStates_.push_back(state);
}

// Makes the new state current at once; the fade only affects how the pose is blended. A running
// fade therefore has a positive duration, which EvaluatePose needs for its division.
void Animator::BeginFade(int state, double duration, float normalizedOffset) {
  if (duration <= 0.0) {
    fading_ = false;
    Enter(state, normalizedOffset);
    return;
  }
  if (fading_) {
    // Interrupting a fade: freeze what is on screen now and fade from that.
    EvaluatePose(snapshot_);
    fadeFromSnapshot_ = true;
  } else {
    // Must be copied before Enter overwrites current_. The source state keeps its own playhead and
    // goes on moving while it fades out.
    from_ = current_;
    fadeFromSnapshot_ = false;
  }
  fading_ = true;
  fadeElapsed_ = 0;
  fadeDuration_ = duration;
  Enter(state, normalizedOffset);
}

// Relies on the parameterIndex that Finalize filled in; it is not range-checked here. Greater and
// Less are strict, so a value equal to the threshold satisfies neither.
bool Animator::ConditionHolds(const AnimatorCondition& c) const {
  const ParameterValue& v = parameters_[static_cast<size_t>(c.parameterIndex)];
  const bool isFloat = controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type ==
                       AnimatorParameterType::Float;
  switch (c.mode) {
    case AnimatorConditionMode::If:
      return v.b;
    case AnimatorConditionMode::IfNot:
      return !v.b;
    case AnimatorConditionMode::Greater:
      return isFloat ? v.f > c.threshold : static_cast<float>(v.i) > c.threshold;
    case AnimatorConditionMode::Less:
      return isFloat ? v.f < c.threshold : static_cast<float>(v.i) < c.threshold;
    case AnimatorConditionMode::Equals:
      // Ints compare with the rounded threshold: 2.6 matches the value 3.
      return isFloat ? math::Approximately(v.f, c.threshold)
                     : v.i == static_cast<int>(std::lround(c.threshold));
    case AnimatorConditionMode::NotEqual:
      return isFloat ? !math::Approximately(v.f, c.threshold)
                     : v.i != static_cast<int>(std::lround(c.threshold));
  }
  return false;
}

// Tells whether a transition may fire in a frame that moved the current state from n0 to n1, both
// in clip lengths. The exit time is tested first, then the conditions, which must all hold; with
// an empty list the exit time alone decides.
bool Animator::Eligible(const AnimatorTransition& t, double n0, double n1) const {
  if (t.destinationIndex < 0) return false;
  if (t.hasExitTime) {
    const AnimatorState& s = controller_->states()[static_cast<size_t>(current_.state)];
    const bool looped =
        s.clipIndex >= 0 && controller_->clips()[static_cast<size_t>(s.clipIndex)].loop();
    if (looped && t.exitTime < 1.0f) {
      // The mark repeats every loop: the first repeat after n0 must be reached by n1. A state
      // entered exactly on its mark counts as passing it.
      const double e = t.exitTime;
      // k picks the first mark e + k after n0. With e = 0.9, n0 = 0.5 gives k = 0 and mark 0.9,
      // while n0 = 1.2 gives k = 1 and mark 1.9. A frame starting exactly on 0.9 also looks to
      // 1.9, so a mark already passed is not used twice.
      const double k = std::max(0.0, std::floor(n0 - e) + 1.0);
      // The formula above skips a mark equal to n0, so a state entered at offset 0.9 would wait
      // for 1.9. On the entry frame the previous mark, e + k - 1, is accepted instead.
      const bool onMarkAtEntry =
          eventsIncludeStart_ && k >= 1.0 && std::abs(e + k - 1.0 - n0) <= TIME_EPSILON;
      if (!onMarkAtEntry && e + k > n1 + TIME_EPSILON) return false;
    } else if (n1 + TIME_EPSILON < t.exitTime) {
      return false;
    }
  }
  for (const AnimatorCondition& c : t.conditions)
    if (!ConditionHolds(c)) return false;
  return true;
}

// Returns the first eligible transition, so list order is priority. The pointer leads into the
// controller and is valid only while that is kept alive.
const AnimatorTransition* Animator::ChooseTransition(double n0, double n1) const {
  if (current_.state < 0) return nullptr;
  for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
    // During a fade current_ is already the destination. Without this test, an any-state
    // transition on a bool that stays true would restart its own state every frame.
    if (t.destinationIndex == current_.state && !t.canTransitionToSelf) continue;
    if (Eligible(t, n0, n1)) return &t;
  }
  if (fading_) return nullptr;
  for (const AnimatorTransition& t :
       controller_->states()[static_cast<size_t>(current_.state)].transitions)
    if (Eligible(t, n0, n1)) return &t;
  return nullptr;
}

// Fills out for every channel: the rest pose first, then the clip's tracks over it. The first pass
// is needed because the buffers are reused, and a channel this clip lacks would otherwise keep a
// value from another state. bindings_ must be filled before this runs.
void Animator::Sample(const Playback& p, std::vector<ChannelValue>& out) const {
  const AnimatorController& c = *controller_;
  const auto& channels = c.channels();
  for (size_t i = 0; i < channels.size(); ++i) {
    const Binding& b = bindings_[static_cast<size_t>(channels[i].pathIndex)];
    switch (channels[i].property) {
      case TrackProperty::LocalPosition:
        out[i].v = b.restPosition;
        break;
      case TrackProperty::LocalRotation:
        out[i].q = b.restRotation;
        break;
      case TrackProperty::LocalScale:
        out[i].v = b.restScale;
        break;
      case TrackProperty::Active:
        out[i].v = Vector3(b.restActive ? 1.0f : 0.0f);
        break;
    }
  }
  if (p.state < 0) return;
  const int clipIndex = c.states()[static_cast<size_t>(p.state)].clipIndex;
  if (clipIndex < 0) return;
  const AnimationClip& clip = c.clips()[static_cast<size_t>(clipIndex)];
  const std::vector<int>& trackChannels = c.TrackChannels(clipIndex);
  const AnimationClip::Pose& pose = clip.PoseAt(clip.LocalTime(p.time));
  for (size_t k = 0; k < clip.tracks().size(); ++k) {
    const ClipTrack& track = clip.tracks()[k];
    ChannelValue& value = out[static_cast<size_t>(trackChannels[k])];
    const Vector3 v = pose.values[k];
    switch (track.property) {
      case TrackProperty::LocalPosition:
        // Relative tracks are offsets from the rest pose: rest height 1.0 with a key of 0.02 gives
        // 1.02. Scale multiplies instead, so a key of 1 leaves the rest scale as it is.
        value.v = track.relative ? value.v + v : v;
        break;
      case TrackProperty::LocalRotation: {
        const Quaternion& q = pose.rotations[k];
        // The order matters: the key's rotation is applied within the rest orientation, not around
        // the parent's axes.
        value.q = track.relative ? value.q * q : q;
        break;
      }
      case TrackProperty::LocalScale:
        value.v = track.relative ? value.v * v : v;
        break;
      case TrackProperty::Active:
        value.v = Vector3(v.x > 0.5f ? 1.0f : 0.0f);
        break;
    }
  }
}

void Animator::EvaluatePose(std::vector<ChannelValue>& out) {
  // Binding must come before sampling, which reads the rest pose, and before the first write,
  // which would otherwise be taken as the rest pose.
  if (!bound_) Bind();
  Sample(current_, out);
  if (!fading_) return;
  const std::vector<ChannelValue>* from = &snapshot_;
  if (!fadeFromSnapshot_) {
    Sample(from_, scratchFrom_);
    from = &scratchFrom_;
  }
  // Blend weight of the state being entered: 0.1 seconds into a 0.25 second fade gives 0.4.
  const float w = static_cast<float>(std::clamp(fadeElapsed_ / fadeDuration_, 0.0, 1.0));
  const auto& channels = controller_->channels();
  for (size_t i = 0; i < channels.size(); ++i) {
    const ChannelValue& a = (*from)[i];
    ChannelValue& b = out[i];
    switch (channels[i].property) {
      case TrackProperty::LocalRotation:
        b.q = math::Slerp(a.q, b.q, w);
        break;
      // Visibility cannot be blended, so it switches to the new state's value halfway through the
      // fade.
      case TrackProperty::Active:
        if (w < 0.5f) b.v = a.v;
        break;
      default:
        b.v = math::LerpUnclamped(a.v, b.v, w);
        break;
    }
  }
}

void Animator::WritePose(const std::vector<ChannelValue>& pose) {
  const auto& channels = controller_->channels();
  for (size_t i = 0; i < channels.size(); ++i) {
    const Binding& b = bindings_[static_cast<size_t>(channels[i].pathIndex)];
    if (!b.bound) continue;
    Transform* part = b.part.Get();
    // A part may have been destroyed since Bind; its channels are skipped while the others are
    // still written.
    if (!part || part->IsDestroyed()) continue;
    const ChannelValue& value = pose[i];
    // Writing only changes keeps still parts from looking moved to physics and renderers.
    switch (channels[i].property) {
      case TrackProperty::LocalPosition:
        if (part->localPosition() != value.v) part->SetLocalPosition(value.v);
        break;
      case TrackProperty::LocalRotation:
        if (part->localRotation() != value.q) part->SetLocalRotation(value.q);
        break;
      case TrackProperty::LocalScale:
        if (part->localScale() != value.v) part->SetLocalScale(value.v);
        break;
      case TrackProperty::Active: {
        bool shown = value.v.x > 0.5f;
        if (part->gameObject()->activeSelf() != shown) part->gameObject()->SetActive(shown);
        break;
      }
    }
  }
}

// Queues the clip events passed between two clip times in seconds. The interval excludes from and
// includes to, so an event on a frame boundary belongs to one frame. The queued pointers lead into
// the controller's clips.
void Animator::CollectEvents(int state, double from, double to, bool includeStart) {
  if (state < 0) return;
  const AnimatorState& s = controller_->states()[static_cast<size_t>(state)];
  if (s.clipIndex < 0) return;
  const AnimationClip& clip = controller_->clips()[static_cast<size_t>(s.clipIndex)];
  if (clip.events().empty()) return;
  const double length = clip.length();
  for (const ClipEvent& e : clip.events()) {
    // An event placed after the clip's end fires at the end instead of being missed.
    const double at = std::min<double>(e.time, length);
    if (!clip.loop() || length <= 0.0) {
      // Clamping both ends makes a finished clip quiet. With length 1 and an event at 1.0, the
      // frame 0.95 to 1.05 becomes 0.95 to 1.0 and fires it; the next frame becomes 1.0 to 1.0 and
      // does not. A clip of length 0 can only fire on entry.
      const double a = std::min(from, length);
      const double b = std::min(to, length);
      if ((at > a && at <= b) || (includeStart && std::abs(at - a) <= TIME_EPSILON))
        dueEvents_.push_back(&e);
      continue;
    }
    // Looped: every repeat k with from < at + k * length <= to (or == from on entry).
    const double period = length;
    // First repeat at or after from. With period 1, an event at 0.25 and a frame from 0.9 to 1.3,
    // k is 1 and the event fires at 1.25.
    double k = std::ceil((from - at) / period);
    if (includeStart && std::abs(at + k * period - from) <= TIME_EPSILON) {
      dueEvents_.push_back(&e);
      k += 1.0;
    } else if (at + k * period <= from) {
      // This repeat lies exactly on from and belonged to the previous frame, so start with the
      // next one.
      k += 1.0;
    }
    // The cap bounds the work of one long frame: a 0.01 second loop advanced by 0.1 seconds passes
    // an event about ten times, but this loop queues it four times.
    for (int repeat = 0; repeat < MAX_EVENT_REPEATS && at + k * period <= to + TIME_EPSILON;
         ++repeat, k += 1.0) {
      if (at + k * period > from) dueEvents_.push_back(&e);
    }
  }
}

void Animator::Advance(float seconds) {
  if (!EnsureReady()) return;
  // Keep the controller alive while handlers run: one of them may swap it.
  std::shared_ptr<const AnimatorController> keep = controller_;
  // Computed in double to limit rounding as times add up. Negative or non-finite input gives 0:
  // time stands still, but transitions are still checked and the pose is still written.
  const double dt = std::isfinite(seconds)
                        ? std::max(0.0, static_cast<double>(seconds) * std::max(0.0f, speed))
                        : 0.0;

  const double n0 = Normalized(current_);
  const double t0 = current_.time;
  current_.time += dt * StateSpeed(current_.state);
  if (fading_) {
    if (!fadeFromSnapshot_) from_.time += dt * StateSpeed(from_.state);
    // The fade runs on the animator's time without the states' speeds, so a state at speed 0 can
    // still be faded in or out.
    fadeElapsed_ += dt;
  }
  const double n1 = Normalized(current_);
  // Collected before choosing a transition, so events passed in the frame that leaves a state are
  // still raised. A state that is fading out no longer raises any.
  CollectEvents(current_.state, t0, current_.time, eventsIncludeStart_);

  if (const AnimatorTransition* t = ChooseTransition(n0, n1)) {
    // Only the chosen transition uses up its triggers; a trigger tested by one that was not chosen
    // stays set.
    for (const AnimatorCondition& c : t->conditions)
      if (controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type ==
          AnimatorParameterType::Trigger)
        parameters_[static_cast<size_t>(c.parameterIndex)].b = false;
    // Without fixedDuration the value counts source lengths: 0.25 of a 2 second clip is 0.5
    // seconds. It has to be worked out before BeginFade changes current_.
    const double duration =
        t->fixedDuration ? t->duration : t->duration * StateLength(current_.state);
    // Must come before BeginFade, because Enter sets the flag again for the new state. In the
    // other order, events at the new state's start would be lost.
    eventsIncludeStart_ = false;
    BeginFade(t->destinationIndex, duration, t->offset);
  } else {
    eventsIncludeStart_ = false;
  }
  // Ending the fade before the pose is evaluated makes its last frame show the destination alone.
  if (fading_ && fadeElapsed_ >= fadeDuration_ - TIME_EPSILON) fading_ = false;

  EvaluatePose(pose_);
  WritePose(pose_);

  if (!enteredStates_.empty()) {
    std::vector<int> entered;
    // Taken out of the member first, since a handler may call Play and change enteredStates_
    // during the loop; that state is reported after the next frame. Two entries are possible: one
    // from a Play before this frame and one from a transition in it.
    entered.swap(enteredStates_);
    // The indices belong to the controller this frame started with, so the names come from keep
    // even if a handler has set another one.
    for (int state : entered) OnStateEntered(keep->states()[static_cast<size_t>(state)].name);
  }
  if (!dueEvents_.empty()) {
    // Copied and cleared before raising, so handlers cannot disturb the loop. If a state handler
    // above initialised another controller, Initialise has already emptied the queue and the old
    // events are dropped.
    std::vector<ClipEvent> due;
    for (const ClipEvent* e : dueEvents_) due.push_back(*e);
    dueEvents_.clear();
    for (const ClipEvent& e : due) OnAnimationEvent(e);
  }
}

}  // namespace rs
