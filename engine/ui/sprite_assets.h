#pragma once
// SpriteAssets: sprites by resource path, as images name them in data. Paths under "Builtin/"
// are the generated sprites and need no file: "Builtin/White", "Builtin/RoundedRect" (radius
// 24) or "Builtin/RoundedRect12", "Builtin/Circle" (128 across) or "Builtin/Circle64". Other
// paths go to the loader the UI registration installs (PNG files and sprite descriptions in
// the resources); without one they read as no sprite.

#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"

namespace rs {

class SpriteAssets {
 public:
  using Loader = std::function<SpritePtr(std::string_view path)>;
  // The sprite at `path`, or null (empty path, unknown built-in, missing file).
  static SpritePtr Load(std::string_view path);
  static void SetLoader(Loader loader);
  // A generated sprite by its built-in name ("RoundedRect12"); null when unknown.
  static SpritePtr Builtin(std::string_view name);
};

}  // namespace rs
