#pragma once
// The content validator: loads every template under <content>/resources/, every scene under
// <content>/scenes/ and the project settings, and reports every problem at once (unknown
// component type, unknown field, wrong value kind, broken link, missing nested template, bad
// path), each with file, object path and field. `roadsquad --validate` prints the report and
// exits with a non-zero status when there are errors.
//
// Other JSON files under resources/ are checked by the loader of their kind when their
// extension or "kind" member names one, else just parsed.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/content_error.h"

namespace rs {

struct ValidationReport {
  std::vector<ContentError> errors;
  int filesChecked = 0;
  size_t errorCount() const { return errors.size(); }
  // One error per line, then a summary line.
  std::string Format() const;
};

// Validates the content folder; the resource root is switched to it for the run and restored.
// Component types and asset kinds must be registered before (the app registers all modules).
// Besides templates and scenes it checks that remote_config.json is an object of plain values
// and that each localisation table is an object of texts.
ValidationReport ValidateContent(const std::filesystem::path& contentDir);

// Checks of the game's own rules that the engine cannot know (a level needs checkpoints, the
// default remote level list must name levels), run by ValidateContent. A template check runs
// on every template and scene that loaded; a folder check once, with the content folder.
struct ContentChecks {
  using TemplateCheck = std::function<void(const class Template&, std::vector<ContentError>&)>;
  using FolderCheck =
      std::function<void(const std::filesystem::path& contentDir, std::vector<ContentError>&)>;
  static void AddTemplateCheck(TemplateCheck check);
  static void AddFolderCheck(FolderCheck check);
};

}  // namespace rs
