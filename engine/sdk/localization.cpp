/*
 * Picks a language, loads its text table next to a fallback table, and answers lookups from the
 * two. Locale names are first cut down to a bare language, which is also the file name looked for.
 * Load replaces both tables together, and Get only reads them, so a lookup before Load simply
 * returns its key.
 */
#include "engine/sdk/localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/log.h"
#include "engine/sdk/json_settings_file.h"

namespace rs {

std::string Localization::LanguageOfLocale(std::string_view locale) {
  std::string language;
  for (char c : locale) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    // Anything but a letter before the first separator makes the whole name unusable: "de1_DE"
    // gives "", not "de".
    if (!std::isalpha(static_cast<unsigned char>(c))) return {};
    language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (language == "c" || language == "posix") return {};
  return language;
}

std::string Localization::SystemLanguage() {
  // The POSIX order of precedence for message texts.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // An empty variable counts as unset. The first one with a value decides alone: LC_ALL=C gives
    // "" even when LANG names a language.
    const char* value = std::getenv(variable);
    if (value && *value) return LanguageOfLocale(value);
  }
  return {};
}

Localization::Table Localization::ReadTable(const std::filesystem::path& file) {
  Table table;
  const std::optional<nlohmann::json> values = ReadSettingsFile(file);
  if (!values) return table;
  for (const auto& [key, text] : values->items()) {
    if (text.is_string()) {
      table.emplace(key, text.get<std::string>());
    } else {
      Log::Warning("sdk localisation: ", file.string(), ": \"", key, "\" is not a text; skipped");
    }
  }
  return table;
}

void Localization::Load(const std::filesystem::path& folder, const std::string& language,
                        const std::string& fallback) {
  // The fallback is read on each Load, even when the wanted table exists, because Get needs it for
  // keys the chosen table lacks.
  fallbackTable = ReadTable(folder / (fallback + ".json"));
  if (fallbackTable.empty())
    Log::Warning("sdk localisation: no texts for the fallback language \"", fallback, "\"");
  // Cleared so that a switch back to the fallback keeps no texts of the previous language.
  chosen.clear();
  language_ = fallback;
  std::error_code error;
  const std::filesystem::path wanted = folder / (language + ".json");
  // The file is checked first, so that a language without a table leaves language_ naming the
  // fallback.
  if (!language.empty() && language != fallback && std::filesystem::exists(wanted, error)) {
    chosen = ReadTable(wanted);
    language_ = language;
  }
  // Set even when no texts were found, so callers that load on demand do not read the files again
  // at each lookup.
  loaded_ = true;
  Log::Debug("sdk localisation: language ", language_);
}

std::string Localization::Get(std::string_view key, std::span<const std::string> values) const {
  const std::string name(key);
  std::string text = name;
  if (auto it = chosen.find(name); it != chosen.end()) {
    text = it->second;
  } else if (auto fallbackIt = fallbackTable.find(name); fallbackIt != fallbackTable.end()) {
    text = fallbackIt->second;
  }
  // One left-to-right pass, so a value holding "{1}" is not substituted again.
  if (values.empty()) return text;
  std::string result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Only a single digit between braces is a placeholder; "{10}" and a cut-off "{1" stay as text.
    // With the values "{1}" and "5", "{0} of {1}" becomes "{1} of 5".
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
        text[i + 1] <= '9') {
      const size_t index = static_cast<size_t>(text[i + 1] - '0');
      // A placeholder without a value is copied as it stands, which makes the missing argument
      // visible.
      if (index < values.size()) {
        result += values[index];
        // Two here and one from the loop step over the three characters of the placeholder.
        i += 2;
        continue;
      }
    }
    result += text[i];
  }
  return result;
}

}  // namespace rs

namespace rs {

std::vector<std::string> Localization::AvailableLanguages(const std::filesystem::path& folder) {
  std::vector<std::string> languages;
  std::error_code error;
  // A folder that cannot be opened gives an empty loop, hence an empty list, not an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".json") continue;
    // Only plain language names: a stray "notes.backup.json" is no language.
    const std::string name = entry.path().stem().string();
    // A name passes only if it is already in the reduced lower-case form: "de" does, "DE" and
    // "pt_BR" do not.
    if (!name.empty() && LanguageOfLocale(name) == name) languages.push_back(name);
  }
  // Directory order is unspecified, so sorting gives callers a stable list.
  std::sort(languages.begin(), languages.end());
  return languages;
}

}  // namespace rs
