#include "engine/core/user_data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace rs::UserData {
namespace {

std::string& Override() {
  static std::string dir;
  return dir;
}

// An unset and an empty variable mean the same: "not configured".
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::filesystem::path Resolve() {
  if (!Override().empty()) return Override();
  if (std::string dir = Env("ROADSQUAD_DATA_DIR"); !dir.empty()) return dir;
  // Desktop convention: a relative XDG_DATA_HOME is invalid and must be ignored.
  if (std::filesystem::path xdg = Env("XDG_DATA_HOME"); xdg.is_absolute()) {
    return xdg / "roadsquad";
  }
  if (std::string home = Env("HOME"); !home.empty()) {
    return std::filesystem::path(home) / ".local" / "share" / "roadsquad";
  }
  // No home at all (a bare service environment): keep the files next to the process
  // rather than refusing to save.
  Log::Warning("user data: neither HOME nor XDG_DATA_HOME is set; using ./roadsquad");
  return std::filesystem::path("roadsquad");
}

}  // namespace

std::string Directory() {
  const std::filesystem::path dir = Resolve();
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir, error)) {
    // Remember the last failure so a game that asks every frame logs it only once.
    static std::string lastWarned;
    if (lastWarned != dir.string()) {
      lastWarned = dir.string();
      Log::Warning("user data: cannot create folder ", dir.string(), ": ",
                   error ? error.message() : std::string("a file is in the way"));
    }
  }
  return dir.string();
}

void SetDirectoryOverride(std::string dir) {
  Override() = std::move(dir);
}

}  // namespace rs::UserData
