/*
 * Answers questions about layer names, tags and free settings sections from one JSON file under
 * the content root. Every query goes through Loaded(), which on the first call fills the shared
 * Settings with built-in values, lets Parse overlay what the file supplies, and keeps the document
 * for Section. Later calls reuse that state until Reload clears the flag, so the content root
 * should be set before the first query or be followed by a Reload.
 */
#include "engine/data/project_settings.h"

#include <algorithm>
#include <fstream>

#include "engine/core/log.h"
#include "engine/data/content_file.h"
#include "engine/data/json_text.h"
#include "engine/data/resources.h"

namespace rs {
using nlohmann::json;

namespace {

struct Settings {
  bool loaded = false;
  std::vector<std::string> layers;
  std::vector<std::string> tags;
  json document = json::object();
  std::vector<std::string> problems;
};

Settings& TheSettings() {
  static Settings settings;
  return settings;
}

// The layers and tags the game uses when the file says nothing; the shipped file repeats them.
void Defaults(Settings& s) {
  // All 32 slots exist from the start, so an index below LAYER_COUNT is valid even where no name
  // is given. The table below fills 0 to 16, with 3 left blank, and 17 to 31 stay unnamed.
  s.layers.assign(ProjectSettings::LAYER_COUNT, "");
  const char* names[] = {
      "Default",  "TransparentFX", "IgnoreRaycast", "",         "Water",  "UI",
      "Player",   "Friendly",      "Enemy",         "Bullet",   "Ground", "Trigger",
      "Obstacle", "CameraBounds",  "Ragdoll",       "Resource", "Planet"};
  for (size_t i = 0; i < std::size(names); ++i) s.layers[i] = names[i];
  s.tags = {"Untagged", "MainCamera", "Player",        "Finish",
            "Respawn",  "EditorOnly", "GameController"};
}

void Parse(Settings& s, const json& doc) {
  if (auto layers = doc.find("layers"); layers != doc.end()) {
    if (!layers->is_array() || layers->size() > ProjectSettings::LAYER_COUNT) {
      s.problems.push_back(
          "\"layers\" must be a list of at most 32 names; using the built-in layers");
    } else {
      // The file's list replaces the built-in one as a whole: slots it doesn't mention end up
      // unnamed rather than keeping their default name.
      std::vector<std::string> named(ProjectSettings::LAYER_COUNT, "");
      bool ok = true;
      for (size_t i = 0; i < layers->size(); ++i) {
        if (!(*layers)[i].is_string()) {
          s.problems.push_back("layer " + std::to_string(i) + " is not text; left unnamed");
          continue;
        }
        std::string name = (*layers)[i].get<std::string>();
        // Blank names may repeat, since they mark unnamed slots. For ["Default", "A", "A"] slot 1
        // becomes "A" and slot 2 stays blank.
        if (!name.empty() && std::find(named.begin(), named.end(), name) != named.end()) {
          s.problems.push_back("layer name '" + name + "' is used twice; the first one counts");
          continue;
        }
        named[i] = name;
      }
      if (named[0] != "Default") {
        s.problems.push_back("layer 0 must be \"Default\"; renamed");
        named[0] = "Default";
      }
      if (ok) s.layers = std::move(named);
    }
  }
  if (auto tags = doc.find("tags"); tags != doc.end()) {
    if (!tags->is_array()) {
      s.problems.push_back("\"tags\" must be a list of names; using the built-in tags");
    } else {
      // Seeding the list keeps "Untagged" first whatever the file holds; the duplicate check below
      // then drops a second "Untagged", or any other repeated tag, without a report.
      std::vector<std::string> list = {"Untagged"};
      for (const auto& tag : *tags) {
        if (!tag.is_string() || tag.get_ref<const std::string&>().empty()) {
          s.problems.push_back("tag " + tag.dump() + " is not a name; ignored");
          continue;
        }
        if (std::find(list.begin(), list.end(), tag.get<std::string>()) == list.end())
          list.push_back(tag.get<std::string>());
      }
      s.tags = std::move(list);
    }
  }
}

Settings& Loaded() {
  Settings& s = TheSettings();
  if (s.loaded) return s;
  // Set before reading, so a missing or broken file is tried and logged once, not on every query.
  s.loaded = true;
  s.problems.clear();
  s.document = json::object();
  Defaults(s);
  std::filesystem::path file = Resources::root() / "project_settings.json";
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) {
    Log::Warning("project settings: ", file.string(),
                 " not found; using the built-in layers and tags");
    return s;
  }
  try {
    std::string error;
    std::optional<std::string> text = ContentFile::Read(file, &error);
    if (!text) throw std::runtime_error(error);
    std::optional<json> parsed = JsonText::Parse(*text, &error);
    if (!parsed) throw std::runtime_error(error);
    json doc = std::move(*parsed);
    if (!doc.is_object()) throw std::runtime_error("the file is not a JSON object");
    Parse(s, doc);
    // Stored only after Parse succeeds; when anything above throws, the document stays an empty
    // object and Section finds nothing.
    s.document = std::move(doc);
  } catch (const std::exception& e) {
    s.problems.push_back(std::string("not read: ") + e.what() +
                         "; using the built-in layers and tags");
  }
  for (const auto& problem : s.problems) Log::Error("project_settings.json: ", problem);
  return s;
}

}  // namespace

int ProjectSettings::LayerFromName(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  const auto& layers = Loaded().layers;
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i] == name) return static_cast<int>(i);
  return -1;
}

std::string ProjectSettings::LayerToName(int layer) {
  const auto& layers = Loaded().layers;
  if (layer < 0 || layer >= static_cast<int>(layers.size())) return {};
  return layers[static_cast<size_t>(layer)];
}

// With the built-in layers, {"Enemy", "Obstacle"} gives 1 << 8 | 1 << 12 = 4352. Layer 31 lands on
// the sign bit, so test a mask against 0 with !=, not >.
int ProjectSettings::LayerMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    int layer = LayerFromName(name);
    if (layer < 0)
      Log::Error("layer mask: unknown layer '", name, "'; left out");
    else
      mask |= 1 << layer;
  }
  return mask;
}

const std::vector<std::string>& ProjectSettings::Layers() {
  return Loaded().layers;
}
const std::vector<std::string>& ProjectSettings::Tags() {
  return Loaded().tags;
}

bool ProjectSettings::HasTag(std::string_view tag) {
  const auto& tags = Loaded().tags;
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// The result refers into the loaded document, so don't hold it across a Reload: the next query
// replaces that document.
const json& ProjectSettings::Section(std::string_view name) {
  static const json empty = json::object();
  const json& doc = Loaded().document;
  auto it = doc.find(std::string(name));
  if (it == doc.end() || !it->is_object()) return empty;
  return *it;
}

// Only clears the flag; the file is read again by the next query.
void ProjectSettings::Reload() {
  TheSettings().loaded = false;
}

std::vector<std::string> ProjectSettings::Problems() {
  return Loaded().problems;
}

}  // namespace rs
