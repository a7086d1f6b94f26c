#pragma once
// Localization: the SDK's text tables, one flat JSON object of key -> text per language in
// <content>/localization/<language>.json (en.json, de.json ...). The language is the forced one
// (SdkSettings "language") or else the system's (LC_ALL, LC_MESSAGES, LANG: "de_DE.UTF-8"
// means "de"); a language without a table falls back to the fallback language (English).
// A key missing from the chosen table falls back to the fallback table, then to the key itself,
// so a missing text shows as its key rather than as nothing.
//
// Texts may hold the placeholders {0} ... {4}, replaced by the values passed to Get.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rs {

class Localization {
 public:
  // The system language's primary tag in lower case ("de"), or empty when it is unset, "C" or
  // "POSIX".
  static std::string SystemLanguage();
  // Lower-cases and cuts a locale name to its language: "pt_BR.UTF-8" -> "pt"; "" for C/POSIX.
  static std::string LanguageOfLocale(std::string_view locale);

  // The languages with a table in `folder` (the file names without ".json"), sorted.
  static std::vector<std::string> AvailableLanguages(const std::filesystem::path& folder);

  // Loads the tables of `language` (empty: none) and `fallback` from `folder`.
  void Load(const std::filesystem::path& folder, const std::string& language,
            const std::string& fallback);

  // The text for `key` with {i} replaced by values[i].
  std::string Get(std::string_view key, std::span<const std::string> values = {}) const;

  // The language whose table is in use first (the fallback when the wanted one has none).
  const std::string& language() const { return language_; }
  bool loaded() const { return loaded_; }

 private:
  using Table = std::unordered_map<std::string, std::string>;
  static Table ReadTable(const std::filesystem::path& file);

  Table chosen;
  Table fallbackTable;
  std::string language_;
  bool loaded_ = false;
};

}  // namespace rs
