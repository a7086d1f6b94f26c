/*
 * Turns a path into a sprite by choosing between two sources: the built-in prefix leads to the
 * generators in Sprite, and other paths go to a single replaceable loader function. A built-in
 * name is a shape, which for rounded rectangles and circles may carry a positive number. An
 * unknown built-in or an absent loader logs a warning and gives null.
 */
#include "engine/ui/sprite_assets.h"

#include <charconv>

#include "engine/core/log.h"

namespace rs {
namespace {
// The function-local static is constructed on first use, so a loader can be installed even during
// static initialisation.
SpriteAssets::Loader& LoaderSlot() {
  static SpriteAssets::Loader loader;
  return loader;
}

// The number after a prefix, or `fallback` when there is none; -1 when it is not a number.
int NumberAfter(std::string_view name, std::string_view prefix, int fallback) {
  std::string_view rest = name.substr(prefix.size());
  if (rest.empty()) return fallback;
  int value = 0;
  auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  // Comparing `end` rejects trailing text: "12px" gives -1, as do "0" and a number too large for
  // int.
  if (error != std::errc() || end != rest.data() + rest.size() || value <= 0) return -1;
  return value;
}
}  // namespace

SpritePtr SpriteAssets::Builtin(std::string_view name) {
  if (name == "White") return Sprite::White();
  if (name.starts_with("RoundedRect")) {
    int radius = NumberAfter(name, "RoundedRect", 24);
    return radius > 0 ? Sprite::RoundedRect(radius) : nullptr;
  }
  if (name.starts_with("Circle")) {
    int diameter = NumberAfter(name, "Circle", 128);
    return diameter > 0 ? Sprite::Circle(diameter) : nullptr;
  }
  return nullptr;
}

SpritePtr SpriteAssets::Load(std::string_view path) {
  if (path.empty()) return nullptr;
  constexpr std::string_view BUILTIN = "Builtin/";
  if (path.starts_with(BUILTIN)) {
    SpritePtr sprite = Builtin(path.substr(BUILTIN.size()));
    if (!sprite) Log::Warning("no built-in sprite '", path, "'");
    return sprite;
  }
  if (!LoaderSlot()) {
    Log::Warning("sprite '", path, "' cannot be loaded: no sprite loader is installed");
    return nullptr;
  }
  return LoaderSlot()(path);
}

void SpriteAssets::SetLoader(Loader loader) {
  LoaderSlot() = std::move(loader);
}

}  // namespace rs
