/*
 * Turns JSON text into a Template and answers link lookups on the finished tree. FromJson parses
 * the text, hands the tree to TemplateBuilder, and leaves any problem in errors() instead of
 * throwing it away; Load wraps that for Resources and turns a tree without objects into null.
 * FindLink resolves a link by walking names or looking up ids in one scope, and the builder
 * already calls it during the build to find override targets. CheckedLink instead returns an
 * answer stored earlier, keyed by the address of the JSON value and the scope it is read in.
 */
#include "engine/data/template.h"

#include <nlohmann/json.hpp>

#include "engine/data/component_registry.h"
#include "engine/data/json_text.h"
#include "engine/data/resources.h"
#include "engine/data/template_builder.h"

namespace rs {
using nlohmann::json;

// Both are defined here because the header only forward-declares json, and the unique_ptr to the
// document needs the complete type wherever it may be destroyed.
Template::Template() = default;
Template::~Template() = default;

std::shared_ptr<Template> Template::FromJson(std::string_view text, std::string file, Shape shape,
                                             std::string resourcePath) {
  // The constructor is private, so make_shared could not reach it.
  std::shared_ptr<Template> tree(new Template());
  tree->file_ = std::move(file);
  tree->shape_ = shape;
  tree->resourcePath_ = std::move(resourcePath);
  tree->document_ = std::make_unique<json>();
  std::string error;
  std::optional<json> document = JsonText::Parse(text, &error);
  if (!document) {
    // The tree goes back without objects, so valid() is false while errors() still tells the
    // reason.
    tree->errors_.push_back({tree->file_, "", "", "not valid JSON: " + error});
    return tree;
  }
  *tree->document_ = std::move(*document);
  // The document has to be in its final place first: the builder's field layers keep raw pointers
  // into it, so it must not be replaced or edited afterwards.
  TemplateBuilder(*tree).Build();
  // The builder takes a name from the root object for templates only; a scene has no single root
  // to take it from.
  if (shape == Shape::Scene) tree->name_ = tree->resourcePath_;
  return tree;
}

std::shared_ptr<Template> Template::Load(const LoadedFile& file) {
  std::shared_ptr<Template> tree =
      FromJson(file.contents, file.displayName, Shape::Template, file.resourcePath);
  // Logged before the validity test, so a file that gives no objects still explains itself. A tree
  // with errors but at least one object is returned and used.
  LogContentErrors(tree->errors());
  if (!tree->valid()) return nullptr;
  return tree;
}

// The key is the address of the value inside a loaded document, so an equal copy of the link is
// not found. Null means that no answer was stored, not that the link is broken.
const TemplateLinkTarget* Template::CheckedLink(const json* link, int scope) const {
  auto it = checkedLinks_.find({link, scope});
  return it == checkedLinks_.end() ? nullptr : &it->second;
}

namespace {

// Built from the object upwards, putting each parent's name in front: "Gun", then "Body/Gun", then
// "Soldier/Body/Gun". A negative index gives an empty path.
std::string ObjectPath(const std::vector<TemplateObject>& objects, int index) {
  std::string path;
  for (int i = index; i >= 0; i = objects[static_cast<size_t>(i)].parent)
    path = objects[static_cast<size_t>(i)].name + (path.empty() ? "" : "/" + path);
  return path;
}

// Resolves the text forms of a link: "#id", "." and a path of names. Paths start below the scope's
// root, so in a template whose root is Soldier the gun is "Body/Gun", not "Soldier/Body/Gun"; in a
// scene the first segment names a root object. Names are compared as they stand now, so a rename
// changes what a path finds.
bool FindByText(const Template& tree, const TemplateScope& scope, const std::string& text,
                TemplateLinkTarget& target, std::string& error) {
  if (text.empty()) {
    error = "the link is empty";
    return false;
  }
  if (text.front() == '#') {
    auto it = scope.ids.find(std::string_view(text).substr(1));
    if (it == scope.ids.end()) {
      error = "no object or component has the id '" + text.substr(1) + "' in " + scope.file;
      return false;
    }
    // An id can belong to a component, so target.component may be set here, unlike with a path or
    // ".".
    target = it->second;
    return true;
  }
  if (text == ".") {
    if (scope.root < 0) {
      error = "'.' (the template's root) has no meaning in a scene; name a root object";
      return false;
    }
    target = {scope.root, -1};
    return true;
  }
  const auto& objects = tree.objects();
  const std::vector<int>* candidates =
      scope.root >= 0 ? &objects[scope.root].children : &scope.roots;
  std::string walked = scope.root >= 0 ? objects[scope.root].name : std::string();
  int current = -1;
  size_t start = 0;
  // The test is <= so that a trailing slash is caught: for "Body/" the second round starts at 5,
  // the text's length, and finds an empty segment. For "Body" start becomes 5 after the first
  // round, past the length of 4, and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) end = text.size();
    std::string segment = text.substr(start, end - start);
    if (segment.empty()) {
      error = "the path '" + text + "' has an empty segment";
      return false;
    }
    int found = -1, count = 0;
    for (int child : *candidates)
      if (objects[child].name == segment) {
        if (found < 0) found = child;
        ++count;
      }
    if (count == 0) {
      error = "no object '" + segment + "' " +
              (walked.empty() ? std::string("among the roots") : "under '" + walked + "'");
      return false;
    }
    // Siblings may share a name, but then a path through them is refused instead of silently
    // taking the first.
    if (count > 1) {
      error = std::to_string(count) + " objects are named '" + segment + "' " +
              (walked.empty() ? std::string("among the roots") : "under '" + walked + "'") +
              "; give the target an \"id\" and link to \"#id\"";
      return false;
    }
    current = found;
    candidates = &objects[current].children;
    walked += (walked.empty() ? "" : "/") + segment;
    start = end + 1;
  }
  target = {current, -1};
  return true;
}

}  // namespace

// Accepts text or an object with "path" or "id" and an optional "component". The target is
// meaningful only when this returns true: a failed component lookup has already filled in
// target.object.
bool Template::FindLink(const json& link, int scope, TemplateLinkTarget& target,
                        std::string& error) const {
  if (scope < 0 || scope >= static_cast<int>(scopes_.size())) {
    error = "internal: no such scope";
    return false;
  }
  const TemplateScope& s = scopes_[static_cast<size_t>(scope)];
  if (link.is_string())
    return FindByText(*this, s, link.get_ref<const std::string&>(), target, error);
  if (link.is_object()) {
    for (auto it = link.begin(); it != link.end(); ++it)
      if (it.key() != "path" && it.key() != "id" && it.key() != "component") {
        error =
            "unknown key '" + it.key() + "' in a link (use \"path\" or \"id\", and \"component\")";
        return false;
      }
    auto path = link.find("path");
    auto id = link.find("id");
    // Equal tests mean both keys are present or both are missing; either way there is not exactly
    // one.
    if ((path == link.end()) == (id == link.end())) {
      error = "a link object needs exactly one of \"path\" and \"id\"";
      return false;
    }
    const json& where = path != link.end() ? *path : *id;
    if (!where.is_string()) {
      error = "the link's \"path\" or \"id\" must be text";
      return false;
    }
    // Adding '#' sends an id through the same lookup as the text form: {"id": "gun"} is read as
    // "#gun".
    std::string text =
        path != link.end() ? where.get<std::string>() : "#" + where.get<std::string>();
    if (!FindByText(*this, s, text, target, error)) return false;
    auto component = link.find("component");
    if (component == link.end()) return true;
    if (!component->is_string()) {
      error = "the link's \"component\" must be a type name";
      return false;
    }
    const std::string& typeName = component->get_ref<const std::string&>();
    const TemplateObject& object = objects_[static_cast<size_t>(target.object)];
    // The id already picked one component, so the type name only confirms it; another component of
    // the object that would fit is not considered.
    if (target.component >= 0) {
      if (!ComponentRegistry::IsA(
              object.components[static_cast<size_t>(target.component)].type->name, typeName)) {
        error = "the component with that id is not a " + typeName;
        return false;
      }
      return true;
    }
    // The first match in component order wins. Entry 0 is the transform, so it is tried before the
    // others.
    for (size_t k = 0; k < object.components.size(); ++k)
      if (ComponentRegistry::IsA(object.components[k].type->name, typeName)) {
        target.component = static_cast<int>(k);
        return true;
      }
    error = "object '" + ObjectPath(objects_, target.object) + "' has no " + typeName;
    return false;
  }
  error =
      "a link is a path \"Body/Gun\", an id \"#gun\" or {\"path\": ..., \"component\": ...}, got " +
      link.dump();
  return false;
}

}  // namespace rs
