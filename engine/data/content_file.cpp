#include "engine/data/content_file.h"

#include <zlib.h>

#include <fstream>
#include <sstream>

namespace rs {

namespace {

// A packed file claims its own size in its last four bytes; a damaged one may claim gigabytes.
// Content files are small, so anything past this is treated as damage rather than allocated.
constexpr size_t MAX_UNPACKED_BYTES = 256u * 1024u * 1024u;

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

}  // namespace

bool ContentFile::IsPacked(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::optional<std::string> ContentFile::Unpack(std::string_view bytes, std::string* error) {
  z_stream stream{};
  // 16 + MAX_WBITS: a gzip wrapper, whose checksum zlib verifies at the end.
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
    Fail(error, "the decompressor could not start");
    return std::nullopt;
  }
  std::string out;
  out.reserve(bytes.size() * 4);
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  char chunk[64 * 1024];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    out.append(chunk, sizeof chunk - stream.avail_out);
    if (out.size() > MAX_UNPACKED_BYTES) {
      status = Z_MEM_ERROR;
      break;
    }
    // No progress with input left over means the stream is cut short.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      status = Z_BUF_ERROR;
      break;
    }
  }
  inflateEnd(&stream);
  if (status != Z_STREAM_END) {
    Fail(error, status == Z_MEM_ERROR   ? "the packed file unpacks to more than 256 MB"
                : status == Z_BUF_ERROR ? "the packed file is cut short"
                                        : "the packed file is damaged");
    return std::nullopt;
  }
  if (stream.avail_in != 0) {
    Fail(error, "the packed file has bytes after its end");
    return std::nullopt;
  }
  return out;
}

std::optional<std::string> ContentFile::Read(const std::filesystem::path& file,
                                             std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Fail(error, "could not open " + file.string());
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) {
    Fail(error, "could not read " + file.string());
    return std::nullopt;
  }
  std::string bytes = std::move(buffer).str();
  if (!IsPacked(bytes)) return bytes;
  std::string why;
  std::optional<std::string> unpacked = Unpack(bytes, &why);
  if (!unpacked) Fail(error, file.string() + ": " + why);
  return unpacked;
}

}  // namespace rs
