/*
 * Turns a settings file into a parsed JSON object, giving an empty optional for the failures it
 * checks, and lays one such object over another.
 */
#include "engine/sdk/json_settings_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace rs {

std::optional<nlohmann::json> ReadSettingsFile(const std::filesystem::path& file,
                                               SettingsFileErrors errors) {
  std::error_code error;
  // The error_code overload does not throw: a path that cannot be examined gives false and counts
  // as missing, without a warning.
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("sdk: cannot read ", file.string(), "; ignored");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  nlohmann::json parsed;
  try {
    parsed = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::parse_error& e) {
    if (errors == SettingsFileErrors::QuoteParser) {
      Log::Warning("sdk: ", file.string(), " does not parse (", e.what(), "); ignored");
    } else {
      Log::Warning("sdk: ", file.string(), " does not parse (error at byte ", e.byte, "); ignored");
    }
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    Log::Warning("sdk: ", file.string(), " is not a JSON object; ignored");
    return std::nullopt;
  }
  return parsed;
}

void OverrideKeys(nlohmann::json& base, const nlohmann::json& overrides) {
  // Null or any other non-object base is dropped here, so the loop below always indexes an object.
  if (!base.is_object()) base = nlohmann::json::object();
  // Base {"a":1,"b":{"x":1}} with overrides {"b":{"y":2}} ends as {"a":1,"b":{"y":2}}; x is gone.
  for (const auto& [key, value] : overrides.items()) base[key] = value;
}

}  // namespace rs
