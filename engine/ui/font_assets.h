#pragma once
// FontAssets: fonts by path, as labels name them in data. An empty path or "Builtin/Default"
// is the default font; other paths go to the loader the UI registration installs (TrueType
// files in the resources). A path that does not load falls back to the default font with a
// warning, so a label never goes blank over a missing font.

#include <functional>
#include <string_view>

#include "engine/ui/font.h"

namespace rs {

class FontAssets {
 public:
  using Loader = std::function<FontPtr(std::string_view path)>;
  // Null means the default font.
  static FontPtr Load(std::string_view path);
  static void SetLoader(Loader loader);
};

}  // namespace rs
