#pragma once
// Screening of resource paths that arrive from remote configuration. The level order and the
// chunk lists name template files by path; a list that could make the game read outside its
// resources folder ("../", absolute paths, drive letters ...) is refused whole, with a log
// line, and the game carries on with its built-in list. The rules are the engine's own
// (rs::Resources::IsValidPath), applied to the path as the template loader will use it, after
// "Assets/Resources/" and the template extension are removed.

#include <string>
#include <string_view>

namespace roadsquad {

// True when `path` (an editor path or a resource path) stays inside the resources folder.
// `whyNot` says which rule failed.
bool IsRemoteResourcePathAllowed(std::string_view path, std::string* whyNot = nullptr);

// `text` when it is empty or a JSON list whose every text value is an allowed path; otherwise
// an empty text (the built-in list stays) and a warning naming `key` and the path. A text that
// is not JSON at all is refused the same way: no path in it can be checked.
std::string ScreenRemotePathList(std::string_view key, std::string text);

}  // namespace roadsquad
