#pragma once
// SessionIdentity: what a replay must be played with to repeat its recording exactly — the
// same build of the game (its executable's checksum, with a readable label) and the same
// content (a checksum per file under the content folder). Compare names every difference.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace rs {

struct SessionIdentity {
  std::string buildLabel;  // compiler and build type, for people
  std::string buildChecksum;
  // Content file (relative, '/'-separated) -> checksum, in path order.
  std::vector<std::pair<std::string, std::string>> contentFiles;

  // This process and the content folder it reads.
  static SessionIdentity OfThisRun(const std::filesystem::path& contentDir);

  nlohmann::json ToJson() const;
  static SessionIdentity FromJson(const nlohmann::json& json);

  // Every way `other` (this run) differs from this (the recording), one line each; empty when
  // they match.
  std::vector<std::string> Compare(const SessionIdentity& other) const;
};

// crc32 of a file's bytes as 8 hex digits; empty when it cannot be read.
std::string FileChecksum(const std::filesystem::path& file);

}  // namespace rs
