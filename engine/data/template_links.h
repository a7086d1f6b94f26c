#pragma once
// Internal: the link resolver templates use, in two modes. Checking (at load) finds each link's
// target in the template tree, tests it against the field's type and remembers it; applying
// (at instantiate) maps the remembered target to the new copy's object or component.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/template.h"

namespace rs {

class TemplateLinks : public LinkResolver {
 public:
  // Checking mode: results are stored in `checked` (the template's link table).
  TemplateLinks(const Template& tree, Template::CheckedLinks* checked)
      : tree_(tree), checked_(checked) {}
  // Applying mode: targets are the copies.
  TemplateLinks(const Template& tree, const std::vector<GameObject*>* objects,
                const std::vector<std::vector<Component*>>* components)
      : tree_(tree), objects_(objects), components_(components) {}

  bool Resolve(const nlohmann::json& link, int scope, FieldVisitor::RefTypeCheck accepts,
               bool wantsComponent, ObjectId& result, std::string& error) override;

 private:
  bool Check(const nlohmann::json& link, int scope, FieldVisitor::RefTypeCheck accepts,
             bool wantsComponent, std::string& error);
  bool Apply(const nlohmann::json& link, int scope, FieldVisitor::RefTypeCheck accepts,
             ObjectId& result, std::string& error);

  const Template& tree_;
  Template::CheckedLinks* checked_ = nullptr;
  const std::vector<GameObject*>* objects_ = nullptr;
  const std::vector<std::vector<Component*>>* components_ = nullptr;
};

// Whether a component of `type` fits a link field (answers are remembered per type).
bool ComponentTypeFits(const ComponentType& type, FieldVisitor::RefTypeCheck accepts);

}  // namespace rs
