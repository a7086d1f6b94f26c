#pragma once
// RemoteConfig: the values the publisher can change without a new build (A/B switches, level
// order). The stand-in "downloads" them from two files at start-up:
//   <content>/remote_config.json          the defaults shipped for testing,
//   remote_config.json in the user data folder, which overrides them key by key.
// Either file may be missing; a file that does not parse (or is not an object) is reported
// and ignored as a whole, so a typo in the override never leaves half a configuration.
//
// Values are read by key with typed getters and a default. Remote configurations deliver
// texts as often as numbers, so the getters convert where the meaning is plain:
//   GetString  text as is; an object or array as its compact JSON text; numbers and bools as
//              their JSON text
//   GetInt     whole numbers (also 3.0), true/false as 1/0, a text holding a whole number
//   GetFloat   numbers, a text holding a number
//   GetBool    true/false, the numbers 1/0, the texts "true"/"false"/"1"/"0"
// Anything else (absent key, null, other types, out of range) gives the default.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rs {

class RemoteConfig {
 public:
  static constexpr const char* kFileName = "remote_config.json";

  RemoteConfig() = default;

  // Defaults from `defaultsFile`, then every key of `overrideFile` on top.
  static RemoteConfig Load(const std::filesystem::path& defaultsFile,
                           const std::filesystem::path& overrideFile);
  // The game's two files: <content>/remote_config.json and the user data folder's.
  static RemoteConfig LoadGameFiles();

  bool Has(std::string_view key) const;
  std::string GetString(std::string_view key, std::string defaultValue = "") const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;

  // Replaces one value in memory (debug tools, tests).
  void Set(std::string_view key, nlohmann::json value);
  // Every key and value, after overrides.
  const nlohmann::json& values() const { return values_; }

 private:
  const nlohmann::json* Find(std::string_view key) const;

  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace rs
