/*
 * Decides from template data alone, without instantiating anything, whether a template can be
 * played as a level, and reports content that fails. One rule, a root Level with checkpoints or a
 * chunk generator beside it, serves both the direct questions and the content checks. Path lists
 * are tested by loading their entries in order up to the first that fails, and the reason found
 * there becomes part of the error text. The registered checks take such lists from two sources, a
 * LevelManager's fields inside a template and a string in remote_config.json, and pass both
 * through the same helper.
 */
#include "game/flow/level_template_check.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/data/component_registry.h"
#include "engine/data/content_file.h"
#include "engine/data/content_validator.h"
#include "engine/data/json_text.h"
#include "game/common/template_loader.h"
#include "game/flow/chunks/level_by_chunk_generator.h"
#include "game/flow/level.h"
#include "game/flow/level_manager.h"
#include "game/persistence/json_helper.h"

namespace roadsquad {
namespace {

// The Level on the template's root, if any.
const rs::TemplateComponent* RootLevel(const rs::Template& levelTemplate) {
  if (!levelTemplate.valid() || levelTemplate.roots().empty()) return nullptr;
  // Only the first root is looked at; a Level on a child object or on a later root does not count.
  const rs::TemplateObject& root = levelTemplate.objects()[levelTemplate.roots().front()];
  for (const rs::TemplateComponent& component : root.components)
    if (component.type && rs::ComponentRegistry::IsA(component.type->name, Level::kTypeName))
      return &component;
  return nullptr;
}

// A field's value as the component's layers set it (the last layer that sets it wins).
const nlohmann::json* FieldValue(const rs::TemplateComponent& component, const char* name) {
  // Layers are walked from last to first, so the first hit is the winning value. If layer 0 lists
  // three checkpoints and layer 1 sets an empty list, the empty list is returned and the count is
  // 0.
  for (auto layer = component.layers.rbegin(); layer != component.layers.rend(); ++layer) {
    if (!layer->fields) continue;
    auto found = layer->fields->find(name);
    // The pointer refers into the layer's own JSON, so it must not outlive the template.
    if (found != layer->fields->end()) return &*found;
  }
  return nullptr;
}

// A level laid from chunks at run time (its root carries a LevelByChunkGenerator) gets its
// checkpoints from the chunks; its template rightly lists none.
bool IsLaidFromChunks(const rs::Template& levelTemplate) {
  // Reads the first root unchecked: call this only after RootLevel has returned a component, which
  // proves that a root exists.
  const rs::TemplateObject& root = levelTemplate.objects()[levelTemplate.roots().front()];
  return std::any_of(root.components.begin(), root.components.end(), [](const auto& component) {
    return component.type &&
           rs::ComponentRegistry::IsA(component.type->name, LevelByChunkGenerator::kTypeName);
  });
}

size_t CheckPointCount(const rs::TemplateComponent& level) {
  const nlohmann::json* list = FieldValue(level, "checkPoints");
  // A field that is unset or not an array counts as zero checkpoints.
  return list && list->is_array() ? list->size() : 0;
}

// A level list that names something that is not a playable level, as an error for `field`.
void CheckLevelList(const LevelPathList& list, const std::string& file, const std::string& object,
                    const std::string& field, const std::string& fallback,
                    std::vector<rs::ContentError>& errors) {
  std::string why;
  // One error at most is added per list. With entries 1 and 3 unplayable the message names entry
  // 1, counted from 0, and entry 3 shows up only once entry 1 is corrected.
  if (const int bad = LevelTemplateCheck::FirstUnplayable(list, &why); bad >= 0)
    errors.push_back({file, object, field,
                      "entry " + std::to_string(bad) + " (\"" + list.levels[bad].path +
                          "\") is not a level: " + why + "; " + fallback});
}

}  // namespace

std::string LevelTemplateCheck::WhyNotALevel(const rs::Template& levelTemplate) {
  const rs::TemplateComponent* level = RootLevel(levelTemplate);
  if (!level) return "its root has no Level";
  if (CheckPointCount(*level) == 0 && !IsLaidFromChunks(levelTemplate))
    return "its Level lists no checkpoints (the start is one)";
  return {};
}

// An empty list gives -1, and whyNot is written only when an entry fails.
int LevelTemplateCheck::FirstUnplayable(const LevelPathList& list, std::string* whyNot) {
  for (size_t i = 0; i < list.levels.size(); ++i) {
    std::shared_ptr<rs::Template> level =
        TemplateLoader::LoadObject<rs::Template>(list.levels[i].path);
    std::string why = level ? WhyNotALevel(*level) : "no template can be loaded from it";
    if (!why.empty()) {
      if (whyNot) *whyNot = std::move(why);
      return static_cast<int>(i);
    }
  }
  return -1;
}

void LevelTemplateCheck::RegisterContentChecks() {
  static bool registered = false;  // the module registers once per test, the checks once
  if (registered) return;
  registered = true;
  rs::ContentChecks::AddTemplateCheck(
      [](const rs::Template& tree, std::vector<rs::ContentError>& errors) {
        // A template without a Level on its root is passed over here, whereas WhyNotALevel rejects
        // it: this check sees templates of other kinds too.
        const rs::TemplateComponent* level = RootLevel(tree);
        if (level && CheckPointCount(*level) == 0 && !IsLaidFromChunks(tree))
          errors.push_back({tree.file(), tree.name(), "Level.checkPoints",
                            "a level needs at least one checkpoint (its start); the game "
                            "refuses this level"});
        // The built-in level order: each entry must be a level the game can create.
        for (const rs::TemplateObject& object : tree.objects())
          for (const rs::TemplateComponent& component : object.components) {
            if (!component.type ||
                !rs::ComponentRegistry::IsA(component.type->name, LevelManager::kTypeName))
              continue;
            const nlohmann::json* paths = FieldValue(component, "levelTemplatePaths");
            if (!paths) continue;
            const LevelPathList list = JsonHelper::GetFromJson(paths->dump(), LevelPathList());
            CheckLevelList(list, tree.file(), object.path, "LevelManager.levelTemplatePaths",
                           "the game plays the first level that can be created instead", errors);
          }
      });
  rs::ContentChecks::AddFolderCheck(
      [](const std::filesystem::path& contentDir, std::vector<rs::ContentError>& errors) {
        const std::optional<std::string> text =
            rs::ContentFile::Read(contentDir / "remote_config.json");
        if (!text) return;
        std::optional<nlohmann::json> config = rs::JsonText::Parse(*text);
        if (!config || !config->is_object()) return;  // reported by the engine's own check
        auto levels = config->find("pregenerated_levels");
        if (levels == config->end() || !levels->is_string() || levels->get<std::string>().empty())
          return;
        const LevelPathList none;
        // The config value is a string that itself holds JSON, so it is parsed a second time here.
        const LevelPathList list = JsonHelper::GetFromJson(levels->get<std::string>(), none);
        // An empty list needs its own test, because FirstUnplayable finds nothing wrong with one.
        if (list.levels.empty()) {
          errors.push_back({"remote_config.json", "", "pregenerated_levels",
                            "not a level list ({\"levels\":[{\"path\":...}]}); the game keeps "
                            "its built-in list"});
          return;
        }
        CheckLevelList(list, "remote_config.json", "", "pregenerated_levels",
                       "the game keeps its built-in list", errors);
      });
}

}  // namespace roadsquad
