#pragma once
// ProjectSettings: content/project_settings.json, read on first use. It names the 32 object
// layers ("Default" is 0), lists the tags, and holds free sections that other modules read
// (ProjectSettings::Section("physics") for the collision matrix). A missing or broken file
// logs once and leaves the built-in layers and tags.
//
//   int enemy = rs::ProjectSettings::LayerFromName("Enemy");
//   int mask = rs::ProjectSettings::LayerMask({"Enemy", "Obstacle"});

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs {

class ProjectSettings {
 public:
  static constexpr int LAYER_COUNT = 32;

  // The layer's index, or -1 for an unknown name.
  static int LayerFromName(std::string_view name);
  // The layer's name, "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // A bit mask of the named layers; unknown names are logged and left out.
  static int LayerMask(std::initializer_list<std::string_view> names);
  static const std::vector<std::string>& Layers();  // 32 entries, "" for unnamed

  static const std::vector<std::string>& Tags();  // "Untagged" first
  static bool HasTag(std::string_view tag);

  // A free section of the file; an empty JSON object when missing.
  static const nlohmann::json& Section(std::string_view name);

  // Reads the file again (after Resources::SetRoot or a content reload).
  static void Reload();
  // Problems found in the file (the validator reports them).
  static std::vector<std::string> Problems();
};

}  // namespace rs
