/*
 * Walks a content folder file by file and gathers the problems into one report, going on after a
 * bad file. ValidateContent switches the resource root, then goes through the resource files, the
 * scenes, the remote configuration, the localisation tables, the registered folder checks and the
 * project settings, in that order. One Validator serves the whole run: it holds the growing report
 * and captures the log, so that what a loader logs can be attached to the file being checked. Game
 * checks must be added before the run, since they are read from process-wide lists.
 */
#include "engine/data/content_validator.h"

#include <algorithm>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/content_file.h"
#include "engine/data/json_text.h"
#include "engine/data/project_settings.h"
#include "engine/data/resources.h"
#include "engine/data/template.h"

namespace rs {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A function-local list exists from its first use, so a check can be added from any start-up code,
// whatever order files initialise in.
std::vector<ContentChecks::TemplateCheck>& TemplateChecks() {
  static std::vector<ContentChecks::TemplateCheck> checks;
  return checks;
}
std::vector<ContentChecks::FolderCheck>& FolderChecks() {
  static std::vector<ContentChecks::FolderCheck> checks;
  return checks;
}

// A file that cannot be read (or a damaged packed one) reads as empty: the parse reports it.
std::string ReadText(const fs::path& file) {
  return ContentFile::Read(file).value_or(std::string());
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Files below `folder`, sorted so the report reads the same on every machine.
std::vector<fs::path> FilesBelow(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With an error code the walk ends early instead of throwing, and the files found so far are
  // still checked.
  for (fs::recursive_directory_iterator
           it(folder, fs::directory_options::skip_permission_denied, ec),
       end;
       !ec && it != end; it.increment(ec)) {
    // A separate code, so one entry whose type can't be read doesn't stop the whole walk through
    // `ec`.
    std::error_code status;
    // A dangling link is not a regular file; accepting links as well keeps it in the list instead
    // of passing over it.
    if (it->is_regular_file(status) || it->is_symlink(status)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Log lines written while the validator works; they become details of its errors.
class LogCapture {
 public:
  // The sink holds `this`, so a capture must stay at one address while installed; the destructor
  // puts the earlier sink back.
  LogCapture() {
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Warning) lines_.emplace_back(line);
    });
  }
  ~LogCapture() { Log::SetSink(previous_); }
  std::vector<std::string> Take() {
    std::vector<std::string> lines;
    // Swapping empties the buffer, so lines taken for one file aren't reported again for the next.
    lines.swap(lines_);
    return lines;
  }

 private:
  LogSink previous_;
  std::vector<std::string> lines_;
};

struct Validator {
  ValidationReport report;
  LogCapture log;

  void Add(const std::string& file, std::string message) {
    report.errors.push_back({file, "", "", std::move(message)});
  }

  // Serves templates and scenes alike; `shape` and `folder` tell them apart. Errors are copied
  // even from a valid tree, because a template with one bad field can still load.
  void CheckTemplate(const std::string& display, const std::string& resourcePath,
                     const std::string& extension, Template::Shape shape, const fs::path& folder) {
    std::string error;
    auto file = Resources::LocateIn(folder, resourcePath, {extension}, &error);
    if (!file) {
      Add(display, error);
      return;
    }
    std::string text = ReadText(*file);
    auto tree = Template::FromJson(text, display, shape, resourcePath);
    report.errors.insert(report.errors.end(), tree->errors().begin(), tree->errors().end());
    if (!tree->valid() && tree->errors().empty()) Add(display, "no objects could be made");
    // Game rules need objects to look at, so an invalid tree is skipped, but a valid one with
    // errors is still checked.
    if (tree->valid())
      for (const auto& check : TemplateChecks()) check(*tree, report.errors);
    log.Take();  // already in the template's errors, or belonging to a file checked on its own
  }

  void CheckResource(const fs::path& folder, const fs::path& file) {
    std::string relative = file.lexically_relative(folder).generic_string();
    std::string display = "resources/" + relative;
    // The most specific registered extension names the kind (".material.json" before ".json").
    std::string kind, extension;
    // With both registered, "Units/Rock.material.json" matches ".json" (5 characters) and
    // ".material.json" (14); the longer wins in whichever order they are listed, leaving
    // "Units/Rock" as the resource path. At equal length the first match stays.
    for (const auto& info : Resources::Kinds())
      for (const auto& ext : info.extensions)
        if (EndsWith(relative, ext) && ext.size() > extension.size()) {
          kind = info.name;
          extension = ext;
        }
    if (extension.empty() && !EndsWith(relative, ".json")) return;  // a file no loader reads
    if (extension.empty()) extension = ".json";
    ++report.filesChecked;
    std::string resourcePath = relative.substr(0, relative.size() - extension.size());
    std::string why;
    if (!Resources::IsValidPath(resourcePath, &why)) {
      Add(display, "this file cannot be loaded by a resource path: " + why);
      return;
    }
    // Plain .json says nothing certain about its kind, so the content decides, tested in this
    // order: "root", "objects", then a text "kind", which replaces any kind found by extension.
    if (extension == ".json") {
      std::string error;
      auto located = Resources::LocateIn(folder, resourcePath, {extension}, &error);
      if (!located) {
        Add(display, error);
        return;
      }
      std::string text = ReadText(*located);
      std::string parseError;
      std::optional<json> parsed = JsonText::Parse(text, &parseError);
      if (!parsed) {
        Add(display, "not valid JSON: " + parseError);
        return;
      }
      const json& doc = *parsed;
      if (doc.is_object() && doc.contains("root")) {
        CheckTemplate(display, resourcePath, extension, Template::Shape::Template, folder);
        return;
      }
      if (doc.is_object() && doc.contains("objects")) {
        Add(display, "a scene file (\"objects\") inside resources/; scenes live in scenes/");
        return;
      }
      if (doc.is_object() && doc.contains("kind") && doc["kind"].is_string()) {
        kind = doc["kind"].get<std::string>();
        if (!Resources::FindKind(kind)) {
          Add(display, "\"kind\": no loader is registered for '" + kind + "'");
          return;
        }
      } else {
        return;  // plain data (a data asset's field values): valid JSON is all we can tell
      }
    }
    std::string error;
    // Loads by resource path, so ValidateContent must have switched the root before. The captured
    // lines are taken either way: on failure they are indented under the error, on success
    // dropped.
    bool loaded = Resources::TryLoadKind(kind, resourcePath, &error);
    std::vector<std::string> lines = log.Take();
    if (!loaded) {
      std::string message = kind + " not loaded: " + error;
      for (const auto& line : lines) message += "\n    " + line;
      Add(display, message);
    }
  }
};

// The default remote configuration: an object of plain values (texts, numbers, switches).
void CheckRemoteConfig(Validator& v, const fs::path& contentDir) {
  const fs::path file = contentDir / "remote_config.json";
  std::error_code ec;
  // The file is optional: without it nothing is counted or reported.
  if (!fs::exists(file, ec)) return;
  ++v.report.filesChecked;
  std::string error;
  std::optional<json> doc = JsonText::Parse(ReadText(file), &error);
  if (!doc) return v.Add("remote_config.json", "not valid JSON: " + error);
  if (!doc->is_object()) return v.Add("remote_config.json", "expected an object of values");
  for (auto it = doc->begin(); it != doc->end(); ++it)
    if (it->is_structured())
      v.Add("remote_config.json",
            "\"" + it.key() + "\" is a list or object; remote values are texts, numbers or switches");
}

// Each localisation table: an object whose every value is a text.
void CheckLocalization(Validator& v, const fs::path& contentDir) {
  const fs::path folder = contentDir / "localization";
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const fs::path& file : FilesBelow(folder)) {
    if (file.extension() != ".json") continue;
    ++v.report.filesChecked;
    const std::string display = "localization/" + file.lexically_relative(folder).generic_string();
    std::string error;
    std::optional<json> doc = JsonText::Parse(ReadText(file), &error);
    if (!doc) {
      v.Add(display, "not valid JSON: " + error);
      continue;
    }
    if (!doc->is_object()) {
      v.Add(display, "expected an object of texts by key");
      continue;
    }
    // One error per bad key, so a nested object counts once, not once for each text inside it.
    for (auto it = doc->begin(); it != doc->end(); ++it)
      if (!it->is_string()) v.Add(display, "\"" + it.key() + "\" is not a text");
  }
}

}  // namespace

void ContentChecks::AddTemplateCheck(TemplateCheck check) {
  TemplateChecks().push_back(std::move(check));
}
void ContentChecks::AddFolderCheck(FolderCheck check) {
  FolderChecks().push_back(std::move(check));
}

// The summary agrees in number: one error in twelve files ends as "1 error in 12 files checked".
std::string ValidationReport::Format() const {
  std::string text;
  for (const auto& error : errors) text += error.ToString() + "\n";
  text += std::to_string(errors.size()) + (errors.size() == 1 ? " error" : " errors") + " in " +
          std::to_string(filesChecked) + (filesChecked == 1 ? " file" : " files") + " checked\n";
  return text;
}

ValidationReport ValidateContent(const fs::path& contentDir) {
  fs::path previousRoot = Resources::root();
  Validator v;
  Resources::SetRoot(contentDir);
  std::error_code ec;
  fs::path resources = Resources::resourcesFolder();
  if (!fs::is_directory(resources, ec)) {
    v.Add("resources", "the folder " + resources.string() + " does not exist");
  } else {
    for (const fs::path& file : FilesBelow(resources)) v.CheckResource(resources, file);
  }
  fs::path scenes = Resources::scenesFolder();
  if (fs::is_directory(scenes, ec)) {
    for (const fs::path& file : FilesBelow(scenes)) {
      std::string relative = file.lexically_relative(scenes).generic_string();
      if (!EndsWith(relative, ".json")) continue;
      ++v.report.filesChecked;
      // Drops the five characters of ".json": "Town/Gate.json" becomes "Town/Gate".
      std::string name = relative.substr(0, relative.size() - 5);
      std::string why;
      if (!Resources::IsValidPath(name, &why)) {
        v.Add("scenes/" + relative, "this scene cannot be loaded by name: " + why);
        continue;
      }
      v.CheckTemplate("scenes/" + relative, name, ".json", Template::Shape::Scene, scenes);
    }
  }
  CheckRemoteConfig(v, contentDir);
  CheckLocalization(v, contentDir);
  for (const auto& check : FolderChecks()) check(contentDir, v.report.errors);
  // Reads the settings again under the new root; without this, Problems() could describe the
  // folder that was set before.
  ProjectSettings::Reload();
  ++v.report.filesChecked;
  for (const auto& problem : ProjectSettings::Problems()) v.Add("project_settings.json", problem);
  v.log.Take();
  // Only the report is moved out; `v` lives to the end of the function, so its capture also covers
  // the switch back.
  ValidationReport report = std::move(v.report);
  Resources::SetRoot(previousRoot);
  return report;
}

}  // namespace rs
