#pragma once
// VantConsole: the log console's memory. It hears every engine log message (also those of
// other threads) and keeps the last 1000; a message that repeats the one before it (same
// text, stack text and type) only raises that entry's count, so a warning fired every frame
// is one line with a number. The console window shows the list.
//
// It lives for the whole run from the game's start (so the first messages are kept too) and
// passes every message on to where the log went before (the terminal).

#include <mutex>
#include <string>
#include <vector>

namespace roadsquad {

// The engine's log types, in the console's order of colours.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct Log {
  static constexpr size_t maxMessageLength = 16382;
  std::string message;
  std::string stackTrace;
  LogType type = LogType::Log;
  int duplicateCount = 1;
};

class VantConsole {
 public:
  static constexpr size_t MAX_LOG_COUNT = 1000;

  // Starts listening to the engine's log (once; later calls do nothing).
  static void Install();
  static bool IsInstalled();
  // Takes one message (any thread).
  static void Add(const std::string& message, const std::string& stackTrace, LogType type);
  // A copy of the list, oldest first.
  static std::vector<Log> Logs();
  static void ClearLogs();

 private:
  static inline std::mutex mutex;
  static inline std::vector<Log> logs;
  static inline bool installed = false;
};

}  // namespace roadsquad
