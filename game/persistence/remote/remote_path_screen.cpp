#include "game/persistence/remote/remote_path_screen.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/json_text.h"
#include "engine/data/resources.h"

namespace roadsquad {
namespace {

// The first text value anywhere in `value` that is not an allowed path, if any.
const nlohmann::json* FindRefusedPath(const nlohmann::json& value, std::string& whyNot) {
  if (value.is_string())
    return IsRemoteResourcePathAllowed(value.get_ref<const std::string&>(), &whyNot) ? nullptr
                                                                                     : &value;
  if (value.is_array() || value.is_object()) {
    for (const auto& element : value) {
      if (const nlohmann::json* refused = FindRefusedPath(element, whyNot)) return refused;
    }
  }
  return nullptr;
}

// Remote text goes into the log quoted and escaped, so it cannot forge log lines.
std::string Quoted(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

bool IsRemoteResourcePathAllowed(std::string_view path, std::string* whyNot) {
  // Checked in the form the template loader will load, since cutting "Assets/Resources/" out
  // can itself join pieces into a "..".
  return rs::Resources::IsValidPath(rs::Resources::CleanEditorPath(path), whyNot);
}

std::string ScreenRemotePathList(std::string_view key, std::string text) {
  if (text.empty()) return text;
  const std::optional<nlohmann::json> read = rs::JsonText::Parse(text);
  if (!read) {
    rs::Log::Warning("remote config: ", key, " is not JSON; the built-in list is kept");
    return {};
  }
  std::string whyNot;
  if (const nlohmann::json* refused = FindRefusedPath(*read, whyNot)) {
    rs::Log::Warning(
        "remote config: ", key, " names the path ", Quoted(refused->get<std::string>()),
        ", which is not inside the resources folder (", whyNot, "); the built-in list is kept");
    return {};
  }
  return text;
}

}  // namespace roadsquad
