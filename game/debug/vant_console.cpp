/*
 * Puts a sink in front of the engine log: it records each message through Add, then hands it to
 * the earlier sink, or to stderr if there was none. One mutex guards the list in Add, Logs and
 * ClearLogs, and Logs copies under it, so readers never see the list change.
 */
#include "game/debug/vant_console.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/core/log.h"

namespace roadsquad {
namespace {

LogType TypeOf(rs::LogLevel level) {
  switch (level) {
    case rs::LogLevel::Error: return LogType::Error;
    case rs::LogLevel::Warning: return LogType::Warning;
    default: return LogType::Log;
  }
}

}  // namespace

void VantConsole::Install() {
  if (installed) return;
  installed = true;
  // The holder must exist before the new sink does: the lambda captures it, while SetSink hands
  // back the old sink only on return.
  auto previous = std::make_shared<rs::LogSink>();
  *previous = rs::Log::SetSink([previous](rs::LogLevel level, std::string_view text) {
    // Our engine's messages carry no stack; the level's name stands in for it in the details.
    Add(std::string(text), std::string("[") + rs::Log::LevelName(level) + "]", TypeOf(level));
    if (*previous)
      (*previous)(level, text);
    else
      std::fprintf(stderr, "[%s] %.*s\n", rs::Log::LevelName(level), static_cast<int>(text.size()),
                   text.data());
  });
}

bool VantConsole::IsInstalled() { return installed; }

void VantConsole::Add(const std::string& message, const std::string& stackTrace, LogType type) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!logs.empty()) {
    Log& last = logs.back();
    // Only the newest entry is compared, so A, A, B, A is kept as three entries with counts 2, 1
    // and 1.
    if (last.message == message && last.stackTrace == stackTrace && last.type == type) {
      ++last.duplicateCount;
      return;
    }
  }
  logs.push_back({message, stackTrace, type, 1});
  if (logs.size() > MAX_LOG_COUNT) logs.erase(logs.begin(), logs.end() - MAX_LOG_COUNT);
}

std::vector<Log> VantConsole::Logs() {
  std::lock_guard<std::mutex> lock(mutex);
  return logs;
}

void VantConsole::ClearLogs() {
  std::lock_guard<std::mutex> lock(mutex);
  logs.clear();
}

}  // namespace roadsquad
