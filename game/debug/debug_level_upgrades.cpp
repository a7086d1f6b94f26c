/*
 * Works out a crowd's upgrades from the data of the levels before a given one. For each such level
 * the template is loaded, ReadController extracts the upgrade order and the maximums, and the
 * result list grows by the order and then by what is lacking to each maximum. The list carries
 * over from level to level, so the order of the levels matters.
 */
#include "game/debug/debug_level_upgrades.h"

#include <algorithm>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/data/component_registry.h"
#include "engine/data/resources.h"
#include "engine/data/template.h"
#include "game/flow/level_manager.h"

namespace roadsquad {
namespace {

// Accepts a kind as a number, a name or a number in quotes: 2, "2" and the name at index 2 all
// give the same kind. The quoted form is needed because the keys of a JSON object are always
// strings. Index 0 is refused in each form, and on failure *out is left alone.
bool ReadKind(const nlohmann::json& value, CharacterType* out) {
  const int count = static_cast<int>(rs::EnumNames<CharacterType>::count);
  if (value.is_number_integer()) {
    const int raw = value.get<int>();
    if (raw <= 0 || raw >= count) return false;
    *out = static_cast<CharacterType>(raw);
    return true;
  }
  if (!value.is_string()) return false;
  const std::string name = value.get<std::string>();
  for (int i = 1; i < count; ++i)
    if (name == rs::EnumNames<CharacterType>::names[i] || name == std::to_string(i)) {
      *out = static_cast<CharacterType>(i);
      return true;
    }
  return false;
}

// The controller's two fields as the level's data sets them (later layers win).
void ReadController(const rs::Template& level, std::vector<CharacterType>& sequence,
                    std::vector<std::pair<CharacterType, int>>& maximums) {
  for (const rs::TemplateObject& object : level.objects())
    for (const rs::TemplateComponent& component : object.components) {
      if (component.type->name != "LevelUpgradesController") continue;
      for (const rs::TemplateFieldLayer& layer : component.layers) {
        if (!layer.fields || !layer.fields->is_object()) continue;
        // A layer may hold its values directly or one level down under "fields".
        const nlohmann::json& fields =
            layer.fields->contains("fields") ? (*layer.fields)["fields"] : *layer.fields;
        if (auto list = fields.find("upgradesSequence"); list != fields.end() && list->is_array()) {
          // A later layer's list replaces the earlier one whole, even when it is empty; a layer
          // without the key leaves it as it was. Entries that name no kind are dropped.
          sequence.clear();
          for (const auto& entry : *list)
            if (CharacterType kind; ReadKind(entry, &kind)) sequence.push_back(kind);
        }
        if (auto caps = fields.find("maxUpgradeLevelByCharacter"); caps != fields.end()) {
          maximums.clear();
          auto add = [&](const nlohmann::json& key, const nlohmann::json& value) {
            CharacterType kind;
            // The clamp bounds the topping-up loop below: 5000 becomes 1000, and -3 becomes 0,
            // which adds nothing.
            if (ReadKind(key, &kind) && value.is_number_integer())
              maximums.emplace_back(kind, std::clamp(value.get<int>(), 0, 1000));
          };
          // Both spellings are read: {"2": 3} and [[2, 3]] each set a maximum of 3 for kind 2.
          if (caps->is_object())
            for (const auto& [key, value] : caps->items()) add(nlohmann::json(key), value);
          else if (caps->is_array())
            for (const auto& pair : *caps)
              if (pair.is_array() && pair.size() == 2) add(pair[0], pair[1]);
        }
      }
      return;  // one controller per level
    }
}

}  // namespace

std::vector<CharacterType> GetAllUpgradesByPreviousLevelsDebug(const LevelManager& levels,
                                                               int levelIndex) {
  std::vector<CharacterType> upgrades;
  // The level at levelIndex itself is left out, so index 0 gives an empty list; an index past the
  // end stops at the last level.
  for (int i = 0; i < std::min(levelIndex, levels.LevelsCount()); ++i) {
    auto level = rs::Resources::Load<rs::Template>(
        rs::Resources::CleanEditorPath(levels.GetLevelPathByIndex(i)));
    if (!level) continue;
    std::vector<CharacterType> sequence;
    std::vector<std::pair<CharacterType, int>> maximums;
    ReadController(*level, sequence, maximums);
    upgrades.insert(upgrades.end(), sequence.begin(), sequence.end());
    for (const auto& [kind, maximum] : maximums) {
      // Counts over all levels so far, as a maximum is a total: with 3 of a kind already listed
      // and a maximum of 5, two are added. A kind above its maximum keeps what it has.
      const int have = static_cast<int>(std::count(upgrades.begin(), upgrades.end(), kind));
      for (int n = have; n < maximum; ++n) upgrades.push_back(kind);
    }
  }
  return upgrades;
}

}  // namespace roadsquad
