#pragma once
// ContentFile: reads one content file whole. The shipped content folder is packed at build time
// (tools/content/pack_content.py) with each file gzip-compressed under its own name, so paths
// and folder listings stay as in the repository; a file that starts with gzip's magic bytes is
// inflated here, any other file is read as it stands. No JSON, WAV, OGG, PNG or TTF file starts
// with those bytes, so the designers' plain folder and the packed one both load.
//
//   std::string error;
//   std::optional<std::string> text = rs::ContentFile::Read(root / "project_settings.json",
//   &error);

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rs {

class ContentFile {
 public:
  // The file's bytes (inflated when packed), or nothing with `error` set: the file is missing or
  // unreadable, or it is packed and damaged (cut short, bad checksum, not gzip after all).
  static std::optional<std::string> Read(const std::filesystem::path& file,
                                         std::string* error = nullptr);
  // True when `bytes` start like a packed (gzip) file.
  static bool IsPacked(std::string_view bytes);
  // Inflates packed bytes; nothing, with `error` set, when they are damaged.
  static std::optional<std::string> Unpack(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace rs
