/*
 * Expands a parsed document into the flat object list of a Template. Build puts the template's
 * path on the nesting chain and runs BuildTree, which compiles nodes recursively: plain nodes
 * become new objects, while template instances copy in the objects, scopes and checked links of
 * another loaded template and then apply overrides. Objects refer to each other by index, and
 * field values stay in the JSON documents, reached through layers that remember the scope their
 * links are read in. Once all names are final, BuildTree fills in the object paths and Check reads
 * every layered component once to find bad values. Problems become errors on the template, and the
 * build goes on with what is usable.
 */
#include "engine/data/template_builder.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/project_settings.h"
#include "engine/data/resources.h"
#include "engine/data/template_links.h"

namespace rs {
using nlohmann::json;

namespace {
// Searching backwards from position 0 can match only at the start, so this is a prefix test that
// doesn't scan the whole key.
bool IsComment(const std::string& key) {
  return key.rfind("//", 0) == 0;
}

// The templates being built, outermost first: a nested path already on it closes a loop.
std::vector<std::string>& NestingChain() {
  // One chain serves all builders, because a nested template is built by its own TemplateBuilder
  // while the outer ones are still at work.
  static std::vector<std::string> chain;
  return chain;
}

// The Transform type must be registered before the first call: it is looked up once and the
// pointer is kept for the rest of the run.
const ComponentType& TransformType() {
  static const ComponentType* type = ComponentRegistry::Find(Transform::kTypeName);
  return *type;
}
}  // namespace

// Walks the parent indices instead of using TemplateObject::path, which is not filled in until the
// whole tree is compiled. Messages therefore show the name an object has at that moment.
std::string TemplateBuilder::PathOf(int object) const {
  std::string path;
  for (int i = object; i >= 0; i = t_.objects_[static_cast<size_t>(i)].parent)
    path = t_.objects_[static_cast<size_t>(i)].name + (path.empty() ? "" : "/" + path);
  return path;
}

// Pass -1 for problems that belong to the file and not to an object; the object path is then
// empty.
void TemplateBuilder::Error(int object, std::string field, std::string message) {
  t_.errors_.push_back({t_.file_, object >= 0 ? PathOf(object) : std::string(), std::move(field),
                        std::move(message)});
}

// Only reports. An unknown key has no effect simply because nothing reads it, so a key added to
// the format must be added to the matching list as well.
void TemplateBuilder::CheckKeys(const json& node, int object,
                                std::initializer_list<const char*> allowed, const char* what) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (IsComment(it.key())) continue;
    if (std::none_of(allowed.begin(), allowed.end(),
                     [&](const char* a) { return it.key() == a; })) {
      std::string known;
      for (const char* a : allowed) known += (known.empty() ? "" : ", ") + std::string(a);
      Error(object, it.key(),
            std::string("unknown key in ") + what + " (known: " + known + "); ignored");
    }
  }
}

void TemplateBuilder::Build() {
  // Must be on the chain before any node is compiled, so that CompileInstance can recognise this
  // template's own path further down.
  NestingChain().push_back(t_.resourcePath_);
  BuildTree();
  NestingChain().pop_back();
}

void TemplateBuilder::BuildTree() {
  const json& doc = *t_.document_;
  TemplateScope own;
  own.file = t_.file_;
  if (!doc.is_object()) {
    Error(-1, "", "expected a JSON object at the top of the file");
    return;
  }
  if (t_.shape_ == Template::Shape::Template) {
    // The root is the first object compiled, so its index is known to be 0 before it exists. The
    // scope is pushed now because RegisterId writes into it while nodes are compiled.
    own.root = 0;
    t_.scopes_.push_back(own);
    auto root = doc.find("root");
    if (root == doc.end()) {
      Error(-1, "",
            doc.contains("objects")
                ? "this is a scene file (\"objects\"); a template has one \"root\" object"
                : "no \"root\" object");
      return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (!IsComment(it.key()) && it.key() != "root")
        Error(-1, it.key(), "unknown key at the top of a template (only \"root\"); ignored");
    // Gives 0 for a plain root and for a root that is itself an instance, since that copies its
    // objects in at offset 0. A refused root gives -1, which leaves the template without roots.
    if (CompileNode(*root, -1, 0) == 0) t_.roots_.push_back(0);
    if (!t_.objects_.empty()) t_.name_ = t_.objects_[0].name;
  } else {
    own.root = -1;
    t_.scopes_.push_back(own);
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
      Error(-1, "objects",
            doc.contains("root") ? "this is a template file (\"root\"); a scene lists \"objects\""
                                 : "a scene needs an \"objects\" list");
      return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
      if (!IsComment(it.key()) && it.key() != "objects")
        Error(-1, it.key(), "unknown key at the top of a scene (only \"objects\"); ignored");
    for (const auto& node : *objects) {
      int index = CompileNode(node, -1, 0);
      // A refused node is left out and the rest of the scene still loads.
      if (index < 0) continue;
      t_.roots_.push_back(index);
      // The scope needs its own list: paths in a scene start from scope.roots, while roots_
      // describes the tree to users of the Template.
      t_.scopes_[0].roots.push_back(index);
    }
  }
  // One forward pass is enough because a parent comes before its children, so its path is ready.
  // It runs after compiling since overrides may rename objects, and it replaces the paths copied
  // from nested templates. Check needs the result for its messages.
  for (size_t i = 0; i < t_.objects_.size(); ++i) {
    TemplateObject& o = t_.objects_[i];
    o.path = o.parent < 0 ? o.name : t_.objects_[static_cast<size_t>(o.parent)].path + "/" + o.name;
  }
  Check();
}

// A component's values: the entry itself, then its "fields" object, which holds values whose
// names are taken by the entry ("type", "id", "enabled").
void TemplateBuilder::AddLayers(TemplateComponent& component, const json& entry, int scope) {
  // Layers point into the JSON instead of copying it, so the document must outlive them. The
  // "fields" object is added second, and later layers win: a value given both directly and in
  // "fields" is taken from "fields".
  component.layers.push_back({&entry, scope, true, true});
  if (auto fields = entry.find("fields"); fields != entry.end()) {
    if (fields->is_object())
      component.layers.push_back({&*fields, scope, true, false});
    else
      Error(-1, "fields",
            "expected an object of field values, got " + fields->dump() + "; ignored");
  }
}

// Appends an object and returns its index. The push may move the whole vector, so callers keep
// indices, not references, across this call.
int TemplateBuilder::NewObject(int parent) {
  int index = static_cast<int>(t_.objects_.size());

  TemplateObject object;
  object.name = "GameObject";
  object.parent = parent;
  // Component 0 is the transform even when the file lists none. Without layers it keeps its
  // defaults, and Check skips it.
  TemplateComponent transform;
  transform.type = &TransformType();
  object.components.push_back(std::move(transform));
  t_.objects_.push_back(std::move(object));
  if (parent >= 0) t_.objects_[static_cast<size_t>(parent)].children.push_back(index);
  return index;
}

// Compiles one node with everything below it and returns its index, or -1 when the node is
// skipped. Both limits are tested before anything is added, so a refusal here leaves the tree as
// it was.
int TemplateBuilder::CompileNode(const json& node, int parent, int scope) {
  // Trees this deep are a mistake in the data; stop before the stack does.
  constexpr int MAX_DEPTH = 256;
  int depth = 0;
  // Counts the ancestors: a root has 0, and a node with 256 objects above it is refused.
  for (int i = parent; i >= 0; i = t_.objects_[static_cast<size_t>(i)].parent) ++depth;
  if (depth >= MAX_DEPTH) {
    Error(parent, "children",
          "objects are nested more than " + std::to_string(MAX_DEPTH) + " deep; skipped");
    return -1;
  }
  if (t_.objects_.size() >= Template::MAX_OBJECTS) {
    // Reported once per build; CompileInstance shares the flag, so a huge file doesn't produce an
    // error for every further node.
    if (!tooManyReported_) {
      Error(parent, "children",
            "the template has more than " + std::to_string(Template::MAX_OBJECTS) +
                " objects; the rest are skipped");
      tooManyReported_ = true;
    }
    return -1;
  }
  if (!node.is_object()) {
    Error(parent, "", "expected an object {...} for a child, got " + node.dump() + "; skipped");
    return -1;
  }
  if (node.contains("template")) return CompileInstance(node, parent, scope);
  return CompilePlain(node, parent, scope);
}

// Used for plain objects, instances and overrides alike. A missing or bad value keeps what the
// object has, which is the default for a new object and the nested template's value for a copied
// one.
void TemplateBuilder::ApplyObjectKeys(const json& node, int object) {
  TemplateObject& o = t_.objects_[static_cast<size_t>(object)];
  if (auto it = node.find("name"); it != node.end()) {
    if (it->is_string())
      o.name = it->get<std::string>();
    else
      Error(object, "name", "expected text, got " + it->dump() + "; kept '" + o.name + "'");
  }
  if (auto it = node.find("active"); it != node.end()) {
    if (it->is_boolean())
      o.active = it->get<bool>();
    else
      Error(
          object, "active",
          "expected true or false, got " + it->dump() + "; kept " + (o.active ? "true" : "false"));
  }
  // A layer is given by name or by number. The range is tested as 64-bit before narrowing to int:
  // 4294967296 is refused here, whereas converting it first could turn it into layer 0.
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_string()) {
      int layer = ProjectSettings::LayerFromName(it->get<std::string>());
      if (layer >= 0)
        t_.objects_[static_cast<size_t>(object)].layer = layer;
      else
        Error(object, "layer",
              "unknown layer '" + it->get<std::string>() +
                  "' (layers are named in project_settings.json); kept " + std::to_string(o.layer));
    } else if (it->is_number_integer() && it->get<int64_t>() >= 0 &&
               it->get<int64_t>() < ProjectSettings::LAYER_COUNT) {
      o.layer = it->get<int>();
    } else {
      Error(object, "layer",
            "expected a layer name or a number 0..31, got " + it->dump() + "; kept " +
                std::to_string(o.layer));
    }
  }
  if (auto it = node.find("tag"); it != node.end()) {
    TemplateObject& same = t_.objects_[static_cast<size_t>(object)];
    if (!it->is_string())
      Error(object, "tag", "expected text, got " + it->dump() + "; kept '" + same.tag + "'");
    else if (!ProjectSettings::HasTag(it->get<std::string>()))
      Error(object, "tag",
            "unknown tag '" + it->get<std::string>() +
                "' (tags are listed in project_settings.json); kept '" + same.tag + "'");
    else
      same.tag = it->get<std::string>();
  }
}

// Adds an id to the names of one file, given by scope, so the same id in a nested template doesn't
// clash. A leading '#' is dropped, which makes "#gun" and "gun" the same id, as links look it up
// without the '#'.
void TemplateBuilder::RegisterId(int scope, const json& id, TemplateLinkTarget target, int object) {
  if (!id.is_string() || id.get_ref<const std::string&>().empty()) {
    Error(object, "id", "expected a non-empty text id, got " + id.dump() + "; ignored");
    return;
  }
  std::string name = id.get<std::string>();
  if (name.front() == '#') name.erase(0, 1);
  auto& ids = t_.scopes_[static_cast<size_t>(scope)].ids;
  if (ids.count(name)) {
    Error(object, "id", "the id '" + name + "' is used twice in this file; the first one counts");
    return;
  }
  ids.emplace(std::move(name), target);
}

// The object is appended before its children, which keeps parents ahead of children in the list.
// Its own id is registered before those of its components and children, so it wins if one of them
// repeats it.
int TemplateBuilder::CompilePlain(const json& node, int parent, int scope) {
  int index = NewObject(parent);
  ApplyObjectKeys(node, index);
  CheckKeys(node, index, {"name", "id", "active", "layer", "tag", "components", "children"},
            "an object");
  if (auto it = node.find("id"); it != node.end()) RegisterId(scope, *it, {index, -1}, index);
  if (auto it = node.find("components"); it != node.end()) CompileComponents(*it, index, scope);
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      Error(index, "children", "expected a list of objects, got " + it->dump() + "; ignored");
    } else {
      // The result is not needed: NewObject and CompileInstance enter the child in its parent's
      // list, and a skipped child leaves its siblings in place.
      for (const auto& child : *it) CompileNode(child, index, scope);
    }
  }
  return index;
}

// Handles an object's own list as well as the "addComponents" of an override; scope is that of the
// file that wrote the list, both for the links in it and for the ids it registers. A bad entry is
// skipped and the following ones are still read.
void TemplateBuilder::CompileComponents(const json& list, int object, int scope) {
  if (!list.is_array()) {
    Error(object, "components", "expected a list of components, got " + list.dump() + "; ignored");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& entry = list[i];
    std::string where = "components[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      Error(object, where,
            "expected a component {\"type\": ...}, got " + entry.dump() + "; skipped");
      continue;
    }
    auto typeIt = entry.find("type");
    if (typeIt == entry.end() || !typeIt->is_string()) {
      Error(object, where, "a component needs a \"type\" name; skipped");
      continue;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
      Error(object, where, "unknown component type '" + typeName + "'; component skipped");
      continue;
    }
    if (!type->create) {
      Error(object, where,
            "'" + typeName + "' is an abstract type and cannot be created; component skipped");
      continue;
    }
    auto& components = t_.objects_[static_cast<size_t>(object)].components;
    // A transform entry never adds a component; it adds layers to component 0.
    if (type->isTransform) {
      TemplateComponent& transform = components[0];
      // Refused only when both types differ from the plain Transform and from each other. A
      // special transform replaces the plain one, and a later plain Transform entry adds its
      // values without changing the special type back.
      if (type != transform.type && transform.type != &TransformType() &&
          type != &TransformType()) {
        Error(object, where, "the object already has a " + transform.type->name + "; skipped");
        continue;
      }
      if (type != &TransformType()) transform.type = type;
      if (entry.contains("enabled"))
        Error(object, where + ".enabled", "a transform cannot be disabled; ignored");
      AddLayers(transform, entry, scope);
      if (auto id = entry.find("id"); id != entry.end())
        RegisterId(scope, *id, {object, 0}, object);
      continue;
    }
    TemplateComponent component;
    component.type = type;
    // Kept on the component, since the layers don't treat "enabled" as a field value.
    if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
      if (enabled->is_boolean())
        component.enabled = enabled->get<bool>();
      else
        Error(object, where + ".enabled",
              "expected true or false, got " + enabled->dump() + "; kept true");
    }
    AddLayers(component, entry, scope);
    components.push_back(std::move(component));
    if (auto id = entry.find("id"); id != entry.end())
      RegisterId(scope, *id, {object, static_cast<int>(components.size()) - 1}, object);
  }
}

// Copies a loaded template into this tree and customises the copy. The order matters: copy, apply
// the instance's own keys, find the override targets, apply the overrides, then add extra
// children. Returns the index of the copied root, or -1 with nothing copied.
int TemplateBuilder::CompileInstance(const json& node, int parent, int scope) {
  const json& pathValue = node["template"];
  // Used in messages only. No object exists yet, so errors are placed on the parent and the label
  // tells which instance is meant.
  std::string label =
      node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : "";
  auto fail = [&](const std::string& message) {
    std::string where =
        label.empty() ? std::string("template") : "template (instance '" + label + "')";
    Error(parent, where, message + "; object skipped");
    return -1;
  };
  if (!pathValue.is_string()) return fail("expected a resource path, got " + pathValue.dump());
  std::string path = pathValue.get<std::string>();
  std::string why;
  if (!Resources::IsValidPath(path, &why)) return fail("bad path '" + path + "': " + why);
  // A template that nests itself, directly or through others, would be infinitely deep.
  const auto& chain = NestingChain();
  // If A nests B and B nests A, the chain is A, B when B asks for A, and the message reads 'A' >
  // 'B' > 'A'. The test must come before Load, which would otherwise start building A again.
  if (std::find(chain.begin(), chain.end(), path) != chain.end()) {
    t_.nestsItself_ = true;
    std::string loop;
    for (auto it = std::find(chain.begin(), chain.end(), path); it != chain.end(); ++it)
      loop += "'" + *it + "' > ";
    return fail("the template nests itself: " + loop + "'" + path + "'");
  }
  std::shared_ptr<Template> nested = Resources::Load<Template>(path);
  // Passes the mark outwards, so a template that nests one from a loop is marked as well and its
  // instance is skipped.
  if (nested && nested->nestsItself_) {
    t_.nestsItself_ = true;
    return fail("nested template '" + path + "' is part of a nesting loop that leads back here");
  }
  if (!nested)
    return fail("missing nested template '" + path + "' (not found, broken, or nesting itself)");
  if (!nested->valid()) return fail("nested template '" + path + "' has no objects");

  // Nesting multiplies: ten instances of a template of ten instances of ... A tree past the
  // limit is a mistake in the data that would stall loading and every copy made of it.
  if (t_.objects_.size() + nested->objects().size() > Template::MAX_OBJECTS) {
    // The limit was already reported, so this instance is dropped without another message.
    if (tooManyReported_) return -1;
    tooManyReported_ = true;
    return fail("nesting '" + path + "' here would make the template more than " +
                std::to_string(Template::MAX_OBJECTS) + " objects (this and any later ones)");
  }

  // Everything copied is shifted by these two numbers. With 5 objects and 2 scopes already here,
  // the nested object 3 becomes 8, its parent 0 becomes 5, and the nested scope 0 becomes 2.
  const int offset = static_cast<int>(t_.objects_.size());
  const int scopeOffset = static_cast<int>(t_.scopes_.size());
  // The copied layers and checked links point into the nested document, so this reference must
  // last as long as the tree.
  t_.nested_.push_back(nested);
  for (const TemplateObject& source : nested->objects()) {
    TemplateObject copy = source;
    // The nested root has no parent of its own and is hung under the instance's parent; other
    // objects keep their place relative to it.
    copy.parent = source.parent < 0 ? parent : source.parent + offset;
    for (int& child : copy.children) child += offset;
    for (auto& component : copy.components)
      for (auto& layer : component.layers) {
        // The layer's links must still be read by the names of the file that wrote them, so the
        // scope follows its shifted copy.
        layer.scope += scopeOffset;
        layer.ownFile = false;
      }
    t_.objects_.push_back(std::move(copy));
  }
  for (const TemplateScope& source : nested->scopes()) {
    TemplateScope copy = source;
    if (copy.root >= 0) copy.root += offset;
    for (int& root : copy.roots) root += offset;
    // Ids move with their objects. Component indices are counted within an object and need no
    // shift.
    for (auto& [id, target] : copy.ids) target.object += offset;
    t_.scopes_.push_back(std::move(copy));
  }
  // The nested file's links were found by its own names; keep those answers, so renaming an
  // object through an override doesn't break the links inside the nested template.
  for (const auto& [key, target] : nested->checkedLinks_)
    t_.checkedLinks_[{key.first, key.second + scopeOffset}] = {target.object + offset,
                                                               target.component};
  // The nested template's root is its object 0, and its own file's scope is scope 0.
  const int root = offset;
  const int nestedScope = scopeOffset;
  // Only the root has to be added by hand; the children lists inside the copy were shifted above.
  if (parent >= 0) t_.objects_[static_cast<size_t>(parent)].children.push_back(root);

  ApplyObjectKeys(node, root);
  CheckKeys(node, root,
            {"template", "id", "name", "active", "layer", "tag", "overrides", "children"},
            "a template instance");
  // This id belongs to the outer file. An id the nested file gave its root stays in the nested
  // scope, so both can exist.
  if (auto it = node.find("id"); it != node.end()) RegisterId(scope, *it, {root, -1}, root);
  if (auto it = node.find("overrides"); it != node.end()) {
    if (!it->is_object()) {
      Error(root, "overrides", "expected {\"path\": {...}, ...}, got " + it->dump() + "; ignored");
    } else {
      // Targets are found by the nested template's own names, before any override renames them.
      std::vector<std::pair<int, json::const_iterator>> targets;
      for (auto ov = it->begin(); ov != it->end(); ++ov) {
        if (IsComment(ov.key())) continue;
        TemplateLinkTarget target;
        std::string error;
        if (!t_.FindLink(json(ov.key()), nestedScope, target, error)) {
          Error(root, "overrides." + ov.key(),
                "override target not found in '" + path + "': " + error + "; ignored");
          continue;
        }
        // Only the object is kept: an override acts on a whole object, so the id of a component
        // selects the object that owns it.
        targets.emplace_back(target.object, ov);
      }
      // Runs after all targets are known. If one override renames "Body" to "Torso", another
      // written for "Body/Gun" still reaches the gun.
      for (const auto& [object, ov] : targets)
        ApplyOverride(ov.value(), object, nestedScope, scope, ov.key());
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      Error(root, "children", "expected a list of objects, got " + it->dump() + "; ignored");
    } else {
      // Extra children are written in the outer file, so they use its scope although they hang
      // under the nested root.
      for (const auto& child : *it) CompileNode(child, root, scope);
    }
  }
  return root;
}

// Finds the component that a key under an override's "fields" names: "#id", "Type", or "Type[n]"
// with n counted from 0. Returns its index on the object, or -1 with a reason.
int TemplateBuilder::FindComponent(int object, const std::string& key, int nestedScope,
                                   std::string& error) const {
  const auto& components = t_.objects_[static_cast<size_t>(object)].components;
  if (!key.empty() && key.front() == '#') {
    const auto& ids = t_.scopes_[static_cast<size_t>(nestedScope)].ids;
    auto it = ids.find(std::string_view(key).substr(1));
    // The id must name a component, and one on this very object; an id from elsewhere in the
    // nested template is refused.
    if (it == ids.end() || it->second.object != object || it->second.component < 0) {
      error = "no component with the id '" + key.substr(1) + "' on this object";
      return -1;
    }
    return it->second.component;
  }
  std::string typeName = key;
  int wanted = 0;
  if (size_t open = key.find('['); open != std::string::npos && key.back() == ']') {
    typeName = key.substr(0, open);
    try {
      wanted = std::stoi(key.substr(open + 1, key.size() - open - 2));
    } catch (const std::exception&) {
      // stoi throws on empty, non-numeric or too large text; -1 leads all of these to the same
      // message as a negative index.
      wanted = -1;
    }
    if (wanted < 0) {
      error = "bad component index in '" + key + "'";
      return -1;
    }
  }
  // The counter moves only when the type matches. For components Transform, A, B, A and the key
  // "A[1]", seen is 0 at index 1 and 1 at index 3, so 3 is returned. Whatever IsA accepts as an A
  // is counted too.
  int seen = 0;
  for (size_t k = 0; k < components.size(); ++k)
    if (ComponentRegistry::IsA(components[k].type->name, typeName) && seen++ == wanted)
      return static_cast<int>(k);
  error = "no component '" + key + "' on this object";
  return -1;
}

// Two scopes are at work: component ids in the keys are those of the nested file, while links in
// the values are read by the names of the outer file that wrote the override.
void TemplateBuilder::ApplyOverride(const json& values, int object, int nestedScope, int outerScope,
                                    const std::string& key) {
  if (!values.is_object()) {
    Error(object, "overrides." + key,
          "expected {\"fields\": ..., \"addComponents\": ...}, got " + values.dump() + "; ignored");
    return;
  }
  ApplyObjectKeys(values, object);
  CheckKeys(values, object, {"name", "active", "layer", "tag", "fields", "addComponents"},
            "an override");
  if (auto fields = values.find("fields"); fields != values.end()) {
    if (!fields->is_object()) {
      Error(object, "overrides." + key + ".fields",
            "expected {\"ComponentType\": {field values}}; ignored");
    } else {
      for (auto it = fields->begin(); it != fields->end(); ++it) {
        if (IsComment(it.key())) continue;
        std::string error;
        int k = FindComponent(object, it.key(), nestedScope, error);
        if (k < 0) {
          Error(object, "overrides." + key + ".fields." + it.key(), error + "; ignored");
          continue;
        }
        if (!it->is_object()) {
          Error(object, "overrides." + key + ".fields." + it.key(),
                "expected an object of field values; ignored");
          continue;
        }
        TemplateComponent& component =
            t_.objects_[static_cast<size_t>(object)].components[static_cast<size_t>(k)];
        if (auto enabled = it->find("enabled"); enabled != it->end()) {
          // Component 0 is the transform, which can't be disabled, so even a proper boolean is
          // refused for it.
          if (enabled->is_boolean() && k > 0)
            component.enabled = enabled->get<bool>();
          else
            Error(object, "overrides." + key + ".fields." + it.key() + ".enabled",
                  k == 0 ? "a transform cannot be disabled; ignored"
                         : "expected true or false; ignored");
        }
        // Appended after the layers copied from the nested template, so these values win; fields
        // not mentioned here keep their nested values.
        AddLayers(component, it.value(), outerScope);
      }
    }
  }
  // Comes after "fields", so the type names and indices there count the components as they were
  // before this override added any.
  if (auto added = values.find("addComponents"); added != values.end())
    CompileComponents(*added, object, outerScope);
}

// Reads every component that has layers into a throwaway instance, so bad values and links show up
// at load and not at the first copy. The links helper is given checkedLinks_, the map that
// CheckedLink answers from. Nested layers are read again here, now together with the overrides on
// top of them.
void TemplateBuilder::Check() {
  TemplateLinks links(t_, &t_.checkedLinks_);
  for (size_t i = 0; i < t_.objects_.size(); ++i) {
    const TemplateObject& object = t_.objects_[i];
    for (const TemplateComponent& component : object.components) {
      if (component.layers.empty()) continue;
      std::unique_ptr<Component> probe =
          component.type->create ? component.type->create() : nullptr;
      if (!probe) continue;
      std::vector<JsonFieldReader::Layer> layers;
      for (const auto& layer : component.layers)
        layers.push_back({layer.fields, layer.scope, layer.ownFile, layer.entry});
      JsonFieldReader::Options options;
      options.file = t_.file_;
      options.objectPath = object.path;
      options.owner = component.type->name;
      options.checkAssetsExist = true;
      options.links = &links;
      JsonFieldReader reader(std::move(layers), options);
      // These keys describe the component entry itself and were handled while compiling, so the
      // reader must not take them for unknown fields.
      reader.IgnoreKeys({"type", "id", "enabled", "fields"});
      try {
        reader.Read(*probe);
      } catch (const std::exception& e) {
        // An exception costs only this component the rest of its check; the errors its reader had
        // gathered are still added below, and the loop goes on.
        Error(static_cast<int>(i), component.type->name,
              std::string("reading the fields failed: ") + e.what());
      }
      t_.errors_.insert(t_.errors_.end(), reader.errors().begin(), reader.errors().end());
    }
  }
}

}  // namespace rs
