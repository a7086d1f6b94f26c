/*
 * Collects the parts of an animation state machine as text names, then links them by index so they
 * can be looked up by hash. The Add calls append without checking, so a transition may lead to a
 * state added later, though its source must already exist. Finalize then hashes names, fills in
 * indexes, numbers the animated channels and gathers the problems it finds. Hash lookups read maps
 * that only Finalize fills, so it has to run after the last addition. Separately, a process-wide
 * table of paths, backed by an installable loader function, finds a controller again by its path.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"

namespace rs {
namespace {

// A function-local static is built on first use, so SetResolver and Register can be called from
// other static initializers without depending on their order.
AnimatorController::Resolver& TheResolver() {
  static AnimatorController::Resolver resolver = nullptr;
  return resolver;
}

std::map<std::string, std::shared_ptr<const AnimatorController>>& Registered() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> registered;
  return registered;
}


// Finalize uses this to reject a condition its parameter cannot answer. If accepts a trigger but
// IfNot does not, and the four comparisons need a number. A mode without a case here falls through
// to false and is reported as a mismatch.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int || type == AnimatorParameterType::Float;
  }
  return false;
}

// Every condition method on a transition ends here. Conditions are appended, so calling
// Greater("Speed", 1) and then Less("Speed", 3) keeps both and describes a range. Returning the
// same transition is what lets calls be chained.
AnimatorTransition& AddCondition(AnimatorTransition& t, std::string parameter,
                                 AnimatorConditionMode mode, float threshold) {
  AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.mode = mode;
  c.threshold = threshold;
  t.conditions.push_back(std::move(c));
  return t;
}

}  // namespace

const char* ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

// The bytes are read as unsigned so that non-ASCII names hash the same whether plain char is
// signed or not. The final cast can give a negative number, so a negative hash is an ordinary
// value and not a "not found" mark.
int AnimatorHash(std::string_view name) {
  // FNV-1a: stable across runs and platforms, so hashes can be kept in constants.
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

AnimatorTransition& AnimatorTransition::If(std::string parameter) {
  return AddCondition(*this, std::move(parameter), AnimatorConditionMode::If, 0);
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
  return AddCondition(*this, std::move(parameter), AnimatorConditionMode::IfNot, 0);
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
  return AddCondition(*this, std::move(parameter), AnimatorConditionMode::Greater, threshold);
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
  return AddCondition(*this, std::move(parameter), AnimatorConditionMode::Less, threshold);
}
AnimatorTransition& AnimatorTransition::Equals(std::string parameter, float threshold) {
  return AddCondition(*this, std::move(parameter), AnimatorConditionMode::Equals, threshold);
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, float threshold) {
  return AddCondition(*this, std::move(parameter), AnimatorConditionMode::NotEqual, threshold);
}
// Setting the flag matters as much as the time: Finalize accepts a transition without conditions
// only when hasExitTime is true. Writing to the exitTime field directly does not switch it on.
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}
// Also switches the unit to seconds. To blend in source-state lengths, set fixedDuration to false
// after this call, not before it.
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
  duration = seconds;
  fixedDuration = true;
  return *this;
}
AnimatorTransition& AnimatorTransition::Offset(float normalizedTime) {
  offset = normalizedTime;
  return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
  canTransitionToSelf = allowed;
  return *this;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// The reference stays valid through later additions because a deque does not move its elements
// when it grows at the end. The hash stays 0 and a repeated name goes unnoticed until Finalize.
AnimatorParameter& AnimatorController::AddBool(std::string name, bool defaultValue) {
  AnimatorParameter& p = parameters_.emplace_back();
  p.name = std::move(name);
  p.type = AnimatorParameterType::Bool;
  p.defaultBool = defaultValue;
  return p;
}

AnimatorParameter& AnimatorController::AddTrigger(std::string name) {
  AnimatorParameter& p = parameters_.emplace_back();
  p.name = std::move(name);
  p.type = AnimatorParameterType::Trigger;
  return p;
}

AnimatorParameter& AnimatorController::AddInt(std::string name, int defaultValue) {
  AnimatorParameter& p = parameters_.emplace_back();
  p.name = std::move(name);
  p.type = AnimatorParameterType::Int;
  p.defaultInt = defaultValue;
  return p;
}

AnimatorParameter& AnimatorController::AddFloat(std::string name, float defaultValue) {
  AnimatorParameter& p = parameters_.emplace_back();
  p.name = std::move(name);
  p.type = AnimatorParameterType::Float;
  p.defaultFloat = defaultValue;
  return p;
}

// Replacing in place keeps the indexes of the other clips: adding Idle, Run and Idle again returns
// 0, 1 and 0 and leaves two clips. It also keeps clip names unique, which the name search in
// Finalize relies on.
int AnimatorController::AddClip(AnimationClip clip) {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name() == clip.name()) {
      clips_[i] = std::move(clip);
      return static_cast<int>(i);
    }
  clips_.push_back(std::move(clip));
  return static_cast<int>(clips_.size() - 1);
}

AnimatorState& AnimatorController::AddState(std::string name, std::string clip, float speed) {
  AnimatorState& s = states_.emplace_back();
  s.name = std::move(name);
  s.clip = std::move(clip);
  s.speed = speed;
  return s;
}

// The source is looked up right away, so the state must have been added before. If two states
// share the name, the first one gets the transition.
AnimatorTransition& AnimatorController::AddTransition(std::string_view from,
                                                      std::string destination) {
  for (AnimatorState& s : states_)
    if (s.name == from) {
      AnimatorTransition& t = s.transitions.emplace_back();
      t.destination = std::move(destination);
      return t;
    }
  // Unknown source: Finalize reports it; the caller still gets a transition to fill in.
  unknownSources_.emplace_back(from);
  AnimatorTransition& t = orphans_.emplace_back();
  t.destination = std::move(destination);
  return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
  AnimatorTransition& t = anyState_.emplace_back();
  t.destination = std::move(destination);
  return t;
}

// Runs through all the checks instead of stopping at the first problem, so one call reports as
// much as possible. Order matters: parameters are hashed before states, whose speed parameter is
// looked up by hash, and all states before transitions, which may point at any of them.
bool AnimatorController::Finalize(std::vector<std::string>* errors) {
  std::vector<std::string> problems;
  auto fail = [&](std::string message) {
    problems.push_back("animator controller '" + name_ + "': " + message);
  };

  parameterByHash_.clear();
  for (size_t i = 0; i < parameters_.size(); ++i) {
    AnimatorParameter& p = parameters_[i];
    p.hash = AnimatorHash(p.name);
    if (p.name.empty()) fail("a parameter has no name");
    // emplace keeps the first entry when the hash is taken. Two different names with the same hash
    // are caught here as well, since lookups by hash could not tell them apart.
    if (!parameterByHash_.emplace(p.hash, static_cast<int>(i)).second)
      fail("parameter '" + p.name + "' is listed twice");
  }

  for (const std::string& from : unknownSources_)
    fail("transition from unknown state '" + from + "'");
  stateByHash_.clear();
  for (size_t i = 0; i < states_.size(); ++i) {
    AnimatorState& s = states_[i];
    s.hash = AnimatorHash(s.name);
    if (s.name.empty()) fail("a state has no name");
    if (!stateByHash_.emplace(s.hash, static_cast<int>(i)).second)
      fail("state '" + s.name + "' is listed twice");
    // The finite test is needed because a NaN compares false with 0 and would pass the second
    // test. Zero is allowed.
    if (!std::isfinite(s.speed) || s.speed < 0.0f)
      fail("state '" + s.name + "' has a negative speed");
    // Reset first so that a repeated call cannot keep an index from an earlier one. A state with
    // an empty clip name stays at -1 without being a problem.
    s.clipIndex = -1;
    if (!s.clip.empty()) {
      for (size_t c = 0; c < clips_.size(); ++c)
        if (clips_[c].name() == s.clip) s.clipIndex = static_cast<int>(c);
      if (s.clipIndex < 0) fail("state '" + s.name + "' plays unknown clip '" + s.clip + "'");
    }
    s.speedParameterIndex = -1;
    if (!s.speedParameter.empty()) {
      auto it = parameterByHash_.find(AnimatorHash(s.speedParameter));
      if (it == parameterByHash_.end() ||
          parameters_[static_cast<size_t>(it->second)].type != AnimatorParameterType::Float)
        fail("state '" + s.name + "' speed parameter '" + s.speedParameter +
             "' is not a float parameter");
      else
        s.speedParameterIndex = it->second;
    }
  }

  auto resolveTransition = [&](AnimatorTransition& t, const std::string& from) {
    auto it = stateByHash_.find(AnimatorHash(t.destination));
    t.destinationIndex = it == stateByHash_.end() ? -1 : it->second;
    std::string where = "transition " + from + " -> " + t.destination;
    if (t.destinationIndex < 0) fail(where + ": unknown destination state");
    // With no conditions and no exit time there would be nothing to hold the transition back.
    if (!t.hasExitTime && t.conditions.empty()) fail(where + ": needs a condition or an exit time");
    if (!std::isfinite(t.duration) || t.duration < 0.0f) fail(where + ": negative blend duration");
    if (!std::isfinite(t.exitTime) || t.exitTime < 0.0f) fail(where + ": negative exit time");
    for (AnimatorCondition& c : t.conditions) {
      auto p = parameterByHash_.find(AnimatorHash(c.parameter));
      if (p == parameterByHash_.end()) {
        fail(where + ": unknown parameter '" + c.parameter + "'");
        // Without an entry there is no parameter type to test the mode against.
        continue;
      }
      c.parameterIndex = p->second;
      const AnimatorParameter& param = parameters_[static_cast<size_t>(p->second)];
      if (!ModeFits(c.mode, param.type))
        fail(where + ": this kind of condition does not fit " + ParameterTypeName(param.type) +
             " parameter '" + param.name + "'");
    }
  };
  for (AnimatorState& s : states_)
    for (AnimatorTransition& t : s.transitions) resolveTransition(t, s.name);
  for (AnimatorTransition& t : anyState_) resolveTransition(t, "any state");

  // Uses the name overload of FindState. With no name set the first state is taken, and with no
  // states the index stays -1.
  defaultState_ = -1;
  if (!defaultStateName_.empty()) {
    defaultState_ = FindState(defaultStateName_);
    if (defaultState_ < 0) fail("unknown default state '" + defaultStateName_ + "'");
  } else if (!states_.empty()) {
    defaultState_ = 0;
  }
  if (states_.empty()) fail("has no states");

  // Channels: every (path, property) any clip animates, in first-seen order.
  paths_.clear();
  channels_.clear();
  // One list per clip, even for a clip without tracks, so a valid clip index can be used in
  // TrackChannels.
  trackChannels_.assign(clips_.size(), {});
  std::map<std::pair<int, int>, int> channelOf;
  for (size_t c = 0; c < clips_.size(); ++c) {
    for (const ClipTrack& track : clips_[c].tracks()) {
      auto p = std::find(paths_.begin(), paths_.end(), track.path);
      // Computed before the push: for a new path the distance to the end equals the old size,
      // which is the index the push then gives it.
      int pathIndex = static_cast<int>(p - paths_.begin());
      if (p == paths_.end()) paths_.push_back(track.path);
      if (track.property == TrackProperty::Active && track.path.empty())
        fail("clip '" + clips_[c].name() + "' would hide the animated object itself");
      auto key = std::make_pair(pathIndex, static_cast<int>(track.property));
      // Offers the next free index, but a known pair keeps its old one. If clip 0 moves Body and
      // turns LegL, these become channels 0 and 1; a clip 1 listing LegL's rotation first and
      // Body's position second then gets {1, 0}.
      auto [it, added] = channelOf.emplace(key, static_cast<int>(channels_.size()));
      if (added) channels_.push_back({pathIndex, track.property});
      trackChannels_[c].push_back(it->second);
    }
  }

  finalized_ = problems.empty();
  // Messages go either to the caller's list, after what it already holds, or to the log, not to
  // both.
  for (const std::string& p : problems) {
    if (errors)
      errors->push_back(p);
    else
      Log::Error(p);
  }
  return finalized_;
}

void AnimatorController::SetResolver(Resolver resolver) {
  TheResolver() = resolver;
}

// A null controller removes the path, so the table holds no null entries; registering a path again
// replaces its controller.
void AnimatorController::Register(std::string path,
                                  std::shared_ptr<const AnimatorController> controller) {
  if (controller)
    Registered()[std::move(path)] = std::move(controller);
  else
    Registered().erase(path);
}

// Searches in path order, so a controller registered under both "b" and "a" is reported as "a".
std::string AnimatorController::RegisteredPath(const AnimatorController* controller) {
  for (const auto& [path, c] : Registered())
    if (c.get() == controller) return path;
  return {};
}

// The loader's result is not stored here, so each call for an unregistered path asks it again.
std::shared_ptr<const AnimatorController> AnimatorController::Resolve(const std::string& path) {
  if (path.empty()) return nullptr;
  if (auto it = Registered().find(path); it != Registered().end()) return it->second;
  if (!TheResolver()) {
    Log::Warning("animator controller '", path,
                 "' cannot be loaded: no controller loader is installed");
    return nullptr;
  }
  return TheResolver()(path);
}

int AnimatorController::FindParameter(int hash) const {
  auto it = parameterByHash_.find(hash);
  return it == parameterByHash_.end() ? -1 : it->second;
}

int AnimatorController::FindState(int hash) const {
  auto it = stateByHash_.find(hash);
  return it == stateByHash_.end() ? -1 : it->second;
}

// Compares names directly and so works before Finalize too, unlike the hash overload.
int AnimatorController::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The list is mutable because animators share the controller as const. Messages are compared as
// whole text, so one containing a changing value would be logged again for each new value.
void AnimatorController::WarnOnce(const std::string& message) const {
  if (std::find(warned_.begin(), warned_.end(), message) != warned_.end()) return;
  warned_.push_back(message);
  Log::Warning("animator controller '", name_, "': ", message);
}

}  // namespace rs
