#pragma once
// TemplateLoader: loads a template or other asset named by an editor-style path, as level
// lists, window settings and chunk lists give them ("Assets/Resources/Levels/Level_1.json"
// is the resource "Levels/Level_1"). Paths may come from remote configuration: the resource
// layer refuses any that would leave the resources folder.
//
//   std::shared_ptr<rs::Template> level = TemplateLoader::LoadObject<rs::Template>(path);
//   if (!level) { /* nothing there: keep the built-in list */ }

#include <memory>
#include <string>
#include <string_view>

#include "engine/data/resources.h"

namespace roadsquad {

class TemplateLoader {
 public:
  // The resource path: every "Assets/Resources/" and every template-file extension removed.
  static std::string ToResourcePath(std::string_view path) {
    return rs::Resources::CleanEditorPath(path);
  }

  // The asset of type T under the path's resource name; null (with a log line) when there is
  // none or the path is refused.
  template <class T>
  static std::shared_ptr<T> LoadObject(std::string_view path) {
    return rs::Resources::Load<T>(ToResourcePath(path));
  }
};

}  // namespace roadsquad
