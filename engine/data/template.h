#pragma once
// Template: an object tree read from a template file (content/resources/**.json) or a scene
// file (content/scenes/<Name>.json), ready to be instantiated any number of times. Nested
// instances of other templates are expanded and their overrides applied when the template is
// loaded, links between objects of the tree are checked then, and every problem is kept in
// errors() (and logged once). The file format is described in content/README.md.
//
//   std::shared_ptr<rs::Template> soldier = rs::Resources::Load<rs::Template>("Units/Soldier");
//   rs::GameObject* copy = rs::Instantiate(*soldier, position, rotation);
//
// A Template never changes after loading; instantiating it does not touch it.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/content_error.h"

namespace rs {

struct ComponentType;
struct LoadedFile;

// Where a link in the tree points: an object (component -1) or one of its components.
struct TemplateLinkTarget {
  int object = -1;
  int component = -1;
};

// One layer of field values of a component: the component's own entry, then each override.
// Links inside a layer are read in the layer's scope (the file that wrote it).
struct TemplateFieldLayer {
  const nlohmann::json* fields = nullptr;  // a JSON object of field values
  int scope = 0;
  bool ownFile = false;  // written by this template's file (not by a nested one)
  bool entry =
      false;  // a component entry or override: "type", "id", "enabled", "fields" are not fields
};

struct TemplateComponent {
  const ComponentType* type = nullptr;  // never null; the object's Transform is entry 0
  bool enabled = true;
  std::vector<TemplateFieldLayer> layers;  // later layers win, field by field
};

struct TemplateObject {
  std::string name;
  bool active = true;
  int layer = 0;
  std::string tag = "Untagged";
  int parent = -1;  // index in objects(); -1 for a root
  std::vector<int> children;
  std::vector<TemplateComponent> components;  // [0] is the transform
  std::string path;                           // "Soldier/Body/Gun", for messages
};

// The names links and overrides use: paths from `root` and local ids of one file.
struct TemplateScope {
  int root = -1;           // the object paths start from; -1: the scene's roots
  std::vector<int> roots;  // for scene scopes
  std::map<std::string, TemplateLinkTarget, std::less<>> ids;
  std::string file;
};

class Template {
 public:
  enum class Shape { Template, Scene };

  // The most objects a template (with everything it nests) may have. The largest level has a
  // few thousand; nesting that multiplies past this is refused where it happens.
  static constexpr size_t MAX_OBJECTS = 20000;

  // Parses a template ({"root": {...}}) or scene ({"objects": [...]}) from text. `file` names
  // it in messages. Always returns a template; problems are in errors(), and a template with
  // no objects is not valid().
  static std::shared_ptr<Template> FromJson(std::string_view text, std::string file,
                                            Shape shape = Shape::Template,
                                            std::string resourcePath = {});
  // The Resources loader for templates: null (and log lines) when the file is not a template.
  static std::shared_ptr<Template> Load(const LoadedFile& file);

  ~Template();
  Template(const Template&) = delete;
  Template& operator=(const Template&) = delete;

  const std::string& resourcePath() const { return resourcePath_; }
  const std::string& file() const { return file_; }
  Shape shape() const { return shape_; }
  // The root's name (a template) or the file's name (a scene).
  const std::string& name() const { return name_; }
  bool valid() const { return !objects_.empty(); }
  // Problems found in this file (a nested template's own problems stay with it).
  const std::vector<ContentError>& errors() const { return errors_; }

  // The expanded tree in creation order: a parent always comes before its children.
  const std::vector<TemplateObject>& objects() const { return objects_; }
  const std::vector<int>& roots() const { return roots_; }
  const std::vector<TemplateScope>& scopes() const { return scopes_; }

  // The target of a link value (a path, "#id" or {"path"/"id", "component"}) read in
  // `scope`; false with a reason when it names nothing. Looks through links checked at load.
  bool FindLink(const nlohmann::json& link, int scope, TemplateLinkTarget& target,
                std::string& error) const;
  // The target a link value read in `scope` was checked to at load time, when it was. (One
  // value is read in several scopes when a template is nested twice.)
  const TemplateLinkTarget* CheckedLink(const nlohmann::json* link, int scope) const;
  using CheckedLinks = std::map<std::pair<const nlohmann::json*, int>, TemplateLinkTarget>;

 private:
  friend class TemplateBuilder;
  Template();

  std::string resourcePath_;
  std::string file_;
  std::string name_;
  Shape shape_ = Shape::Template;
  std::unique_ptr<nlohmann::json> document_;
  std::vector<std::shared_ptr<const Template>> nested_;  // keeps nested documents alive
  std::vector<TemplateObject> objects_;
  std::vector<int> roots_;
  std::vector<TemplateScope> scopes_;
  std::vector<ContentError> errors_;
  CheckedLinks checkedLinks_;
  bool nestsItself_ = false;  // this template, or one it nests, closes a nesting loop
};

}  // namespace rs
