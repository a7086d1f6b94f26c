/*
 * Keeps one inotify watch per folder and turns the kernel's records into paths relative to the
 * root. An event carries just a watch descriptor and a bare name, so WatchTree fills folders_ and
 * Poll looks the folder up there. Outside Linux, Start reports failure and Poll returns an empty
 * list.
 */
#include "engine/watch/content_watcher.h"

#include <set>
#include <system_error>

#if defined(__linux__)
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace rs {

ContentWatcher::~ContentWatcher() {
  Stop();
}

#if defined(__linux__)

namespace {
// Written and closed, made, moved in or out, removed: what a tool or an editor does to a file.
constexpr uint32_t kFileEvents =
    IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;
}  // namespace

bool ContentWatcher::Start(const std::filesystem::path& root, std::string* error) {
  Stop();
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) {
    if (error) *error = "no folder " + root.string() + " to watch";
    return false;
  }
  // Non-blocking mode lets the read in Poll return at once when no events wait; without it the
  // frame loop would stall there.
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) {
    if (error) *error = std::string("cannot watch files: ") + std::strerror(errno);
    return false;
  }
  root_ = root;
  WatchTree(root);
  // Empty means that even the root could not be watched; a subfolder that fails does not fail the
  // start.
  if (folders_.empty()) {
    if (error) *error = "cannot watch " + root.string() + ": " + std::strerror(errno);
    Stop();
    return false;
  }
  return true;
}

void ContentWatcher::Stop() {
  // Closing the inotify descriptor also drops its watches, so none is removed singly.
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  folders_.clear();
}

void ContentWatcher::WatchTree(const std::filesystem::path& folder) {
  const int wd = inotify_add_watch(fd_, folder.c_str(), kFileEvents | IN_ONLYDIR);
  if (wd >= 0) folders_[wd] = folder;
  std::error_code ec;
  // Linked folders are skipped, as a link to a parent would make the recursion endless.
  for (auto it = std::filesystem::directory_iterator(folder, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->is_directory(ec) && !it->is_symlink(ec)) WatchTree(it->path());
}

std::vector<std::string> ContentWatcher::Poll() {
  std::vector<std::string> changed;
  if (fd_ < 0) return changed;
  std::set<std::string> seen;
  alignas(inotify_event) char buffer[16384];
  while (true) {
    const ssize_t n = read(fd_, buffer, sizeof(buffer));
    if (n <= 0) break;  // EAGAIN: nothing more for now
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      // Records vary in length, as the name follows the header: a 16-byte header with len 16
      // advances by 32. Stepping on here keeps each continue below from reading the same record
      // again.
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // The kernel dropped news: anything may have changed.
        if (seen.insert(kEverything).second) changed.push_back(kEverything);
        continue;
      }
      auto folder = folders_.find(event->wd);
      // The kernel has removed this watch, for instance because its folder was deleted, so its
      // descriptor must no longer map to a path.
      if (event->mask & IN_IGNORED) {
        if (folder != folders_.end()) folders_.erase(folder);
        continue;
      }
      if (folder == folders_.end() || event->len == 0) continue;
      const std::filesystem::path path = folder->second / event->name;
      if (event->mask & IN_ISDIR) {
        if (event->mask & (IN_CREATE | IN_MOVED_TO)) WatchTree(path);
        continue;
      }
      // With root "content", "Level1.json" in "content/resources/Levels" becomes
      // "resources/Levels/Level1.json".
      const std::string name = path.lexically_relative(root_).generic_string();
      // Editors' and tools' temporary files are not content.
      if (name.empty() || name.back() == '~' || name.ends_with(".swp") || name.ends_with(".part") ||
          name.ends_with(".tmp"))
        continue;
      if (seen.insert(name).second) changed.push_back(name);
    }
  }
  return changed;
}

#else

bool ContentWatcher::Start(const std::filesystem::path&, std::string* error) {
  if (error) *error = "live content reload needs the kernel's file notifications (Linux)";
  return false;
}
void ContentWatcher::Stop() {
  fd_ = -1;
}
void ContentWatcher::WatchTree(const std::filesystem::path&) {}
std::vector<std::string> ContentWatcher::Poll() {
  return {};
}

#endif

}  // namespace rs
