// The data form of an animator controller (content/resources/**/*.controller.json or any JSON
// the asset loader hands over):
//
// {
//   "parameters": [ {"name": "IsRunning", "type": "bool", "default": false},
//                   {"name": "Attack", "type": "trigger"},
//                   {"name": "RunSpeed", "type": "float", "default": 1} ],
//   "clips": [ {"name": "Run", "length": 0.6, "loop": true,
//               "tracks": [ {"path": "Body", "property": "position", "interpolation": "smooth",
//                            "relative": true, "keys": [{"time": 0, "value": [0, 0, 0]},
//                                                       {"time": 0.3, "value": [0, 0.05, 0]}]},
//                           {"path": "LegL", "generate": "swing", "axis": [1, 0, 0], "degrees": 30}
//                           ],
//               "events": [ {"time": 0.3, "name": "Footstep"} ] } ],
//   "states": [ {"name": "Idle", "clip": "Idle",
//                "transitions": [ {"to": "Run", "conditions": [{"parameter": "IsRunning"}],
//                                  "duration": 0.1} ]},
//               {"name": "Run", "clip": "Run", "speed": 1, "speedParameter": "RunSpeed"} ],
//   "anyState": [ {"to": "Die", "conditions": [{"parameter": "Death"}]} ],
//   "defaultState": "Idle"
// }
//
// Properties: position, rotation (Euler degrees), scale (a number means uniform), active.
// Interpolation: linear (default), smooth, step. Condition modes: if (default for bools and
// triggers), ifNot, greater, less, equals, notEqual, with "threshold". A transition with
// "exitTime" has an exit time. Generated tracks ("generate"): bob {height, cycles, axis,
// phase}, swing {axis, degrees, phase, cycles}, spin {axis, turns}, pulse {amount, cycles,
// phase}, kick {offset, peakTime}. Unknown keys are errors, so a misspelt field is caught.

#include <initializer_list>
#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/anim/clip_builder.h"
#include "engine/data/json_text.h"

namespace rs {
namespace {

using nlohmann::json;

// Carries one finished message from Fail up to FromJson, which turns it into the error string and
// a null result. It does not derive from std::exception, so a handler for that type will not see
// it; any new caller of the helpers below needs its own catch for ParseError.
struct ParseError {
  std::string message;
};

// The where argument is the path of the element being read, so a message comes out like
// "states[1].transitions[0]: missing 'to'". Being noreturn matters: ParseProperty and
// ParseInterpolation end in a call to Fail and have no return after it.
[[noreturn]] void Fail(const std::string& where, const std::string& message) {
  throw ParseError{where + ": " + message};
}

// Each reader passes the complete list of fields it understands. A field newly read somewhere must
// also be added to that reader's list, or data that uses it is refused as unknown.
void CheckKeys(const json& object, const std::string& where,
               std::initializer_list<const char*> allowed) {
  if (!object.is_object()) Fail(where, "expected an object");
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (const char* key : allowed) known = known || it.key() == key;
    if (!known) Fail(where, "unknown field '" + it.key() + "'");
  }
}

// The pointer leads into the caller's document and lives only as long as that does. A key holding
// JSON null counts as present, so "speed": null fails the type check in Number instead of taking
// the fallback.
const json* Find(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Required covers presence only: an explicit "" passes even for a required field. For an optional
// field, a missing key and "" look the same to the caller when the fallback is empty.
std::string String(const json& object, const char* key, const std::string& where, bool required,
                   std::string fallback = {}) {
  const json* v = Find(object, key);
  if (!v) {
    if (required) Fail(where, std::string("missing '") + key + "'");
    return fallback;
  }
  if (!v->is_string()) Fail(where, std::string("'") + key + "' must be a string");
  return v->get<std::string>();
}

// Takes whole numbers as well as fractions, so 1 and 1.0 both work for a speed.
float Number(const json& object, const char* key, const std::string& where, float fallback,
             bool required = false) {
  const json* v = Find(object, key);
  if (!v) {
    if (required) Fail(where, std::string("missing '") + key + "'");
    return fallback;
  }
  if (!v->is_number()) Fail(where, std::string("'") + key + "' must be a number");
  return v->get<float>();
}

// Stricter than Number: the JSON parser stores 2.0 as a floating value, so it is refused here
// although it equals a whole number.
int Integer(const json& object, const char* key, const std::string& where, int fallback) {
  const json* v = Find(object, key);
  if (!v) return fallback;
  if (!v->is_number_integer()) Fail(where, std::string("'") + key + "' must be a whole number");
  return v->get<int>();
}

bool Bool(const json& object, const char* key, const std::string& where, bool fallback) {
  const json* v = Find(object, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(where, std::string("'") + key + "' must be true or false");
  return v->get<bool>();
}

// With numberIsUniform set, a bare 2 stands for the same scale on all three axes. ParseClip sets
// it just for scale keys; elsewhere a lone number fails like any other value that is not a list of
// three numbers.
Vector3 Vector(const json& value, const std::string& where, bool numberIsUniform) {
  if (value.is_number() && numberIsUniform) return Vector3(value.get<float>());
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
      !value[2].is_number())
    Fail(where, "expected [x, y, z]");
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

Vector3 VectorField(const json& object, const char* key, const std::string& where,
                    Vector3 fallback) {
  const json* v = Find(object, key);
  return v ? Vector(*v, where + "." + key, false) : fallback;
}

// A missing list reads as an empty one, so callers can loop without testing for it. The empty
// value is static because a reference is returned; a local one would be gone before the caller
// used it.
const json& Array(const json& object, const char* key, const std::string& where) {
  static const json empty = json::array();
  const json* v = Find(object, key);
  if (!v) return empty;
  if (!v->is_array()) Fail(where, std::string("'") + key + "' must be a list");
  return *v;
}

TrackProperty ParseProperty(const std::string& name, const std::string& where) {
  if (name == "position") return TrackProperty::LocalPosition;
  if (name == "rotation") return TrackProperty::LocalRotation;
  if (name == "scale") return TrackProperty::LocalScale;
  if (name == "active") return TrackProperty::Active;
  Fail(where, "unknown property '" + name + "' (position, rotation, scale, active)");
}

// The empty name is what String gives when the field was left out, which is how linear becomes the
// default.
TrackInterpolation ParseInterpolation(const std::string& name, const std::string& where) {
  if (name.empty() || name == "linear") return TrackInterpolation::Linear;
  if (name == "smooth") return TrackInterpolation::Smooth;
  if (name == "step") return TrackInterpolation::Step;
  Fail(where, "unknown interpolation '" + name + "' (linear, smooth, step)");
}

// The kind is read before CheckKeys because it decides which fields are allowed: "degrees" is fine
// for a swing and an unknown field for a bob. An omitted path reaches the builder as an empty
// string. The defaults here are written out separately from those in ClipBuilder's declarations,
// so a changed default has to be changed in both places.
void ParseGeneratedTrack(const json& t, const std::string& where, ClipBuilder& builder) {
  const std::string kind = String(t, "generate", where, true);
  const std::string path = String(t, "path", where, false);
  if (kind == "bob") {
    CheckKeys(t, where, {"path", "generate", "height", "cycles", "axis", "phase"});
    builder.Bob(path, Number(t, "height", where, 0.05f), Integer(t, "cycles", where, 1),
                VectorField(t, "axis", where, math::kUp), Number(t, "phase", where, 0));
  } else if (kind == "swing") {
    CheckKeys(t, where, {"path", "generate", "axis", "degrees", "phase", "cycles"});
    // The degrees are required, so the 0 in the fallback position is never used; it only fills the
    // argument before the required flag. The amount of a pulse and the peakTime of a kick work the
    // same way.
    builder.Swing(path, VectorField(t, "axis", where, math::kRight),
                  Number(t, "degrees", where, 0, true), Number(t, "phase", where, 0),
                  Integer(t, "cycles", where, 1));
  } else if (kind == "spin") {
    CheckKeys(t, where, {"path", "generate", "axis", "turns"});
    builder.Spin(path, VectorField(t, "axis", where, math::kUp), Integer(t, "turns", where, 1));
  } else if (kind == "pulse") {
    CheckKeys(t, where, {"path", "generate", "amount", "cycles", "phase"});
    builder.Pulse(path, Number(t, "amount", where, 0, true), Integer(t, "cycles", where, 1),
                  Number(t, "phase", where, 0));
  } else if (kind == "kick") {
    CheckKeys(t, where, {"path", "generate", "offset", "peakTime"});
    builder.Kick(path, VectorField(t, "offset", where, Vector3(0.0f)),
                 Number(t, "peakTime", where, 0, true));
  } else {
    Fail(where, "unknown generator '" + kind + "' (bob, swing, spin, pulse, kick)");
  }
}

// Feeds the tracks through a ClipBuilder, takes the built clip and then adds the events to it. A
// missing length is handed on as 0. The where argument grows with each level, so a bad key is
// reported as, for example, "clips[0].tracks[1].keys[2]: negative time".
AnimationClip ParseClip(const json& c, const std::string& where) {
  CheckKeys(c, where, {"name", "length", "loop", "tracks", "events"});
  ClipBuilder builder(String(c, "name", where, true), Number(c, "length", where, 0));
  builder.Loop(Bool(c, "loop", where, false));
  const json& tracks = Array(c, "tracks", where);
  for (size_t i = 0; i < tracks.size(); ++i) {
    const json& t = tracks[i];
    const std::string at = where + ".tracks[" + std::to_string(i) + "]";
    if (!t.is_object()) Fail(at, "expected an object");
    // The mere presence of "generate" picks the generated form. The two forms do not mix:
    // "property" and "keys" are in none of the generators' field lists, so a track that has them
    // beside "generate" is refused.
    if (Find(t, "generate")) {
      ParseGeneratedTrack(t, at, builder);
      continue;
    }
    CheckKeys(t, at, {"path", "property", "interpolation", "relative", "keys"});
    TrackProperty property = ParseProperty(String(t, "property", at, true), at);
    TrackInterpolation interpolation =
        ParseInterpolation(String(t, "interpolation", at, false), at);
    std::vector<VectorKey> keys;
    const json& keyList = Array(t, "keys", at);
    // Catches both a missing "keys" field and an empty list, since Array returns an empty list for
    // either.
    if (keyList.empty()) Fail(at, "has no keys");
    for (size_t k = 0; k < keyList.size(); ++k) {
      const json& key = keyList[k];
      const std::string kat = at + ".keys[" + std::to_string(k) + "]";
      CheckKeys(key, kat, {"time", "value"});
      const json* value = Find(key, "value");
      if (!value) Fail(kat, "missing 'value'");
      Vector3 v;
      // On and off are carried in the same VectorKey list as the other properties, true as 1 and
      // false as 0, so one loop reads every kind of key. They are turned back into flags further
      // down.
      if (property == TrackProperty::Active) {
        if (value->is_boolean())
          v = Vector3(value->get<bool>() ? 1.0f : 0.0f);
        else if (value->is_number())
          v = Vector3(value->get<float>());
        else
          Fail(kat, "an active key is true or false");
      } else {
        // Only scale lets a single number through; a position or rotation key needs all three
        // components.
        v = Vector(*value, kat + ".value", property == TrackProperty::LocalScale);
      }
      float time = Number(key, "time", kat, 0, true);
      if (time < 0) Fail(kat, "negative time");
      keys.push_back({time, v});
    }
    const std::string path = String(t, "path", at, false);
    const bool relative = Bool(t, "relative", at, false);
    // The key list can be moved into the builder because each pass of the track loop makes a fresh
    // one.
    switch (property) {
      case TrackProperty::LocalPosition:
        builder.Position(path, std::move(keys), interpolation, relative);
        break;
      case TrackProperty::LocalRotation:
        builder.Rotation(path, std::move(keys), interpolation, relative);
        break;
      case TrackProperty::LocalScale:
        builder.Scale(path, std::move(keys), interpolation, relative);
        break;
      case TrackProperty::Active: {
        std::vector<std::pair<float, bool>> flags;
        // Numbers are cut at one half, exclusive: a key value of 0.5 hides the part and 0.6 shows
        // it. Keys written as true and false arrive as 1 and 0 and fall clearly on either side.
        for (const VectorKey& key : keys) flags.emplace_back(key.time, key.value.x > 0.5f);
        builder.Active(path, std::move(flags));
        break;
      }
    }
  }
  // Events go on the built clip and not through ClipBuilder::Event, which takes a time, a name and
  // a string but has no place for the float and int parameters.
  AnimationClip clip = builder.Build();
  const json& events = Array(c, "events", where);
  for (size_t i = 0; i < events.size(); ++i) {
    const json& e = events[i];
    const std::string at = where + ".events[" + std::to_string(i) + "]";
    CheckKeys(e, at, {"time", "name", "string", "float", "int"});
    ClipEvent event;
    event.time = Number(e, "time", at, 0, true);
    event.name = String(e, "name", at, true);
    event.stringParameter = String(e, "string", at, false);
    event.floatParameter = Number(e, "float", at, 0);
    event.intParameter = Integer(e, "int", at, 0);
    clip.AddEvent(std::move(event));
  }
  return clip;
}

// Fills a transition that already sits in the controller. Conditions are appended, so out must
// start without any. A failure part way leaves it half filled, which does no harm because FromJson
// then drops the whole controller. The controller itself is used just to look up parameter types.
void ParseTransition(const json& t, const std::string& where, AnimatorTransition& out,
                     const AnimatorController& controller) {
  CheckKeys(t, where,
            {"to", "conditions", "exitTime", "hasExitTime", "duration", "fixedDuration", "offset",
             "canTransitionToSelf"});
  out.destination = String(t, "to", where, true);
  // Giving an exitTime switches the exit time on, and an explicit hasExitTime then has the last
  // word, so these three lines must stay in order. {"exitTime": 0.9} gives on at 0.9; adding
  // "hasExitTime": false turns it off but keeps 0.9; "hasExitTime": true alone gives on at 1.
  out.hasExitTime = Find(t, "exitTime") != nullptr;
  out.exitTime = Number(t, "exitTime", where, 1.0f);
  out.hasExitTime = Bool(t, "hasExitTime", where, out.hasExitTime);
  out.duration = Number(t, "duration", where, 0.25f);
  out.fixedDuration = Bool(t, "fixedDuration", where, true);
  out.offset = Number(t, "offset", where, 0);
  out.canTransitionToSelf = Bool(t, "canTransitionToSelf", where, false);
  const json& conditions = Array(t, "conditions", where);
  for (size_t i = 0; i < conditions.size(); ++i) {
    const json& c = conditions[i];
    const std::string at = where + ".conditions[" + std::to_string(i) + "]";
    CheckKeys(c, at, {"parameter", "mode", "threshold"});
    AnimatorCondition condition;
    condition.parameter = String(c, "parameter", at, true);
    condition.threshold = Number(c, "threshold", at, 0);
    std::string mode = String(c, "mode", at, false);
    // The parameter is looked up only when the mode is left out, because its type decides whether
    // "if" is a sensible default. With a mode written down, the name is stored without a check at
    // this point.
    if (mode.empty()) {
      // Bools and triggers read naturally without a mode; numbers must say how they compare.
      bool known = false;
      for (const AnimatorParameter& p : controller.parameters())
        if (p.name == condition.parameter) {
          known = true;
          if (p.type == AnimatorParameterType::Float || p.type == AnimatorParameterType::Int)
            Fail(at, "a condition on number parameter '" + p.name + "' needs a mode");
        }
      // Without a declared parameter there is no type to go by, so a misspelt name is reported
      // here and does not quietly become an "if" condition.
      if (!known) Fail(at, "unknown parameter '" + condition.parameter + "'");
      mode = "if";
    }
    // "true" and "false" are accepted as second spellings of if and ifNot.
    if (mode == "if" || mode == "true")
      condition.mode = AnimatorConditionMode::If;
    else if (mode == "ifNot" || mode == "false")
      condition.mode = AnimatorConditionMode::IfNot;
    else if (mode == "greater")
      condition.mode = AnimatorConditionMode::Greater;
    else if (mode == "less")
      condition.mode = AnimatorConditionMode::Less;
    else if (mode == "equals")
      condition.mode = AnimatorConditionMode::Equals;
    else if (mode == "notEqual")
      condition.mode = AnimatorConditionMode::NotEqual;
    else
      Fail(at, "unknown mode '" + mode + "' (if, ifNot, greater, less, equals, notEqual)");
    out.conditions.push_back(std::move(condition));
  }
}

// The order of sections is fixed here, whatever their order in the JSON. Parameters come first
// because ParseTransition searches controller.parameters() for conditions without a mode; read
// later, every such condition would fail as an unknown parameter.
void Parse(const json& data, AnimatorController& controller) {
  CheckKeys(data, "controller", {"parameters", "clips", "states", "anyState", "defaultState"});
  const json& parameters = Array(data, "parameters", "controller");
  for (size_t i = 0; i < parameters.size(); ++i) {
    const json& p = parameters[i];
    const std::string at = "parameters[" + std::to_string(i) + "]";
    CheckKeys(p, at, {"name", "type", "default"});
    std::string name = String(p, "name", at, true);
    std::string type = String(p, "type", at, true);
    if (type == "bool") {
      controller.AddBool(name, Bool(p, "default", at, false));
    } else if (type == "trigger") {
      // A default is refused even when it is false, since CheckKeys has to allow the field for the
      // other three types.
      if (Find(p, "default")) Fail(at, "a trigger has no default");
      controller.AddTrigger(name);
    } else if (type == "int") {
      controller.AddInt(name, Integer(p, "default", at, 0));
    } else if (type == "float") {
      controller.AddFloat(name, Number(p, "default", at, 0));
    } else {
      Fail(at, "unknown type '" + type + "' (bool, trigger, int, float)");
    }
  }
  const json& clips = Array(data, "clips", "controller");
  for (size_t i = 0; i < clips.size(); ++i)
    controller.AddClip(ParseClip(clips[i], "clips[" + std::to_string(i) + "]"));

  const json& states = Array(data, "states", "controller");
  for (size_t i = 0; i < states.size(); ++i) {
    const json& s = states[i];
    const std::string at = "states[" + std::to_string(i) + "]";
    CheckKeys(s, at, {"name", "clip", "speed", "speedParameter", "transitions"});
    // The returned reference is used up before the next AddState call, so this loop does not
    // depend on it staying valid while states are added.
    AnimatorState& state = controller.AddState(
        String(s, "name", at, true), String(s, "clip", at, false), Number(s, "speed", at, 1.0f));
    state.speedParameter = String(s, "speedParameter", at, false);
  }
  // Transitions after every state exists, so they may point forwards.
  for (size_t i = 0; i < states.size(); ++i) {
    const json& transitions = Array(states[i], "transitions", "states[" + std::to_string(i) + "]");
    // This read does no checking of its own. It relies on the first loop having required a string
    // name in every state, so the two loops must run over the same list and in this order.
    const std::string from = states[i]["name"].get<std::string>();
    for (size_t k = 0; k < transitions.size(); ++k) {
      const std::string at =
          "states[" + std::to_string(i) + "].transitions[" + std::to_string(k) + "]";
      // An empty transition is added first and filled in place. ParseTransition adds nothing to
      // the controller, so the reference stays good while it is being written.
      AnimatorTransition& t = controller.AddTransition(from, {});
      ParseTransition(transitions[k], at, t, controller);
    }
  }
  const json& any = Array(data, "anyState", "controller");
  for (size_t k = 0; k < any.size(); ++k) {
    AnimatorTransition& t = controller.AddAnyStateTransition({});
    ParseTransition(any[k], "anyState[" + std::to_string(k) + "]", t, controller);
  }
  // Read with Find instead of String so that a missing field can be told from an empty one: when
  // it is absent, SetDefaultState is not called at all.
  if (const json* d = Find(data, "defaultState")) {
    if (!d->is_string()) Fail("controller", "'defaultState' must be a string");
    controller.SetDefaultState(d->get<std::string>());
  }
}

}  // namespace

// Everything is built into a new controller that is returned only if both the parse and Finalize
// succeed, so a caller gets a complete controller or null. The error pointer may be null, and on
// success the string behind it is left as it was.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data,
                                                                 std::string name,
                                                                 std::string* error) {
  auto controller = std::make_shared<AnimatorController>(name);
  try {
    Parse(data, *controller);
  } catch (const ParseError& e) {
    if (error) *error = "animator controller '" + name + "': " + e.message;
    // Errors raised inside the JSON library itself, such as a failed conversion, take the same
    // route out as the reader's own.
    return nullptr;
  } catch (const json::exception& e) {
    if (error) *error = "animator controller '" + name + "': " + e.what();
    return nullptr;
  }
  std::vector<std::string> problems;
  // Runs last, when parameters, clips, states and transitions are all in place. Unlike the parse,
  // which stops at the first error, this can report several problems at once.
  if (!controller->Finalize(&problems)) {
    if (error) {
      // Clearing first is what makes the empty test mark the first problem: two problems "a" and
      // "b" become "a", a line break, then "b", with no break at the start.
      error->clear();
      for (const std::string& p : problems) *error += (error->empty() ? "" : "\n") + p;
    }
    return nullptr;
  }
  return controller;
}

// Bad JSON text is reported with the same prefix as a bad controller, so callers see one style of
// message. The name is moved only in the last line because the failure message still needs it.
std::shared_ptr<AnimatorController> AnimatorController::FromJsonText(std::string_view text,
                                                                     std::string name,
                                                                     std::string* error) {
  std::string why;
  std::optional<json> data = JsonText::Parse(text, &why);
  if (!data) {
    if (error) *error = "animator controller '" + name + "': " + why;
    return nullptr;
  }
  return FromJson(*data, std::move(name), error);
}

}  // namespace rs
