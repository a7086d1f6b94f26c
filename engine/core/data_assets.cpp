/*
 * Holds the one data asset loader and the list of reset callbacks. Both live in function-local
 * statics, so they are built on first use, even from another file's static initialiser.
 */
#include "engine/core/log.h"
#include "engine/core/singleton.h"

#include <vector>

namespace rs::DataAssets {
namespace {
Loader& TheLoader() {
  static Loader loader;
  return loader;
}
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void SetLoader(Loader loader) { TheLoader() = std::move(loader); }

bool Load(DataAsset& asset, const std::string& typeName) {
  if (!TheLoader()) {
    Log::Warning("data asset ", typeName, ": no resource loader installed, using defaults");
    return false;
  }
  if (!TheLoader()(asset, typeName)) {
    Log::Warning("data asset ", typeName, ": not loaded, using defaults");
    return false;
  }
  return true;
}

// Callbacks run in registration order and stay registered for later resets.
void ResetAll() {
  for (auto& reset : Resets()) reset();
}
void OnReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

}  // namespace rs::DataAssets
