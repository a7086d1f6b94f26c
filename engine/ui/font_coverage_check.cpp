/*
 * Checks that both default UI faces contain the characters used in a content folder's texts.
 * RegisterFontCoverageCheck hands CheckFolder to the content validator; CheckFolder loads the two
 * faces, then goes through the localisation tables and the template and scene files. Each file
 * collects its missing codepoints in its own map, which is then turned into errors. Sorted file
 * lists and ordered maps keep the reports in the same order from run to run.
 */
#include "engine/ui/font_coverage_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/data/content_file.h"
#include "engine/data/content_validator.h"
#include "engine/data/json_text.h"
#include "engine/ui/font.h"
#include "engine/ui/rich_text.h"

namespace rs {
namespace fs = std::filesystem;

namespace {

using Missing = std::map<char32_t, std::string>;  // codepoint -> the field it was first met in

// A folder that does not exist gives an empty list, and an error during the walk ends it with the
// files found so far. The sort is needed because directory iteration has no defined order.
std::vector<fs::path> JsonFilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator
           it(folder, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// A character counts as missing when either face lacks it. Only the first field that uses it is
// kept, so a character repeated through a table yields one error for that file.
void CheckText(const std::string& text, const std::string& field, const Font& regular,
               const Font& bold, Missing& missing) {
  for (char32_t c : RichText::DecodeUtf8(text)) {
    if (c < 0x20 || missing.count(c)) continue;  // line breaks and tabs are not drawn
    if (!regular.HasGlyph(c) || !bold.HasGlyph(c)) missing[c] = field;
  }
}

// Every "text" member that holds a string, anywhere in a template or scene.
void CheckTemplateTexts(const nlohmann::json& value, const Font& regular, const Font& bold,
                        Missing& missing) {
  // A "text" member that is not a string is searched like any other value; other scalars end the
  // recursion.
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() == "text" && it->is_string())
        CheckText(it->get<std::string>(), "text", regular, bold, missing);
      else
        CheckTemplateTexts(*it, regular, bold, missing);
    }
  } else if (value.is_array()) {
    for (const auto& item : value) CheckTemplateTexts(item, regular, bold, missing);
  }
}

// Pads to four hex digits and grows when needed: 0xE9 gives U+00E9 and 0x1F600 gives U+1F600.
std::string CodepointName(char32_t c) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
  return std::string(name) + " '" + RichText::EncodeUtf8(std::u32string(1, c)) + "'";
}

void CheckFolder(const fs::path& contentDir, std::vector<ContentError>& errors) {
  std::string error;
  // These are the files Font::Default() would choose for this folder, so a folder without its own
  // copy is checked against the system font.
  const std::string regularFile = Font::DefaultFaceFile(contentDir, false);
  const std::string boldFile = Font::DefaultFaceFile(contentDir, true);
  std::shared_ptr<Font> regular = Font::Load(regularFile, &error);
  // The bold face is tried only after the regular one loads, so error still holds the regular
  // face's reason when that fails.
  std::shared_ptr<Font> bold = regular ? Font::Load(boldFile, &error) : nullptr;
  if (!regular || !bold || !regular->hasGlyphs() || !bold->hasGlyphs()) {
    errors.push_back(
        {"fonts", "", "", "the UI font cannot be read, so no text can be checked: " + error});
    return;
  }
  const std::string faces =
      fs::path(regularFile).filename().string() + " and " + fs::path(boldFile).filename().string();
  auto report = [&](const std::string& display, const Missing& missing) {
    for (const auto& [c, field] : missing)
      errors.push_back(
          {display, "", field, CodepointName(c) + " is not in the UI font (" + faces + ")"});
  };
  for (const fs::path& file : JsonFilesBelow(contentDir / "localization")) {
    std::optional<std::string> text = ContentFile::Read(file);
    std::optional<nlohmann::json> table = text ? JsonText::Parse(*text) : std::nullopt;
    if (!table || !table->is_object()) continue;  // the validator's own check reports it
    // Starts empty for each file, so a character missing from two tables is reported for both.
    Missing missing;
    for (auto it = table->begin(); it != table->end(); ++it)
      if (it->is_string()) CheckText(it->get<std::string>(), it.key(), *regular, *bold, missing);
    report("localization/" + file.filename().string(), missing);
  }
  for (const char* folder : {"resources", "scenes"}) {
    for (const fs::path& file : JsonFilesBelow(contentDir / folder)) {
      std::optional<std::string> text = ContentFile::Read(file);
      std::optional<nlohmann::json> doc = text ? JsonText::Parse(*text) : std::nullopt;
      if (!doc) continue;
      Missing missing;
      CheckTemplateTexts(*doc, *regular, *bold, missing);
      // The path is given relative to the content folder with forward slashes, such as
      // resources/ui/menu.json.
      report(file.lexically_relative(contentDir).generic_string(), missing);
    }
  }
}

}  // namespace

void RegisterFontCoverageCheck() {
  // A plain flag without a lock, so registration has to happen on one thread.
  static bool registered = false;
  if (registered) return;
  registered = true;
  ContentChecks::AddFolderCheck(CheckFolder);
}

}  // namespace rs
