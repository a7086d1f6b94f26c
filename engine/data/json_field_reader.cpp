/*
 * Fills C++ fields from JSON for a visitor that asks for them by name. Plain values go through
 * ReadField, which takes the candidates from Lookup, topmost layer first, and tries a converter on
 * them until one succeeds. Lists, records and dictionaries push a Frame, and later reads look in
 * the frame on top, so a Begin call that returned true needs its matching End call. Frames also
 * remember the names asked for, which lets EndRecord and Finish report leftover keys. Errors
 * collect in errors_ with a path built from the frame labels, and a failed read leaves the target
 * as it was.
 */
#include "engine/data/json_field_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

#include "engine/data/resources.h"

namespace rs {
using nlohmann::json;

// One open level of the data. The bottom frame holds the layers given to the constructor and is
// not popped; Begin calls push the others. The kind decides which members are in use and how
// Lookup finds a value.
struct JsonFieldReader::Frame {
  enum class Kind { Layers, Object, Array, Dictionary, Entry };
  Kind kind = Kind::Object;
  std::vector<Layer> layers;    // Layers
  const json* value = nullptr;  // Object, Array
  // Handed on from a layer to the frames nested in it, so a link deep inside a record still
  // resolves with the scope of the layer it came from.
  int scope = 0;
  bool report = true;
  size_t next = 0;                 // Array, Dictionary: the next element
  std::string label;               // this frame's piece of the field path
  std::set<std::string> consumed;  // Layers, Object: the names visits asked for
  // Dictionary: prepared entries; Entry: the current one.
  struct EntryValue {
    // Held by value, because in the object form the key is a member name and has to be wrapped in
    // a json of its own; the entry's value is only pointed at.
    json key;
    const json* value = nullptr;
    bool keyText = false;
  };
  std::vector<EntryValue> entries;
  EntryValue entry;
};

namespace {

// Tail of the "expected ..." messages. Text over 48 characters is cut to 45 plus "...", so a large
// list can't flood the log; null has no kind word and reads "got null".
std::string Describe(const json& value) {
  std::string text = value.dump();
  if (text.size() > 48) text = text.substr(0, 45) + "...";
  const char* kind = value.is_string()    ? "text "
                     : value.is_boolean() ? "a bool "
                     : value.is_number()  ? "the number "
                     : value.is_array()   ? "a list "
                     : value.is_object()  ? "an object "
                                          : "";
  return std::string("got ") + kind + text;
}

// Such keys are notes in the data: CheckUnknown passes over them, and BeginDictionary makes no
// entry of them.
bool IsComment(const std::string& key) {
  return key.rfind("//", 0) == 0;
}

// Takes exactly `count` numbers from a list or, when axisNames is given, from an object with those
// members. `out` may be partly written when the result is false, so callers read into a local
// array and assign afterwards.
bool ReadFloats(const json& value, float* out, size_t count, const char* const* axisNames) {
  if (value.is_array()) {
    if (value.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
      if (!value[i].is_number()) return false;
      out[i] = value[i].get<float>();
    }
    return true;
  }
  if (value.is_object() && axisNames) {
    for (size_t i = 0; i < count; ++i) {
      auto it = value.find(axisNames[i]);
      if (it == value.end() || !it->is_number()) return false;
      out[i] = it->get<float>();
    }
    // Refuses extra members: {"x": 1, "y": 2, "z": 3} read as a Vector2 finds x and y, but the
    // size is 3, not 2.
    return value.size() == count;
  }
  return false;
}

const char* const kAxes[] = {"x", "y", "z", "w"};

// Accepts two or four numbers, or an object in which time and value are required and the tangents
// optional. `key` can be half filled on failure; the curve reader then throws it away.
bool ReadKey(const json& value, Keyframe& key) {
  if (value.is_array()) {
    if (value.size() != 2 && value.size() != 4) return false;
    // The two-number form leaves both tangents at 0: [0.5, 1] becomes time 0.5, value 1, tangents
    // 0 and 0.
    float f[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return false;
      f[i] = value[i].get<float>();
    }
    key = {f[0], f[1], f[2], f[3]};
    return true;
  }
  if (value.is_object()) {
    size_t known = 0;
    auto number = [&](const char* name, float& out, bool required) {
      auto it = value.find(name);
      if (it == value.end()) return !required;
      ++known;
      if (!it->is_number()) return false;
      out = it->get<float>();
      return true;
    };
    key = {};
    // `known` counts the members found, so a misspelt one is caught: with time, value and
    // "inTangnt", known is 2 but the size is 3, and the key is refused.
    return number("time", key.time, true) && number("value", key.value, true) &&
           number("inTangent", key.inTangent, false) &&
           number("outTangent", key.outTangent, false) && known == value.size();
  }
  return false;
}

}  // namespace

// The single layer gets scope 0 and is marked reserved, so the keys given to IgnoreKeys are
// skipped in it.
JsonFieldReader::JsonFieldReader(const json& fields, Options options)
    : JsonFieldReader(std::vector<Layer>{Layer{&fields, 0, true, true}}, std::move(options)) {}

JsonFieldReader::JsonFieldReader(std::vector<Layer> layers, Options options)
    : options_(std::move(options)) {
  Frame top;
  top.kind = Frame::Kind::Layers;
  top.layers = std::move(layers);
  top.label = options_.owner;
  frames_.push_back(std::move(top));
}

// Defined here because Frame is an incomplete type in the header, and destroying the vector of
// frames needs its full definition.
JsonFieldReader::~JsonFieldReader() = default;

// Collects the values that the top frame holds for a name, or for the next list element when name
// is null. False means there is nothing to read, which is not an error: the caller keeps its
// default.
bool JsonFieldReader::Lookup(const char* name, Candidates& found) {
  found.count = 0;
  if (frames_.empty()) return false;
  Frame& top = frames_.back();
  auto add = [&](const json* value, int scope, bool report, bool keyText) {
    // Candidates past the eighth are dropped; since the topmost layers are added first, the lowest
    // ones are lost.
    if (found.count < Candidates::MAX) found.items[found.count++] = {value, scope, report, keyText};
  };
  switch (top.kind) {
    case Frame::Kind::Layers:
      if (!name) return false;
      // Recorded before the search, so a name counts as known whichever layers contain it, and
      // CheckUnknown can use one set for all of them.
      if (options_.checkUnknownFields) top.consumed.insert(name);
      // The last layer in the vector is the topmost, so the walk goes backwards to put its value
      // first.
      for (auto layer = top.layers.rbegin(); layer != top.layers.rend(); ++layer) {
        if (!layer->fields || !layer->fields->is_object()) continue;
        if (layer->reserved && IsIgnored(name)) continue;
        auto it = layer->fields->find(name);
        if (it != layer->fields->end()) add(&*it, layer->scope, layer->report, false);
      }
      break;
    case Frame::Kind::Object: {
      if (!name) return false;
      if (options_.checkUnknownFields) top.consumed.insert(name);
      auto it = top.value->find(name);
      if (it != top.value->end()) add(&*it, top.scope, top.report, false);
      break;
    }
    case Frame::Kind::Array:
      if (name || top.next >= top.value->size()) return false;
      // The element is used up even if its conversion then fails, which keeps later reads in step
      // with the list.
      add(&(*top.value)[top.next++], top.scope, top.report, false);
      break;
    case Frame::Kind::Entry:
      if (!name) return false;
      if (std::string_view(name) == "key")
        add(&top.entry.key, top.scope, top.report, top.entry.keyText);
      else if (std::string_view(name) == "value" && top.entry.value)
        add(top.entry.value, top.scope, top.report, false);
      break;
    // Entries are not read directly: BeginRecord(nullptr) opens the next one, and its "key" and
    // "value" are then looked up in the Entry frame.
    case Frame::Kind::Dictionary:
      break;
  }
  return found.count > 0;
}

// Tries the candidates from the top down. `convert` must store the result and return true, or
// leave the target alone and fill `error`. For an int with "fast" on top and 3 underneath, the
// first is reported with "the value underneath is used" and 3 is stored; if both are bad, both are
// reported and the default stays. Each error follows the report flag of its own layer.
template <class Convert>
void JsonFieldReader::ReadField(const char* name, Convert&& convert) {
  Candidates candidates;
  if (!Lookup(name, candidates)) return;
  for (int i = 0; i < candidates.count; ++i) {
    const Found& f = candidates.items[i];
    std::string error;
    if (convert(f, error)) return;
    Error(name,
          error +
              (i + 1 < candidates.count ? "; the value underneath is used" : "; kept the default"),
          f.report);
  }
}

bool JsonFieldReader::IsIgnored(std::string_view key) const {
  for (const auto& ignored : *ignored_)
    if (ignored == key) return true;
  return false;
}

// Joins the frame labels with dots, except before a piece that starts with a bracket: owner Gun,
// list shots, element 2 and field delay give "Gun.shots[2].delay".
std::string JsonFieldReader::FieldPath(const char* name) const {
  std::string path;
  auto append = [&](const std::string& piece) {
    if (piece.empty()) return;
    if (!path.empty() && piece.front() != '[') path += '.';
    path += piece;
  };
  for (const auto& frame : frames_) append(frame.label);
  if (name) {
    append(name);
  } else if (!frames_.empty() && frames_.back().kind == Frame::Kind::Array) {
    // Lookup has already moved past the element being reported, hence the - 1.
    append("[" + std::to_string(frames_.back().next - 1) + "]");
  }
  return path;
}

void JsonFieldReader::Error(const char* name, const std::string& message, bool report) {
  if (!options_.reportErrors || !report) return;
  errors_.push_back({options_.file, options_.objectPath, FieldPath(name), message});
}

// Reports the keys of a frame that no visit asked for. The path comes from the whole stack, so
// `frame` must still be on top when this runs.
void JsonFieldReader::CheckUnknown(const Frame& frame) {
  if (!options_.reportErrors || !options_.checkUnknownFields) return;
  auto check = [&](const json* object, bool report, bool reserved) {
    if (!report || !object || !object->is_object()) return;
    for (auto it = object->begin(); it != object->end(); ++it) {
      const std::string& key = it.key();
      if (reserved && IsIgnored(key)) continue;
      if (IsComment(key) || frame.consumed.count(key)) continue;
      std::string path = FieldPath(nullptr);
      if (!path.empty()) path += '.';
      errors_.push_back({options_.file, options_.objectPath, path + key,
                         "unknown field" +
                             (options_.owner.empty() ? std::string() : " of " + options_.owner) +
                             "; ignored"});
    }
  };
  if (frame.kind == Frame::Kind::Layers) {
    for (const auto& layer : frame.layers) check(layer.fields, layer.report, layer.reserved);
  } else if (frame.kind == Frame::Kind::Object) {
    check(frame.value, frame.report, false);
  }
}

// Checks the bottom frame, so it belongs after the whole visit; run earlier, it would report
// fields not yet asked for. A second call adds the same errors again.
void JsonFieldReader::Finish() {
  if (frames_.empty()) return;
  CheckUnknown(frames_.front());
}

void JsonFieldReader::Field(const char* name, bool& value) {
  ReadField(name, [&](const Found& f, std::string& error) {
    if (f.value->is_boolean()) {
      value = f.value->get<bool>();
      return true;
    }
    // Member names in JSON are always text, so a bool key written that way arrives as "true" or
    // "false". Ordinary text values are not converted.
    if (f.keyText && (*f.value == "true" || *f.value == "false")) {
      value = *f.value == "true";
      return true;
    }
    error = "expected true or false, " + Describe(*f.value);
    return false;
  });
}

// Writes `out` only on success, so callers may pass the field itself. FieldEnum shares it for
// numeric values.
bool JsonFieldReader::ReadIntFrom(const Found& f, int& out, std::string& error) const {
  const json& v = *f.value;
  if (v.is_number_integer()) {
    // Tested before the signed read: a number above the int64 range would wrap there, for example
    // 18446744073709551615 to -1, and pass the range check below.
    if (v.is_number_unsigned() &&
        v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
      error = "the number " + v.dump() + " is out of range";
      return false;
    }
    auto wide = v.get<int64_t>();
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
      error = "the number " + v.dump() + " is out of range";
      return false;
    }
    out = static_cast<int>(wide);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Whole values written as floats are accepted: 3.0 and 1e3 give 3 and 1000, while 2.5 is
    // refused. The range test must come before the cast, which is undefined for values an int
    // can't hold.
    if (std::floor(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
      error = "expected a whole number, " + Describe(v);
      return false;
    }
    out = static_cast<int>(d);
    return true;
  }
  if (f.keyText && v.is_string()) {
    const std::string& text = v.get_ref<const std::string&>();
    int parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole key has to be used up, so "12a" is refused; a number too large for int sets ec and
    // is refused too.
    if (ec == std::errc() && end == text.data() + text.size()) {
      out = parsed;
      return true;
    }
  }
  error = "expected a whole number, " + Describe(v);
  return false;
}

void JsonFieldReader::Field(const char* name, int& value) {
  ReadField(name, [&](const Found& f, std::string& error) { return ReadIntFrom(f, value, error); });
}

void JsonFieldReader::Field(const char* name, float& value) {
  ReadField(name, [&](const Found& f, std::string& error) {
    if (f.value->is_number()) {
      value = f.value->get<float>();
      return true;
    }
    if (f.keyText && f.value->is_string()) {
      const std::string& text = f.value->get_ref<const std::string&>();
      try {
        size_t used = 0;
        float parsed = std::stof(text, &used);
        // stof stops at the first character it can't use: "1.5x" uses 3 of 4 characters and is
        // refused. Text without a number, or out of range, throws; the empty catch lets it reach
        // the error below.
        if (used == text.size()) {
          value = parsed;
          return true;
        }
      } catch (const std::exception&) {
      }
    }
    error = "expected a number, " + Describe(*f.value);
    return false;
  });
}

void JsonFieldReader::Field(const char* name, std::string& value) {
  ReadField(name, [&](const Found& f, std::string& error) {
    if (f.value->is_string()) {
      value = f.value->get<std::string>();
      return true;
    }
    error = "expected text, " + Describe(*f.value);
    return false;
  });
}

void JsonFieldReader::Field(const char* name, Vector2& value) {
  ReadField(name, [&](const Found& f, std::string& error) {
    float v[2];
    if (ReadFloats(*f.value, v, 2, kAxes)) {
      value = {v[0], v[1]};
      return true;
    }
    error = "expected [x, y], " + Describe(*f.value);
    return false;
  });
}

void JsonFieldReader::Field(const char* name, Vector3& value) {
  ReadField(name, [&](const Found& f, std::string& error) {
    float v[3];
    if (ReadFloats(*f.value, v, 3, kAxes)) {
      value = {v[0], v[1], v[2]};
      return true;
    }
    error = "expected [x, y, z], " + Describe(*f.value);
    return false;
  });
}

void JsonFieldReader::Field(const char* name, Vector4& value) {
  ReadField(name, [&](const Found& f, std::string& error) {
    float v[4];
    if (ReadFloats(*f.value, v, 4, kAxes)) {
      value = {v[0], v[1], v[2], v[3]};
      return true;
    }
    error = "expected [x, y, z, w], " + Describe(*f.value);
    return false;
  });
}

void JsonFieldReader::Field(const char* name, Quaternion& value) {
  ReadField(name, [&](const Found& f, std::string& error) {
    float v[4];
    // The number of elements tells the two forms apart. No axis names are passed, so the object
    // form is refused for rotations.
    if (ReadFloats(*f.value, v, 3, nullptr)) {
      value = math::Euler(v[0], v[1], v[2]);
      return true;
    }
    if (ReadFloats(*f.value, v, 4, nullptr)) {
      // The data has w last, but this constructor takes it first.
      Quaternion q(v[3], v[0], v[1], v[2]);
      float length = glm::length(q);
      // The result is scaled to unit length, so [0, 0, 0, 2] becomes w = 1. A length near zero
      // can't be divided by and would give a meaningless rotation.
      if (length > 1e-6f && std::isfinite(length)) {
        value = q / length;
        return true;
      }
      error = "the rotation [x, y, z, w] has zero length";
      return false;
    }
    error = "expected Euler degrees [x, y, z] or a rotation [x, y, z, w], " + Describe(*f.value);
    return false;
  });
}

void JsonFieldReader::Field(const char* name, Color& value) {
  ReadField(name, [&](const Found& f, std::string& error) {
    if (f.value->is_string()) {
      if (auto parsed = Color::FromHtml(f.value->get_ref<const std::string&>())) {
        value = *parsed;
        return true;
      }
    } else if (f.value->is_array() && (f.value->size() == 3 || f.value->size() == 4)) {
      // Alpha starts at 1, so [1, 0.5, 0] is opaque. The numbers are stored as given, without
      // clamping.
      float c[4] = {0, 0, 0, 1};
      bool ok = true;
      for (size_t i = 0; i < f.value->size(); ++i) {
        ok = ok && (*f.value)[i].is_number();
        if (ok) c[i] = (*f.value)[i].get<float>();
      }
      if (ok) {
        value = {c[0], c[1], c[2], c[3]};
        return true;
      }
    }
    error = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], " + Describe(*f.value);
    return false;
  });
}

void JsonFieldReader::Field(const char* name, AnimationCurve& value) {
  ReadField(name, [&](const Found& f, std::string& error) {
    const json* keys = f.value;
    // Also accepts {"keys": [...]}, provided that "keys" is the sole member.
    if (keys->is_object() && keys->contains("keys") && keys->size() == 1) keys = &(*keys)["keys"];
    if (keys->is_array()) {
      std::vector<Keyframe> frames;
      bool ok = true;
      for (const auto& key : *keys) {
        Keyframe k;
        if (!ReadKey(key, k)) {
          // One bad key refuses the whole curve, so the field never ends up with part of its keys.
          // An empty list is accepted.
          ok = false;
          break;
        }
        frames.push_back(k);
      }
      if (ok) {
        value = AnimationCurve(std::move(frames));
        return true;
      }
    }
    error = "expected a curve [[time, value], [time, value, inTangent, outTangent], ...], " +
            Describe(*f.value);
    return false;
  });
}

// Tries an exact, case-sensitive name first, then a whole number. Numbers aren't compared with
// nameCount, so a value without a name is stored as it is. Null entries in `names` are skipped.
void JsonFieldReader::FieldEnum(const char* name, int& value, const char* const* names,
                                int nameCount) {
  ReadField(name, [&](const Found& f, std::string& error) {
    if (f.value->is_string() && names) {
      const std::string& text = f.value->get_ref<const std::string&>();
      for (int i = 0; i < nameCount; ++i)
        if (names[i] && text == names[i]) {
          value = i;
          return true;
        }
    }
    int number = 0;
    std::string ignored;
    // Text counts as a number only when it is a member-name key: {"2": ...} gives 2, but the plain
    // value "2" is refused. The reason from ReadIntFrom is dropped in favour of the message that
    // lists the names.
    if ((!f.value->is_string() || f.keyText) && ReadIntFrom(f, number, ignored)) {
      value = number;
      return true;
    }
    std::string known;
    for (int i = 0; names && i < nameCount; ++i)
      if (names[i] && *names[i]) known += (known.empty() ? "" : ", ") + std::string(names[i]);
    error =
        "expected " +
        (known.empty() ? std::string("a whole number") : "one of " + known + " or a whole number") +
        ", " + Describe(*f.value);
    return false;
  });
}

void JsonFieldReader::FieldRef(const char* name, ObjectId& id, RefTypeCheck accepts) {
  FieldLink(name, id, accepts, true);
}

void JsonFieldReader::FieldLink(const char* name, ObjectId& id, RefTypeCheck accepts,
                                bool wantsComponent) {
  ReadField(name, [&](const Found& f, std::string& error) {
    // Null or empty text is a valid value meaning no link. It clears the field and ends the
    // search, so an upper layer can remove a link set underneath, even without a resolver.
    if (f.value->is_null() ||
        (f.value->is_string() && f.value->get_ref<const std::string&>().empty())) {
      id = {};
      return true;
    }
    if (!options_.links) {
      error = "links to objects are not allowed here";
      return false;
    }
    // Resolve works on a copy, so a failed attempt can't leave a partial result in the field.
    ObjectId resolved = id;
    if (options_.links->Resolve(*f.value, f.scope, accepts, wantsComponent, resolved, error)) {
      id = resolved;
      return true;
    }
    error = "broken link " + f.value->dump() + ": " + error;
    return false;
  });
}

void JsonFieldReader::FieldAsset(const char* name, std::string& path, const char* kind) {
  std::shared_ptr<void> unused;
  FieldAssetHandle(name, path, kind, unused);
}

// Stores the path without loading the asset. Null or empty text clears both path and handle; a
// refused path falls back to the value underneath or the default.
void JsonFieldReader::FieldAssetHandle(const char* name, std::string& path, const char* kind,
                                       std::shared_ptr<void>& asset) {
  ReadField(name, [&](const Found& f, std::string& error) {
    if (f.value->is_null() ||
        (f.value->is_string() && f.value->get_ref<const std::string&>().empty())) {
      path.clear();
      asset.reset();
      return true;
    }
    if (!f.value->is_string()) {
      error = "expected a resource path, " + Describe(*f.value);
      return false;
    }
    const std::string& text = f.value->get_ref<const std::string&>();
    std::string why;
    if (!Resources::IsValidPath(text, &why)) {
      error = "bad path '" + text + "': " + why;
      return false;
    }
    // These problems are reported directly and the converter still succeeds; returning false would
    // discard the path and add "kept the default". The search for the file is skipped when its
    // error would be dropped anyway.
    if (options_.checkAssetsExist && options_.reportErrors && f.report) {
      // A missing file is reported but the path is kept: the asset reads as null until it exists.
      std::string missing;
      if (!kind || !*kind)
        Error(name, "asset '" + text + "' has a type no loader is registered for", f.report);
      else if (!Resources::Exists(kind, text, &missing))
        Error(name, std::string(kind) + " '" + text + "' not found: " + missing, f.report);
    }
    path = text;
    // The old handle belongs to the previous path and must not stay beside the new one.
    asset.reset();
    return true;
  });
}

// The container counterpart of ReadField: picks the topmost value of the right kind and reports
// the unfit ones above it. Containers are not merged across layers, so a record {"a": 1} on top
// hides a "b" in the record underneath.
bool JsonFieldReader::FirstOfKind(const char* name, Found& found, bool (*fits)(const json&),
                                  const char* expected) {
  Candidates candidates;
  if (!Lookup(name, candidates)) return false;
  for (int i = 0; i < candidates.count; ++i) {
    const Found& f = candidates.items[i];
    if (fits(*f.value)) {
      found = f;
      return true;
    }
    Error(name,
          std::string(expected) + ", " + Describe(*f.value) +
              (i + 1 < candidates.count ? "; the value underneath is used" : "; kept the default"),
          f.report);
  }
  return false;
}

// On false nothing was pushed and `count` is untouched; calling EndList then would close the
// enclosing frame. An empty list returns true with count 0, which sets it apart from an absent
// one.
bool JsonFieldReader::BeginList(const char* name, size_t& count) {
  Found f;
  if (!FirstOfKind(
          name, f, [](const json& v) { return v.is_array(); }, "expected a list [...]"))
    return false;
  // Worked out before the push, while the enclosing list is still on top. For a list inside a
  // list, Lookup has just advanced `next`, so next - 1 is this element.
  std::string label =
      name ? std::string(name) : "[" + std::to_string(frames_.back().next - 1) + "]";
  Frame frame;
  frame.kind = Frame::Kind::Array;
  frame.value = f.value;
  frame.scope = f.scope;
  frame.report = f.report;
  frame.label = std::move(label);
  count = f.value->size();
  frames_.push_back(std::move(frame));
  return true;
}

// Elements left unread are not reported. The bottom frame is kept, because Finish still needs it.
void JsonFieldReader::EndList() {
  if (frames_.size() > 1) frames_.pop_back();
}

// Opens an object or, with a null name inside a dictionary, its next entry. For {"1": {"hp": 5}}
// the entry offers "key" as the text "1", which an int field reads as 1, and "value" as the
// object, opened by another BeginRecord.
bool JsonFieldReader::BeginRecord(const char* name) {
  if (!name && !frames_.empty() && frames_.back().kind == Frame::Kind::Dictionary) {
    Frame& dictionary = frames_.back();
    if (dictionary.next >= dictionary.entries.size()) return false;
    Frame entry;
    entry.kind = Frame::Kind::Entry;
    entry.scope = dictionary.scope;
    entry.report = dictionary.report;
    entry.entry = dictionary.entries[dictionary.next];
    entry.label = "[" + entry.entry.key.dump() + "]";
    // Must come before the push: push_back may move the frames and leave `dictionary` dangling.
    ++dictionary.next;
    frames_.push_back(std::move(entry));
    return true;
  }
  Found f;
  if (!FirstOfKind(
          name, f, [](const json& v) { return v.is_object(); }, "expected an object {...}"))
    return false;
  Frame frame;
  frame.kind = Frame::Kind::Object;
  frame.value = f.value;
  frame.scope = f.scope;
  frame.report = f.report;
  frame.label = name ? std::string(name) : "[" + std::to_string(frames_.back().next - 1) + "]";
  frames_.push_back(std::move(frame));
  return true;
}

void JsonFieldReader::EndRecord() {
  if (frames_.size() <= 1) return;
  // Runs before the pop, since the error path needs this frame's label. Entry frames have no
  // unknown-key check.
  if (frames_.back().kind == Frame::Kind::Object) CheckUnknown(frames_.back());
  frames_.pop_back();
}

// Turns both spellings into one list of entries, which BeginRecord(nullptr) then opens in order.
// Repeated keys in the list form stay separate entries.
bool JsonFieldReader::BeginDictionary(const char* name, size_t& count) {
  Found f;
  if (!FirstOfKind(
          name, f, [](const json& v) { return v.is_object() || v.is_array(); },
          "expected a dictionary {\"key\": value} or [[key, value], ...]"))
    return false;
  Frame frame;
  frame.kind = Frame::Kind::Dictionary;
  frame.scope = f.scope;
  frame.report = f.report;
  frame.label = name ? std::string(name) : "[" + std::to_string(frames_.back().next - 1) + "]";
  if (f.value->is_object()) {
    for (auto it = f.value->begin(); it != f.value->end(); ++it) {
      // A real key that starts with "//" therefore has to be written in the list form.
      if (IsComment(it.key())) continue;
      frame.entries.push_back({json(it.key()), &it.value(), true});
    }
  } else if (f.value->is_array()) {
    size_t index = 0;
    for (const auto& element : *f.value) {
      if (element.is_object() && element.contains("key") && element.contains("value") &&
          element.size() == 2) {
        frame.entries.push_back({element["key"], &element["value"], false});
      } else if (element.is_array() && element.size() == 2) {
        frame.entries.push_back({element[0], &element[1], false});
      } else {
        Error(name,
              "entry " + std::to_string(index) + " is not {\"key\": k, \"value\": v} or [k, v], " +
                  Describe(element) + "; skipped",
              f.report);
      }
      // Counts skipped elements too, so messages give the position in the data: in [[1, "a"], 5,
      // [2, "b"]] the 5 is reported as entry 1.
      ++index;
    }
  }
  // Comments and skipped elements are left out, so the count equals the number of entries
  // BeginRecord can open; the list above gives 2.
  count = frame.entries.size();
  frames_.push_back(std::move(frame));
  return true;
}

void JsonFieldReader::EndDictionary() {
  if (frames_.size() > 1) frames_.pop_back();
}

}  // namespace rs
