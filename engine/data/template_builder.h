#pragma once
// Internal: turns a template or scene document into a Template's flat object list. Nested
// instances are copied in (their own links keep their own scopes), overrides are added as
// field layers, and a checking pass runs every component's fields through the JSON reader on a
// detached component so that problems are found once, at load, not at every instantiate.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/template.h"

namespace rs {

class TemplateBuilder {
 public:
  explicit TemplateBuilder(Template& tree) : t_(tree) {}
  void Build();

 private:
  int NewObject(int parent);
  int CompileNode(const nlohmann::json& node, int parent, int scope);
  int CompilePlain(const nlohmann::json& node, int parent, int scope);
  int CompileInstance(const nlohmann::json& node, int parent, int scope);
  void CompileComponents(const nlohmann::json& list, int object, int scope);
  void AddLayers(TemplateComponent& component, const nlohmann::json& entry, int scope);
  void ApplyObjectKeys(const nlohmann::json& node, int object);
  void ApplyOverride(const nlohmann::json& values, int object, int nestedScope, int outerScope,
                     const std::string& key);
  int FindComponent(int object, const std::string& key, int nestedScope, std::string& error) const;
  void RegisterId(int scope, const nlohmann::json& id, TemplateLinkTarget target, int object);
  void CheckKeys(const nlohmann::json& node, int object, std::initializer_list<const char*> allowed,
                 const char* what);
  void Check();
  void BuildTree();
  void Error(int object, std::string field, std::string message);
  std::string PathOf(int object) const;

  Template& t_;
  bool tooManyReported_ = false;
};

}  // namespace rs
