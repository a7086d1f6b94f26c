#pragma once
// Reading the SDK's small JSON settings files (sdk_settings.json, remote_config.json, ads.json,
// localisation tables). A missing file is normal and silent; a file that cannot be read, does
// not parse or is not a JSON object is reported with one warning naming the file and then
// treated as missing, so the caller falls back to its defaults.

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

namespace rs {

// How much of a parse error the warning may quote. Files that can hold secrets must not have
// their text echoed into the log, so only the byte offset is given for them.
enum class SettingsFileErrors { QuoteParser, PositionOnly };

// The file's top-level object, or nothing (missing, unreadable, broken or not an object).
std::optional<nlohmann::json> ReadSettingsFile(
    const std::filesystem::path& file, SettingsFileErrors errors = SettingsFileErrors::QuoteParser);

// Copies every top-level member of `overrides` over `base` (key by key, not deep).
void OverrideKeys(nlohmann::json& base, const nlohmann::json& overrides);

}  // namespace rs
