// The replay file: what goes in comes out, quiet frames cost next to nothing, and a file from a
// future version or a damaged one is refused with a reason.
#include "engine/replay/replay_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

namespace rs {
namespace {

// Builds replays by hand, sends them through Encode and Decode or Write and Read, and compares
// what comes back. Small helpers make single events and one richly filled sample, while another
// packs its bytes without the encoder, so that a header and a frame run that disagree can reach
// Decode. The refusal tests start from a good encoding and change one thing each, so they depend
// on the byte layout: magic, four version bytes, eight size bytes, then zlib data.
ReplayEvent Input(int kind, int id, bool down, Vector2 at) {
  ReplayEvent e;
  e.kind = ReplayEvent::Kind::Input;
  e.inputKind = kind;
  e.id = id;
  e.down = down;
  e.value = at;
  return e;
}

ReplayEvent Named(ReplayEvent::Kind kind, std::string text, int id = 0) {
  ReplayEvent e;
  e.kind = kind;
  e.text = std::move(text);
  e.id = id;
  return e;
}

// A file made by hand: a header text and one run of quiet frames, packed as the format says.
std::string Forged(const std::string& header, uint64_t quietFrames) {
  std::string body;
  // Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
  // 0x02, and 5 stays a single byte.
  auto varint = [&body](uint64_t v) {
    while (v >= 0x80) {
      body.push_back(static_cast<char>(v | 0x80));
      v >>= 7;
    }
    body.push_back(static_cast<char>(v));
  };
  varint(header.size());
  body += header;
  varint(quietFrames);
  // compress2 reads packedSize as the room available and overwrites it with the bytes used, so the
  // string starts at the worst case and is cut afterwards.
  uLongf packedSize = compressBound(static_cast<uLong>(body.size()));
  std::string packed(packedSize, '\0');
  compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
            reinterpret_cast<const Bytef*>(body.data()), static_cast<uLong>(body.size()), 9);
  packed.resize(packedSize);
  std::string out(ReplayFile::kMagic, sizeof(ReplayFile::kMagic));
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(ReplayFile::kVersion >> (8 * i)));
  // The size is that of the unpacked body, lowest byte first. It is widened to 64 bits because the
  // last shift is by 56.
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>(uint64_t{body.size()} >> (8 * i)));
  return out + packed;
}

ReplayFile Sample() {
  ReplayFile file;
  file.header = {{"seed", 7}, {"scene", "SampleScene"}};
  file.frames.resize(500, ReplayFrame{1.0f / 60.0f, {}});
  file.frames[0].events = {Input(0, 7, true, {270, 240}), Input(1, 7, false, {280.5f, 250.25f})};
  file.frames[3].seconds = 0.031f;  // a slow frame in a window
  file.frames[3].events = {Named(ReplayEvent::Kind::PressButton, "SampleScene|Canvas#2/Revive#0"),
                           Named(ReplayEvent::Kind::AnswerRatePopup, "", 1),
                           Named(ReplayEvent::Kind::Text, "héllo"),
                           Named(ReplayEvent::Kind::CloseAd, "")};
  ReplayEvent size;
  size.kind = ReplayEvent::Kind::ScreenSize;
  size.value = {720, 1280};
  ReplayEvent pause;
  pause.kind = ReplayEvent::Kind::Pause;
  pause.down = true;
  // Values at the edges: a negative id, a negative coordinate and a very large one must all
  // survive the round trip.
  file.frames[499].events = {size, pause, Input(4, 32, true, {0, 0}),
                             Input(0, -1, false, {-3, 1e9f})};
  return file;
}

TEST(ReplayFileTest, WhatIsWrittenIsReadBackFrameByFrame) {
  const ReplayFile written = Sample();
  std::string error;
  const std::optional<ReplayFile> read = ReplayFile::Decode(written.Encode(), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->header["seed"], 7);
  EXPECT_EQ(read->header["scene"], "SampleScene");
  ASSERT_EQ(read->frames.size(), written.frames.size());
  for (size_t i = 0; i < written.frames.size(); ++i) {
    // Exact equality, not a tolerance: a replay must step by the very same float the recording
    // used.
    EXPECT_EQ(read->frames[i].seconds, written.frames[i].seconds) << "frame " << i;
    EXPECT_EQ(read->frames[i].events, written.frames[i].events) << "frame " << i;
  }
}

TEST(ReplayFileTest, QuietFramesCostAlmostNothing) {
  ReplayFile file;
  file.frames.resize(100000, ReplayFrame{1.0f / 60.0f, {}});
  // Even one bit per frame would take 12500 bytes, so this passes only if equal quiet frames are
  // stored as a run.
  EXPECT_LT(file.Encode().size(), 200u);
}

TEST(ReplayFileTest, AFileFromAFutureVersionIsRefusedWithItsVersion) {
  std::string bytes = Sample().Encode();
  // Index 8 is the lowest version byte, right after the magic.
  bytes[8] = static_cast<char>(ReplayFile::kVersion + 1);
  std::string error;
  EXPECT_FALSE(ReplayFile::Decode(bytes, &error));
  EXPECT_NE(error.find("version " + std::to_string(ReplayFile::kVersion + 1)), std::string::npos)
      << error;
  EXPECT_NE(error.find("newer"), std::string::npos) << error;
}

TEST(ReplayFileTest, DamagedFilesAreRefusedNeverTrusted) {
  const std::string good = Sample().Encode();
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string wrongMagic = good;
  wrongMagic[0] = 'X';
  std::string hugeSize = good;
  // Index 19 is the highest of the eight size bytes (12 to 19), so the claimed size becomes at
  // least 0x7f shifted left by 56 bits, about 9e18 bytes.
  hugeSize[19] = static_cast<char>(0x7f);
  std::string flipped = good;
  // XOR with a nonzero value changes the byte whatever it held before.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5a);
  // In the first forged case header and run agree on the count, so a check that compares the two
  // cannot refuse it; in the second, 2 claimed frames meet a run of 5.
  const Case cases[] = {
      {"empty", ""},
      {"not a replay", "hello world, this is text"},
      {"wrong magic", wrongMagic},
      {"absurd size", hugeSize},
      {"cut short", good.substr(0, good.size() - 9)},
      {"flipped byte", flipped},
      {"endless quiet frames", Forged(R"({"frames": 9000000000000})", 9000000000000ull)},
      {"more frames than claimed", Forged(R"({"frames": 2})", 5)}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ReplayFile::Decode(c.bytes, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(ReplayFileTest, WritesThroughATemporaryFileAndReadsFromDisk) {
  std::string pattern = (std::filesystem::temp_directory_path() / "replay-file-XXXXXX").string();
  // mkdtemp replaces the X's inside the string itself, so pattern holds the real folder name only
  // after this call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::filesystem::path file = folder / "session.rsreplay";
  std::string error;
  ASSERT_TRUE(Sample().Write(file, &error)) << error;
  EXPECT_FALSE(std::filesystem::exists(folder / "session.rsreplay.part"));
  const std::optional<ReplayFile> read = ReplayFile::Read(file, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->frames.size(), 500u);
  EXPECT_FALSE(ReplayFile::Read(folder / "missing.rsreplay", &error));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rs
