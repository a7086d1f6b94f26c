/*
 * Filters messages by level and passes them to the installed sink, or to stderr when there is
 * none. Sink and threshold are function-local statics, built on first use, so other statics can
 * log during startup.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace rs::Log {
namespace {
LogSink& Sink() {
  static LogSink sink;
  return sink;
}
LogLevel& Minimum() {
  static LogLevel level = kDebugEnabled ? LogLevel::Debug : LogLevel::Info;
  return level;
}
}  // namespace

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Write(LogLevel level, std::string_view message) {
  if (level < Minimum()) return;
  if (const auto& sink = Sink()) {
    sink(level, message);
    return;
  }
  // The explicit length is needed because a string_view need not end in a null character.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

LogSink SetSink(LogSink sink) {
  LogSink previous = std::move(Sink());
  Sink() = std::move(sink);
  return previous;
}

void SetMinimumLevel(LogLevel level) { Minimum() = level; }
LogLevel MinimumLevel() { return Minimum(); }

}  // namespace rs::Log
