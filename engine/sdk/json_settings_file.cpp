/*
 * Loads a settings file as a JSON object, and lays one object over another. Every failed step of
 * the read ends in an empty optional, so callers have a single failure case to handle.
 */
#include "engine/sdk/json_settings_file.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/data/content_file.h"
#include "engine/data/json_text.h"

namespace rs {

std::optional<nlohmann::json> ReadSettingsFile(const std::filesystem::path& file,
                                               SettingsFileErrors errors) {
  std::error_code error;
  // This overload reports errors through its argument instead of throwing; a path that cannot be
  // queried counts as missing.
  if (!std::filesystem::exists(file, error)) return std::nullopt;
  std::optional<std::string> text = ContentFile::Read(file);
  if (!text) {
    Log::Warning("sdk: cannot read ", file.string(), "; ignored");
    return std::nullopt;
  }
  std::string why;
  std::optional<nlohmann::json> read = JsonText::Parse(*text, &why);
  if (!read) {
    if (errors == SettingsFileErrors::QuoteParser) {
      Log::Warning("sdk: ", file.string(), " does not parse (", why, "); ignored");
    } else {
      // The library's message may quote the text around the error, which may be the secret.
      Log::Warning("sdk: ", file.string(), " does not parse; ignored");
    }
    return std::nullopt;
  }
  nlohmann::json parsed = std::move(*read);
  if (!parsed.is_object()) {
    Log::Warning("sdk: ", file.string(), " is not a JSON object; ignored");
    return std::nullopt;
  }
  return parsed;
}

void OverrideKeys(nlohmann::json& base, const nlohmann::json& overrides) {
  // Indexing by key needs an object, so any other base, null included, is dropped for an empty
  // one.
  if (!base.is_object()) base = nlohmann::json::object();
  // Nested objects are replaced whole: {"a":{"x":1}} overridden by {"a":{"y":2}} gives
  // {"a":{"y":2}}.
  for (const auto& [key, value] : overrides.items()) base[key] = value;
}

}  // namespace rs
