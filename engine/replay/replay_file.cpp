/*
 * Turns a recorded session into bytes and back, and moves those bytes to and from disk. Encode
 * puts the JSON header and the frame stream into one body, compresses it with zlib and sets 20
 * bytes in front: 8 of magic, 4 of version, 8 of unpacked size. Decode goes the other way and
 * checks sizes and counts against limits before it allocates or loops by them. Writer and Reader
 * must agree byte for byte, because nothing in the stream marks where a field starts.
 */
#include "engine/replay/replay_file.h"

#include <zlib.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace rs {
namespace {

// The body's hard limits: a damaged or hostile file must not make us allocate without end.
constexpr uint64_t kMaxBodyBytes = 64ull << 20;
// At most 65,536 events in one frame, checked before the loop that reads them.
constexpr uint64_t kMaxEventsPerFrame = 1u << 16;
constexpr uint64_t kMaxTextBytes = 1u << 16;
// A day and a half at 60 frames a second; a header claiming more is not believed.
constexpr uint64_t kMaxFrames = 8'000'000;
// The input module's event kinds run from pointer down (0) to focus lost (8).
constexpr int kLastInputKind = 8;

// Little-endian numbers and unsigned LEB128 varints.
class Writer {
 public:
  std::string bytes;
  void U8(uint8_t v) { bytes.push_back(static_cast<char>(v)); }
  // Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes AC 02.
  void Varint(uint64_t v) {
    while (v >= 0x80) {
      U8(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    U8(static_cast<uint8_t>(v));
  }
  // Zigzag moves the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1,
  // -2 become 0, 1, 2, 3.
  void Signed(int64_t v) {
    Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
  }
  // Copies the bits instead of converting the value, so a frame time comes back exactly as
  // recorded.
  void F32(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
  }
  void Text(const std::string& s) {
    Varint(s.size());
    bytes += s;
  }
};

class Reader {
 public:
  // Keeps a reference, so the string must outlive the reader.
  explicit Reader(const std::string& b) : bytes(b) {}
  // Once false it stays false. Reads past the end return zero, so a caller can read several fields
  // and check once afterwards.
  bool ok = true;
  bool AtEnd() const { return at >= bytes.size(); }
  uint8_t U8() {
    if (at >= bytes.size()) {
      ok = false;
      return 0;
    }
    return static_cast<uint8_t>(bytes[at++]);
  }
  uint64_t Varint() {
    uint64_t v = 0;
    // Ten bytes are enough for 64 bits; a tenth that still asks for more is damage.
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = U8();
      if (!ok) return 0;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    ok = false;
    return 0;
  }
  int64_t Signed() {
    const uint64_t u = Varint();
    // Undoes the zigzag: 3 gives 1 ^ -1, which is -2.
    return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
  }
  float F32() {
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(U8()) << (8 * i);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  std::string Text(uint64_t limit = kMaxTextBytes) {
    const uint64_t n = Varint();
    // The position never passes the end, so the subtraction cannot wrap, and a huge length fails
    // here before anything is copied.
    if (!ok || n > limit || n > bytes.size() - at) {
      ok = false;
      return {};
    }
    std::string s = bytes.substr(at, n);
    at += n;
    return s;
  }

 private:
  const std::string& bytes;
  size_t at = 0;
};

// Frame records: a varint count of quiet frames (same time as the last, no events) to skip,
// then one frame: flags (bit 0: new frame time follows), [f32 seconds], varint event count,
// the events. A skip with no frame after it ends the stream.
void EncodeEvents(const std::vector<ReplayFrame>& frames, Writer& w) {
  // Lies below any real frame time, so the first frame writes its own time and the decoder's
  // starting value is not used.
  float seconds = -1;
  uint64_t quiet = 0;
  for (const ReplayFrame& frame : frames) {
    // Five frames of equal time, one with an event and three more quiet ones are stored as skip 0,
    // a frame with its time, skip 4, a frame with the event, skip 3.
    if (frame.seconds == seconds && frame.events.empty()) {
      ++quiet;
      continue;
    }
    w.Varint(quiet);
    quiet = 0;
    const bool newTime = frame.seconds != seconds;
    w.U8(newTime ? 1 : 0);
    if (newTime) w.F32(frame.seconds);
    seconds = frame.seconds;
    w.Varint(frame.events.size());
    for (const ReplayEvent& e : frame.events) {
      // The enum's number goes into the file, so renumbering kinds would change what existing
      // recordings mean. The fields below must match DecodeEvents in order and width.
      w.U8(static_cast<uint8_t>(e.kind));
      switch (e.kind) {
        case ReplayEvent::Kind::Input:
          w.U8(static_cast<uint8_t>(e.inputKind));
          w.Signed(e.id);
          w.U8(e.down ? 1 : 0);
          w.F32(e.value.x);
          w.F32(e.value.y);
          break;
        case ReplayEvent::Kind::ScreenSize:
          w.F32(e.value.x);
          w.F32(e.value.y);
          break;
        case ReplayEvent::Kind::Pause:
          w.U8(e.down ? 1 : 0);
          break;
        case ReplayEvent::Kind::Text:
        case ReplayEvent::Kind::PressButton:
          w.Text(e.text);
          break;
        case ReplayEvent::Kind::AnswerRatePopup:
          w.Signed(e.id);
          break;
        case ReplayEvent::Kind::CloseAd:
          break;
      }
    }
  }
  w.Varint(quiet);  // the stream ends with the trailing quiet frames
}

bool DecodeEvents(Reader& r, std::vector<ReplayFrame>& frames, uint64_t frameCount,
                  std::string* error) {
  float seconds = 0;
  while (true) {
    const uint64_t quiet = r.Varint();
    // frames never holds more than frameCount, so the difference cannot wrap, and a skip cannot
    // grow the list past the header's count.
    if (!r.ok || quiet > frameCount - frames.size()) break;
    frames.insert(frames.end(), quiet, ReplayFrame{seconds, {}});
    // The only good ending: the encoder closes with a skip count, even a zero one, so a stream
    // that stops anywhere else is damaged.
    if (r.AtEnd()) return true;
    if (frames.size() >= frameCount) break;
    const uint8_t flags = r.U8();
    if (flags & 1) seconds = r.F32();
    ReplayFrame frame{seconds, {}};
    const uint64_t count = r.Varint();
    if (!r.ok || count > kMaxEventsPerFrame) break;
    for (uint64_t i = 0; i < count && r.ok; ++i) {
      ReplayEvent e;
      const uint8_t kind = r.U8();
      e.kind = static_cast<ReplayEvent::Kind>(kind);
      switch (e.kind) {
        case ReplayEvent::Kind::Input:
          e.inputKind = r.U8();
          if (e.inputKind > kLastInputKind) {
            if (error) *error = "unknown input kind " + std::to_string(e.inputKind);
            return false;
          }
          e.id = static_cast<int>(r.Signed());
          e.down = r.U8() != 0;
          e.value.x = r.F32();
          e.value.y = r.F32();
          break;
        case ReplayEvent::Kind::ScreenSize:
          e.value.x = r.F32();
          e.value.y = r.F32();
          break;
        case ReplayEvent::Kind::Pause:
          e.down = r.U8() != 0;
          break;
        case ReplayEvent::Kind::Text:
        case ReplayEvent::Kind::PressButton:
          e.text = r.Text();
          break;
        case ReplayEvent::Kind::AnswerRatePopup:
          e.id = static_cast<int>(r.Signed());
          break;
        case ReplayEvent::Kind::CloseAd:
          break;
        default:
          if (error) *error = "unknown event kind " + std::to_string(kind);
          return false;
      }
      frame.events.push_back(std::move(e));
    }
    // Fields read after the data ran out are zeros, so the half-read frame is dropped here.
    if (!r.ok) break;
    frames.push_back(std::move(frame));
  }
  // The breaks above arrive without a message and get this one. It relies on the caller passing in
  // an empty string.
  if (error && error->empty()) *error = "the event stream is damaged";
  return false;
}

}  // namespace

std::string ReplayFile::Encode() const {
  nlohmann::json head = header;
  // Set on a copy, replacing any count the header already had, because Decode compares it with the
  // frames it finds.
  head["frames"] = frames.size();
  Writer body;
  body.Text(head.dump());
  EncodeEvents(frames, body);

  // The largest size the packed data can reach. compress2 replaces it with the size used, and the
  // string is cut to that.
  uLongf packedSize = compressBound(static_cast<uLong>(body.bytes.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
            reinterpret_cast<const Bytef*>(body.bytes.data()),
            static_cast<uLong>(body.bytes.size()), Z_BEST_COMPRESSION);
  packed.resize(packedSize);

  Writer out;
  out.bytes.assign(kMagic, sizeof(kMagic));
  for (int i = 0; i < 4; ++i) out.U8(static_cast<uint8_t>(kVersion >> (8 * i)));
  const uint64_t size = body.bytes.size();
  for (int i = 0; i < 8; ++i) out.U8(static_cast<uint8_t>(size >> (8 * i)));
  out.bytes += packed;
  return out.bytes;
}

std::optional<ReplayFile> ReplayFile::Decode(const std::string& bytes, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<ReplayFile> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (bytes.size() < 20 || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0)
    return fail("not a replay file");
  uint32_t version = 0;
  // Each byte goes through uint8_t because char may be signed, and a value from 0x80 up would then
  // spill ones into the higher bytes.
  for (int i = 0; i < 4; ++i)
    version |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[8 + i])) << (8 * i);
  if (version > kVersion)
    return fail("replay format version " + std::to_string(version) +
                " is newer than this build reads (up to " + std::to_string(kVersion) +
                "); replay it with the build that made it or a newer one");
  if (version == 0) return fail("replay format version 0 is not a version");
  uint64_t size = 0;
  for (int i = 0; i < 8; ++i)
    size |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[12 + i])) << (8 * i);
  // Has to come before the body is allocated, since the size is just a number from the file.
  if (size > kMaxBodyBytes) return fail("the replay claims " + std::to_string(size) + " bytes");
  std::string body(size, '\0');
  uLongf unpacked = static_cast<uLongf>(size);
  const int status = uncompress(reinterpret_cast<Bytef*>(body.data()), &unpacked,
                                reinterpret_cast<const Bytef*>(bytes.data() + 20),
                                static_cast<uLong>(bytes.size() - 20));
  // Data that unpacks to more than the claimed size fails in zlib; data that unpacks to less is
  // caught by the comparison.
  if (status != Z_OK || unpacked != size) return fail("the replay's compressed data is damaged");

  ReplayFile file;
  Reader r(body);
  // The header may be longer than an event's text, so only the body limit applies.
  const std::string headJson = r.Text(kMaxBodyBytes);
  if (!r.ok) return fail("the replay's header is damaged");
  try {
    file.header = nlohmann::json::parse(headJson);
  } catch (const nlohmann::json::exception& e) {
    return fail(std::string("the replay's header is not JSON: ") + e.what());
  }
  if (!file.header.is_object() || !file.header.contains("frames") ||
      !file.header["frames"].is_number_unsigned())
    return fail("the replay's header has no frame count");
  const uint64_t frameCount = file.header["frames"].get<uint64_t>();
  // A skip of a few bytes can stand for millions of frames, so the body limit alone does not bound
  // the memory used.
  if (frameCount > kMaxFrames)
    return fail("the replay claims " + std::to_string(frameCount) +
                " frames, more than a replay holds");
  std::string why;
  if (!DecodeEvents(r, file.frames, frameCount, &why)) return fail(why);
  // A stream can end properly and still be short, which DecodeEvents accepts.
  if (file.frames.size() != frameCount)
    return fail("the replay holds " + std::to_string(file.frames.size()) +
                " frames, its header says " + std::to_string(frameCount));
  return file;
}

bool ReplayFile::Write(const std::filesystem::path& file, std::string* error) const {
  const std::string bytes = Encode();
  // Written next to the target and renamed, so a crash never leaves half a replay.
  std::filesystem::path temporary = file;
  temporary += ".part";
  {
    // The enclosing block closes the stream before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Also catches a file that could not be opened, since writing to such a stream leaves it
    // failed.
    if (!out) {
      if (error) *error = "cannot write " + temporary.string();
      return false;
    }
  }
  std::error_code ec;
  // Replaces an existing target. With the error code it reports failure instead of throwing.
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    if (error) *error = "cannot write " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

std::optional<ReplayFile> ReplayFile::Read(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gives an empty string, which Decode refuses as too short.
  return Decode(text.str(), error);
}

}  // namespace rs
