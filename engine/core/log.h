#pragma once
// The engine's log. Messages carry a level; Debug messages exist only in debug builds, so
// chatty diagnostics cost nothing in the shipped game. Arguments are streamed together:
//   Log::Warning("level ", index, " has no checkpoints");
// A sink can replace stderr (tests capture lines, the debug console shows them).

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace rs {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

using LogSink = std::function<void(LogLevel, std::string_view)>;

namespace Log {

// True in builds where Debug messages are kept.
#if defined(ROADSQUAD_DEBUG_LOG) && ROADSQUAD_DEBUG_LOG
inline constexpr bool kDebugEnabled = true;
#else
inline constexpr bool kDebugEnabled = false;
#endif

void Write(LogLevel level, std::string_view message);

// Replaces the sink; an empty function restores stderr. Returns the previous sink.
LogSink SetSink(LogSink sink);
// Messages below this level are dropped (default Info, or Debug in debug builds).
void SetMinimumLevel(LogLevel level);
LogLevel MinimumLevel();
const char* LevelName(LogLevel level);

template <class... Args>
std::string Concat(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

template <class... Args>
void Debug(const Args&... args) {
  if constexpr (kDebugEnabled) {
    if (MinimumLevel() <= LogLevel::Debug) Write(LogLevel::Debug, Concat(args...));
  }
}
template <class... Args>
void Info(const Args&... args) {
  if (MinimumLevel() <= LogLevel::Info) Write(LogLevel::Info, Concat(args...));
}
template <class... Args>
void Warning(const Args&... args) {
  if (MinimumLevel() <= LogLevel::Warning) Write(LogLevel::Warning, Concat(args...));
}
template <class... Args>
void Error(const Args&... args) {
  Write(LogLevel::Error, Concat(args...));
}

}  // namespace Log
}  // namespace rs
