/*
 * Formats a content problem as a single line, skipping empty object and field parts and writing
 * "(content)" when no file is named, for the log.
 */
#include "engine/data/content_error.h"

#include "engine/core/log.h"

namespace rs {

std::string ContentError::ToString() const {
  std::string text = file.empty() ? std::string("(content)") : file;
  if (!objectPath.empty()) text += ": object '" + objectPath + "'";
  if (!field.empty()) text += ": field '" + field + "'";
  text += ": " + message;
  return text;
}

void LogContentErrors(const std::vector<ContentError>& errors) {
  for (const auto& error : errors) Log::Error(error.ToString());
}

}  // namespace rs
