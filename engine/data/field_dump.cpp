/*
 * Writes components and object trees as JSON by running a read-only visitor over their fields.
 * DumpObject gathers an object's own settings, calls DumpFields for its components and calls
 * itself for its children. The Dumper keeps a stack of the JSON containers being filled: opening a
 * list, record or dictionary pushes one, closing it pops, and values go into the top. Settings at
 * their usual value, such as being active or enabled, are left out to keep dumps short.
 */
#include "engine/data/field_dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/field_visitor.h"
#include "engine/data/project_settings.h"

namespace rs {
using nlohmann::json;

namespace {

// The shortest text that reads back as the same float, so dumps show 0.1 rather than
// 0.10000000149011612.
json Number(float value) {
  // JSON has no form for NaN or infinity, so these become null.
  if (!std::isfinite(value)) return nullptr;
  char buffer[32];
  // to_chars writes no terminating zero; result.ptr marks the end of the text.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::strtod(std::string(buffer, result.ptr).c_str(), nullptr);
}

// Channels are clamped before scaling so that each fits two hex digits: (2, 0.5, 0, 1) gives FF,
// then 127.5 rounded to 128 or 80, then 00 and FF, so "#FF8000FF".
std::string Hex(Color c) {
  auto byte = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

// An object becomes its bare path. A component also needs its type name, since the path alone
// names just the object that holds it; one not attached to an object has no path and gives null.
// Other kinds of target fall back to their name.
json LinkText(Object* target) {
  if (!target) return nullptr;
  if (auto* object = dynamic_cast<GameObject*>(target)) return HierarchyPath(*object);
  if (auto* component = dynamic_cast<Component*>(target)) {
    if (!component->gameObject()) return nullptr;
    return json{{"path", HierarchyPath(*component->gameObject())},
                {"component", component->GetTypeName()}};
  }
  return target->GetName();
}

class Dumper : public FieldVisitor {
 public:
  explicit Dumper(json& out) { stack_.push_back(&out); }

  bool Assigns() const override { return false; }
  void Field(const char* n, bool& v) override { Put(n, v); }
  void Field(const char* n, int& v) override { Put(n, v); }
  void Field(const char* n, float& v) override { Put(n, Number(v)); }
  void Field(const char* n, std::string& v) override { Put(n, v); }
  void Field(const char* n, Vector2& v) override {
    Put(n, json::array({Number(v.x), Number(v.y)}));
  }
  void Field(const char* n, Vector3& v) override {
    Put(n, json::array({Number(v.x), Number(v.y), Number(v.z)}));
  }
  void Field(const char* n, Vector4& v) override {
    Put(n, json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)}));
  }
  void Field(const char* n, Quaternion& v) override {
    Put(n, json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)}));
  }
  void Field(const char* n, Color& v) override { Put(n, Hex(v)); }
  void Field(const char* n, AnimationCurve& v) override {
    json keys = json::array();
    for (const Keyframe& k : v.keys())
      keys.push_back(json::array(
          {Number(k.time), Number(k.value), Number(k.inTangent), Number(k.outTangent)}));
    Put(n, std::move(keys));
  }
  // Falls back to the number when there is no usable name, so the value isn't lost: with names
  // {"Idle", "Run"}, 1 gives "Run" and 5 gives 5.
  void FieldEnum(const char* n, int& v, const char* const* names, int count) override {
    if (names && v >= 0 && v < count && names[v] && *names[v])
      Put(n, names[v]);
    else
      Put(n, v);
  }
  void FieldRef(const char* n, ObjectId& id, RefTypeCheck) override {
    Put(n, LinkText(ObjectRegistry::Find(id)));
  }
  void FieldAsset(const char* n, std::string& path, const char*) override {
    Put(n, path.empty() ? json(nullptr) : json(path));
  }
  bool BeginList(const char* n, size_t&) override { return Open(n, json::array()); }
  void EndList() override { stack_.pop_back(); }
  bool BeginRecord(const char* n) override { return Open(n, json::object()); }
  void EndRecord() override { stack_.pop_back(); }
  // Dictionaries are written as arrays too, with their contents in visit order. The count isn't
  // stored, as the array's length shows it.
  bool BeginDictionary(const char* n, size_t&) override { return Open(n, json::array()); }
  void EndDictionary() override { stack_.pop_back(); }
  using FieldVisitor::Field;

 private:
  // Array elements go by position, so a name given inside an array is dropped; in an object the
  // name is the key.
  void Put(const char* name, json value) {
    json& top = *stack_.back();
    if (top.is_array() || !name)
      top.push_back(std::move(value));
    else
      top[name] = std::move(value);
  }
  // The pointer is taken after the insert, from the value's place inside its parent, because the
  // local value has been moved from. It stays valid while the child is open: writes go to the top
  // of the stack, so the parent can't grow and move its elements until the child is popped.
  bool Open(const char* name, json value) {
    json& top = *stack_.back();
    if (top.is_array() || !name) {
      top.push_back(std::move(value));
      stack_.push_back(&top.back());
    } else {
      top[name] = std::move(value);
      stack_.push_back(&top[name]);
    }
    return true;
  }
  // Borrowed pointers into the tree owned by the caller of the constructor; the first is the root
  // and is never popped by balanced begin and end calls.
  std::vector<json*> stack_;
};

}  // namespace

json DumpFields(Component& component) {
  json out = json::object();
  out["type"] = component.GetTypeName();
  // A missing "enabled" therefore means enabled.
  if (!component.enabled()) out["enabled"] = false;
  Dumper dumper(out);
  component.VisitFields(dumper);
  return out;
}

std::string DumpFieldsText(Component& component, int indent) {
  return DumpFields(component).dump(indent);
}

json DumpObject(GameObject& object, bool recursive) {
  json out = json::object();
  out["name"] = object.name();
  if (!object.activeSelf()) out["active"] = false;
  // A layer without a name is written as its number, so the object's layer is still known.
  std::string layer = ProjectSettings::LayerToName(object.layer());
  out["layer"] = layer.empty() ? json(object.layer()) : json(layer);
  if (object.tag() != "Untagged") out["tag"] = object.tag();
  json components = json::array();
  // Components already destroyed but still in the list are left out.
  for (const auto& component : object.components())
    if (!component->IsDestroyed()) components.push_back(DumpFields(*component));
  out["components"] = std::move(components);
  if (recursive && object.transform()->childCount() > 0) {
    json children = json::array();
    for (Transform* child : object.transform()->children())
      children.push_back(DumpObject(*child->gameObject(), true));
    out["children"] = std::move(children);
  }
  return out;
}

// Walks up from the object and puts each parent's name in front: "Gate", then "Gates/Gate", then
// "Level/Gates/Gate". An object without a parent gives just its own name.
std::string HierarchyPath(const GameObject& object) {
  std::string path = object.name();
  for (Transform* t = object.transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

}  // namespace rs
