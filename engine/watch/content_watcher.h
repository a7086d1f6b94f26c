#pragma once
// ContentWatcher: which files under a folder changed, from the kernel's file notifications
// (inotify) rather than walking the tree: one watch per folder, and folders that appear later
// are watched as they appear. Poll() takes what has arrived and never blocks, so the frame
// loop can ask every frame for free.
//
//   ContentWatcher watcher;
//   if (!watcher.Start("content", &error)) Log::Warning(error);
//   for (const std::string& file : watcher.Poll()) ...;  // "resources/Levels/Level1.json"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace rs {

class ContentWatcher {
 public:
  ContentWatcher() = default;
  ~ContentWatcher();
  ContentWatcher(const ContentWatcher&) = delete;
  ContentWatcher& operator=(const ContentWatcher&) = delete;

  // Watches `root` and every folder below it; false (with `error`) where the platform has no
  // file notifications or the folder cannot be watched.
  bool Start(const std::filesystem::path& root, std::string* error);
  void Stop();
  bool IsRunning() const { return fd_ >= 0; }

  // Files (relative to the root, '/'-separated, each once) written, created, moved in, moved
  // away or removed since the last call; kEverything when the kernel lost count.
  std::vector<std::string> Poll();
  static constexpr const char* kEverything = "*";

 private:
  void WatchTree(const std::filesystem::path& folder);

  int fd_ = -1;
  std::filesystem::path root_;
  std::map<int, std::filesystem::path> folders_;  // watch descriptor -> folder
};

}  // namespace rs
