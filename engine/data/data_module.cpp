/*
 * Connects the scene manager and the data assets to JSON files in the content folder.
 * RegisterDataModule hands over three functions: one builds a scene from its file, one tells
 * whether that file can be located, and one fills a data asset's fields. Content errors go to the
 * log and don't by themselves fail a load; false means that nothing was built or read.
 */
#include "engine/data/data_module.h"

#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/singleton.h"
#include "engine/data/component_registry.h"
#include "engine/data/content_file.h"
#include "engine/data/instantiate.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/json_text.h"
#include "engine/data/resources.h"
#include "engine/data/template.h"

namespace rs {
namespace {

// content/scenes/<name>.json; scene names are checked like resource paths.
bool LoadSceneFile(const std::string& name, Scene& scene) {
  std::string error;
  std::optional<std::filesystem::path> file =
      Resources::LocateIn(Resources::scenesFolder(), name, {".json"}, &error);
  if (!file) {
    Log::Error("scene '", name, "': ", error);
    return false;
  }
  std::optional<std::string> text = ContentFile::Read(*file, &error);
  if (!text) {
    Log::Error("scene '", name, "': ", error);
    return false;
  }
  std::shared_ptr<Template> tree =
      Template::FromJson(*text, "scenes/" + name + ".json", Template::Shape::Scene, name);
  // Logged before the validity test, so a scene that loads with some bad parts reports them too.
  LogContentErrors(tree->errors());
  if (!tree->valid()) {
    Log::Error("scene '", name, "': no objects could be made");
    return false;
  }
  InstantiateInScene(*tree, scene);
  return true;
}

// content/resources/<TypeName>.json holds the asset's field values.
bool LoadDataAsset(DataAsset& asset, const std::string& typeName) {
  std::optional<LoadedFile> file = Resources::Read(typeName, {".json"});
  if (!file) return false;
  std::string error;
  std::optional<nlohmann::json> parsed = JsonText::Parse(file->contents, &error);
  if (!parsed) {
    Log::Error(file->displayName, ": not valid JSON: ", error);
    return false;
  }
  nlohmann::json fields = std::move(*parsed);
  if (!fields.is_object()) {
    Log::Error(file->displayName, ": expected an object of field values");
    return false;
  }
  JsonFieldReader::Options options;
  options.file = file->displayName;
  options.owner = typeName;
  JsonFieldReader reader(fields, options);
  // "kind" tells the validator which loader to use; it is no field of the asset, so it must not be
  // reported as an unknown one.
  reader.IgnoreKeys({"kind"});
  try {
    reader.Read(asset);
  } catch (const std::exception& e) {
    // The exception stops here: the errors gathered so far are still logged and the load counts as
    // done.
    Log::Error(file->displayName, ": reading the fields failed: ", e.what());
  }
  LogContentErrors(reader.errors());
  return true;
}

}  // namespace

void RegisterDataModule() {
  ComponentRegistry::Find(Transform::kTypeName);  // the registry adds the core's types on first use
  SceneManager::SetFileLoader(LoadSceneFile);
  // Uses the same folder, name check and extension as LoadSceneFile; change them together, or the
  // two disagree on which scenes exist.
  SceneManager::SetFileFinder([](const std::string& name) {
    return Resources::LocateIn(Resources::scenesFolder(), name, {".json"}).has_value();
  });
  DataAssets::SetLoader(LoadDataAsset);
}

}  // namespace rs
