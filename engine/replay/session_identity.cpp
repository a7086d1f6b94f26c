/*
 * Fingerprints the running build and the content folder, so that a recording can be matched
 * against the run that wants to play it. OfThisRun gathers CRC-32 checksums, ToJson and FromJson
 * carry them through the replay header, and Compare lists what differs. Content files are kept as
 * sorted pairs of relative name and checksum.
 */
#include "engine/replay/session_identity.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <system_error>

namespace rs {
namespace {

std::string BuildLabel() {
  std::string label;
#if defined(__clang__)
  // Clang defines __GNUC__ as well, so it has to be tested first.
  label = "clang " __clang_version__;
#elif defined(__GNUC__)
  label = "g++ " __VERSION__;
#else
  label = "unknown compiler";
#endif
#ifdef NDEBUG
  label += ", optimised";
#else
  label += ", debug";
#endif
#if defined(__SANITIZE_ADDRESS__)
  label += ", sanitizers";
#endif
  return label;
}

// Padded to eight digits, so 0x1a2b becomes 00001a2b and equal checksums are equal text.
std::string Hex(uLong crc) {
  char text[16];
  std::snprintf(text, sizeof(text), "%08lx", static_cast<unsigned long>(crc));
  return text;
}

}  // namespace

// Empty text means the file could not be opened; an empty file gives 00000000.
std::string FileChecksum(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  uLong crc = crc32(0L, Z_NULL, 0);
  std::vector<char> buffer(1 << 16);
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read usually comes up short and fails the stream, yet its bytes count: a file of
    // 100,000 bytes comes as 65,536 and then 34,464.
    const std::streamsize n = in.gcount();
    if (n > 0)
      crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer.data()), static_cast<uInt>(n));
  }
  return Hex(crc);
}

SessionIdentity SessionIdentity::OfThisRun(const std::filesystem::path& contentDir) {
  SessionIdentity identity;
  identity.buildLabel = BuildLabel();
  std::error_code ec;
  // The executable itself: any rebuild may change floating-point results or timings.
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  identity.buildChecksum = ec ? std::string("unknown") : FileChecksum(self);
  // An error while stepping arrives through ec and ends the walk, where a plain ++ would throw.
  for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    // Relative and with forward slashes, so the content folder may lie elsewhere at replay:
    // content/ui/a.json under content is ui/a.json.
    const std::string name = std::filesystem::relative(it->path(), contentDir, ec).generic_string();
    identity.contentFiles.emplace_back(name, FileChecksum(it->path()));
  }
  // The order of a directory walk is unspecified; sorting makes equal folders give equal lists.
  std::sort(identity.contentFiles.begin(), identity.contentFiles.end());
  return identity;
}

nlohmann::json SessionIdentity::ToJson() const {
  nlohmann::json files = nlohmann::json::object();
  for (const auto& [name, sum] : contentFiles) files[name] = sum;
  return {{"build", {{"label", buildLabel}, {"checksum", buildChecksum}}}, {"content", files}};
}

// A missing or wrongly typed part is passed over, not thrown on, which leaves the judgement to
// Compare.
SessionIdentity SessionIdentity::FromJson(const nlohmann::json& json) {
  SessionIdentity identity;
  if (!json.is_object()) return identity;
  const nlohmann::json& build = json.value("build", nlohmann::json::object());
  if (build.is_object()) {
    if (build.contains("label") && build["label"].is_string()) identity.buildLabel = build["label"];
    if (build.contains("checksum") && build["checksum"].is_string())
      identity.buildChecksum = build["checksum"];
  }
  const nlohmann::json& content = json.value("content", nlohmann::json::object());
  if (content.is_object())
    for (const auto& [name, sum] : content.items())
      identity.contentFiles.emplace_back(name, sum.is_string() ? sum.get<std::string>() : "");
  std::sort(identity.contentFiles.begin(), identity.contentFiles.end());
  return identity;
}

// Only checksums decide; the build label just makes the message readable. Recorded files a and b
// against a changed b and an added c give three lines: a gone, b changed, c new.
std::vector<std::string> SessionIdentity::Compare(const SessionIdentity& now) const {
  std::vector<std::string> out;
  if (buildChecksum != now.buildChecksum)
    out.push_back("recorded with another build of the game (" + buildLabel + ", checksum " +
                  buildChecksum + "; this is " + now.buildLabel + ", checksum " +
                  now.buildChecksum + ")");
  std::map<std::string, std::string> recorded(contentFiles.begin(), contentFiles.end());
  std::map<std::string, std::string> current(now.contentFiles.begin(), now.contentFiles.end());
  for (const auto& [name, sum] : recorded) {
    auto it = current.find(name);
    if (it == current.end())
      out.push_back("content file " + name + " is gone since the recording");
    else if (it->second != sum)
      out.push_back("content file " + name + " changed since the recording");
  }
  for (const auto& [name, sum] : current)
    if (!recorded.count(name))
      out.push_back("content file " + name + " is new since the recording");
  return out;
}

}  // namespace rs
