#include "engine/sdk/analytics_log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/user_data_dir.h"
#include "engine/data/json_text.h"

namespace rs {
namespace {

// A line's seq, or nothing when the line is not a whole analytics record.
std::optional<int64_t> SeqOf(std::string_view line) {
  if (line.empty()) return std::nullopt;
  nlohmann::json record = JsonText::Parse(line).value_or(nlohmann::json());
  if (!record.is_object()) return std::nullopt;
  auto it = record.find("seq");
  if (it == record.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

// Whether the file's last byte is a line break (or the file is empty).
bool EndsWithLineBreak(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return true;
  const std::streamoff size = in.tellg();
  if (size <= 0) return true;
  in.seekg(size - 1);
  return in.get() == '\n';
}

std::function<void(const std::string&)>& LineListener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}

}  // namespace

void AnalyticsLog::SetLineListener(std::function<void(const std::string&)> listener) {
  LineListener() = std::move(listener);
}

AnalyticsLog::~AnalyticsLog() {
  Close();
}

void AnalyticsLog::Close() {
  if (stream) std::fclose(stream);
  stream = nullptr;
  filePath.clear();
  seq = 0;
  writeFailing = false;
}

int64_t AnalyticsLog::ReadLastSeq(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return 0;
  const std::streamoff size = in.tellg();
  // Read the tail and widen it until a readable line turns up, so a long history costs only
  // its last few kilobytes.
  for (std::streamoff window = 64 * 1024;; window *= 4) {
    const std::streamoff start = std::max<std::streamoff>(0, size - window);
    std::string tail(static_cast<size_t>(size - start), '\0');
    in.clear();
    in.seekg(start);
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    tail.resize(static_cast<size_t>(in.gcount()));

    // Only lines that end with a line break are complete; a torn last line is left out.
    size_t end = tail.rfind('\n');
    while (end != std::string::npos) {
      const size_t begin = end == 0 ? std::string::npos : tail.rfind('\n', end - 1);
      const size_t from = begin == std::string::npos ? 0 : begin + 1;
      // The first line of a window that starts mid-file may be cut; it is read in a wider pass.
      if (from == 0 && start > 0) break;
      if (auto value = SeqOf(std::string_view(tail).substr(from, end - from))) return *value;
      if (from == 0) break;
      end = from - 1;
    }
    if (start == 0) return 0;
  }
}

void AnalyticsLog::OpenFor(const std::filesystem::path& file) {
  if (stream) std::fclose(stream);
  stream = nullptr;
  filePath = file;
  writeFailing = false;
  seq = ReadLastSeq(file);
  const bool torn = !EndsWithLineBreak(file);
  stream = std::fopen(file.string().c_str(), "ab");
  if (!stream) {
    writeFailing = true;
    Log::Warning("sdk analytics: cannot open ", file.string(), " (", std::strerror(errno),
                 "); events go to the log only");
    return;
  }
  // Close a crash's torn line so the next record starts on its own line.
  if (torn) {
    std::fputc('\n', stream);
    std::fflush(stream);
  }
}

int64_t AnalyticsLog::Append(std::string_view event, const nlohmann::ordered_json& arguments) {
  const std::filesystem::path wanted = std::filesystem::path(UserData::Directory()) / kFileName;
  if (wanted != filePath) OpenFor(wanted);

  nlohmann::ordered_json record;
  record["seq"] = ++seq;
  record["event"] = event;
  if (arguments.is_object()) {
    for (const auto& [key, value] : arguments.items()) record[key] = value;
  }
  // Texts from the game may hold broken UTF-8; they are written with replacement characters
  // rather than dropping the event.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  Log::Debug("sdk analytics: ", line);
  if (LineListener()) LineListener()(line);

  if (stream) {
    // After a failed write the file may end in part of a line; start on a fresh one.
    if (writeFailing) std::fputc('\n', stream);
    const bool written = std::fwrite(line.data(), 1, line.size(), stream) == line.size() &&
                         std::fputc('\n', stream) != EOF && std::fflush(stream) == 0;
    if (!written && !writeFailing) {
      Log::Warning("sdk analytics: cannot write ", filePath.string(), " (", std::strerror(errno),
                   ")");
    }
    writeFailing = !written;
  }
  return seq;
}

}  // namespace rs
