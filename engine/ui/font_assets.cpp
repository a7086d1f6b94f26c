/*
 * Resolves font paths through one replaceable loader; until a loader is installed, any path but
 * the default's gives null and a warning.
 */
#include "engine/ui/font_assets.h"

#include "engine/core/log.h"

namespace rs {
namespace {
FontAssets::Loader& LoaderSlot() {
  // Constructed on first use, so static initialisation order does not matter.
  static FontAssets::Loader loader;
  return loader;
}
}  // namespace

FontPtr FontAssets::Load(std::string_view path) {
  if (path.empty() || path == "Builtin/Default") return nullptr;
  FontPtr font = LoaderSlot() ? LoaderSlot()(path) : nullptr;
  if (!font) Log::Warning("font '", path, "' is not available; the default font is used");
  return font;
}

void FontAssets::SetLoader(Loader loader) {
  LoaderSlot() = std::move(loader);
}

}  // namespace rs
