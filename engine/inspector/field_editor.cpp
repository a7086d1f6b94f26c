#include "engine/inspector/field_editor.h"

#include "engine/data/field_dump.h"
#include "engine/data/json_field_reader.h"

namespace rs {

std::vector<FieldView> FieldEditor::Fields(Component& component) {
  std::vector<FieldView> out;
  const nlohmann::json fields = DumpFields(component);
  if (!fields.is_object()) return out;
  for (const auto& [name, value] : fields.items()) {
    if (name == "type" || name == "enabled") continue;  // the entry's own keys, not fields
    out.push_back({name, value.dump()});
  }
  return out;
}

bool FieldEditor::Edit(Component& component, const std::string& field, const std::string& jsonText,
                       std::string* error) {
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(jsonText);
  } catch (const nlohmann::json::exception&) {
    if (error) *error = "not a value a template could hold: " + jsonText;
    return false;
  }
  const nlohmann::json fields = {{field, value}};
  JsonFieldReader::Options options;
  options.file = "inspector";
  options.objectPath = HierarchyPath(*component.gameObject());
  options.owner = component.GetTypeName();
  const nlohmann::json before = DumpFields(component);
  JsonFieldReader reader(fields, options);
  reader.Read(component);
  if (reader.errors().empty()) return true;
  if (error) *error = reader.errors().front().ToString();
  // The reader keeps a wrong value out of its field, but a list or record may have taken its
  // first elements before a later one was refused: the whole field goes back as it was.
  if (before.contains(field)) {
    const nlohmann::json original = {{field, before[field]}};
    JsonFieldReader::Options quiet = options;
    quiet.reportErrors = false;
    JsonFieldReader restore(original, quiet);
    restore.Read(component);
  }
  return false;
}

}  // namespace rs
