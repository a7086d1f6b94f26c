#pragma once
// FieldEditor: the inspector's live edits of a component's fields, read and written through the
// one field visitor. A field is shown as the JSON a template would hold for it, and an edit is
// that JSON read back by the template loader's own reader, so it passes exactly the checks
// loading does: a value of the wrong kind, a number out of the field's range, an unknown field
// or text that is not JSON is refused with the loader's message and the field keeps its value.
// Links are shown but not edited here (they need a template to resolve in).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"

namespace rs {

struct FieldView {
  std::string name;
  std::string value;  // compact JSON, as in a template
};

class FieldEditor {
 public:
  // Every designer-set field of the component, by name.
  static std::vector<FieldView> Fields(Component& component);
  // Reads `jsonText` into the field as loading would; true when it was taken, else false with
  // `error` saying why (in the loader's words).
  static bool Edit(Component& component, const std::string& field, const std::string& jsonText,
                   std::string* error);
};

}  // namespace rs
