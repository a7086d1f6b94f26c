/*
 * Checks the ways a clip comes into being: decoded from WAV or OGG bytes, built from raw samples,
 * rendered on first read, or mixed by the synth. WAV input is written in memory, so its frame
 * counts and sample values are known in advance, while the OGG tests read the game's own effect
 * files through two small helpers. No test here opens an audio device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio.h"
#include "tests/engine/audio/audio_test_support.h"

namespace rs {
namespace {

using testing::Wav;

TEST(AudioClipTest, WavFilesOfEveryCommonFormatLoadWithTheirLength) {
  struct Case {
    int format, bits, channels, rate, frames;
  };
  // The frame count covers all channels at once while the data holds every channel's values, so
  // 11025 stereo frames make 22050 values. The last case is a single stereo frame.
  for (Case k : {Case{1, 16, 1, 44100, 22050}, Case{1, 8, 2, 22050, 11025},
                 Case{3, 32, 2, 48000, 12000}, Case{1, 16, 2, 16000, 1}}) {
    SCOPED_TRACE(std::to_string(k.bits) + " bits, " + std::to_string(k.channels) + " channels");
    std::string error;
    auto clip =
        AudioClip::FromMemory("test", Wav(k.format, k.bits, k.channels, k.rate, k.frames), &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->samples(), k.frames);
    EXPECT_EQ(clip->channels(), k.channels);
    EXPECT_EQ(clip->frequency(), k.rate);
    EXPECT_DOUBLE_EQ(clip->lengthPrecise(), static_cast<double>(k.frames) / k.rate);
    EXPECT_EQ(clip->data().size(), static_cast<size_t>(k.frames * k.channels));
  }
}

TEST(AudioClipTest, SamplesSurviveTheConversionTo16Bits) {
  auto clip = AudioClip::FromMemory("float", Wav(3, 32, 1, 8000, 100));
  ASSERT_TRUE(clip);
  // With one channel the index is also the frame number in the sine that was written. The
  // tolerance is about 6.5 steps of 1/32767, which leaves room for rounding.
  for (int i = 0; i < 100; ++i)
    EXPECT_NEAR(clip->data()[static_cast<size_t>(i)] / 32767.0, 0.5 * std::sin(i * 0.05), 2e-4)
        << i;
}

TEST(AudioClipTest, FilesAreReadFromDisk) {
  auto dir =
      std::filesystem::temp_directory_path() / ("rs_audio_clip_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The stream has its own block so that its destructor flushes and closes the file before the
    // load; until then, bytes may still sit in its buffer.
    std::ofstream out(dir / "coin.wav", std::ios::binary);
    std::string bytes = Wav(1, 16, 1, 44100, 4410);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  std::string error;
  auto clip = AudioClip::FromFile(dir / "coin.wav", &error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "coin");
  EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  EXPECT_FALSE(AudioClip::FromFile(dir / "missing.ogg", &error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
  std::filesystem::remove_all(dir);
}

TEST(AudioClipTest, BrokenFilesGiveAnErrorNotAClip) {
  std::string wav = Wav(1, 16, 1, 44100, 1000);
  std::mt19937 noise(7);
  std::string random(4096, '\0');
  for (char& c : random) c = static_cast<char>(noise());
  struct Case {
    std::string bytes;
    const char* expected;
  };
  // The leading bytes decide which error is due: noise after OggS must fail as Vorbis, not as an
  // unknown type. Cutting the WAV at 30 bytes leaves 20 bytes of headers and 10 of the 16 format
  // bytes. The last case gives its length because the literal contains zero bytes, where a plain C
  // string would end.
  const Case cases[] = {
      {"", "neither a WAV nor an OGG"},
      {random, "neither a WAV nor an OGG"},
      {"OggS" + random, "not a readable OGG Vorbis file"},
      {wav.substr(0, 30), "not a readable WAV file"},
      {std::string("RIFF\x10\x00\x00\x00WAVEjunkjunk", 20), "not a readable WAV file"},
  };
  for (const Case& k : cases) {
    std::string error;
    EXPECT_FALSE(AudioClip::FromMemory("broken", k.bytes, &error));
    EXPECT_NE(error.find(k.expected), std::string::npos) << error;
    EXPECT_NE(error.find("'broken'"), std::string::npos) << error;
  }
}

// Does not descend into folders such as Music. Directory order is unspecified, so callers can't
// rely on which file comes first.
std::vector<std::filesystem::path> ShippedEffects() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(ROADSQUAD_CONTENT_DIR) / "resources" / "Audio"))
    if (entry.path().extension() == ".ogg") files.push_back(entry.path());
  return files;
}

// Binary mode avoids line-end translation. A file that can't be opened gives an empty string, so
// callers must check the size.
std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The effects ship as OGG Vorbis: each decodes to the generator's mono 22050 Hz and is heard.
TEST(AudioClipTest, ShippedEffectsDecodeAndAreHeard) {
  const std::vector<std::filesystem::path> effects = ShippedEffects();
  ASSERT_FALSE(effects.empty());
  for (const auto& file : effects) {
    SCOPED_TRACE(file.filename().string());
    std::string error;
    auto clip = AudioClip::FromFile(file, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_GT(clip->length(), 0.03f);
    // Summed as double because one squared sample can reach about 1.07e9, and a few of those
    // overflow an int. The limit of 0.01 is a level of about 328 out of 32767. A clip without
    // samples gives 0 / 0, a NaN, which fails the check too.
    double sum = 0;
    for (int16_t sample : clip->data()) sum += double(sample) * sample;
    const double rms = std::sqrt(sum / double(clip->data().size())) / 32767.0;
    EXPECT_GT(rms, 0.01);
  }
}

// A damaged sound file is an error or a shorter sound, never a crash or a read past its end.
TEST(AudioClipTest, DamagedOggFilesGiveAnErrorOrWhatWasReadable) {
  const std::vector<std::filesystem::path> effects = ShippedEffects();
  ASSERT_FALSE(effects.empty());
  const std::string good = ReadBytes(effects.front());
  // Keeps the cuts and flips below inside the file: for a shorter one, size() - 20 could wrap
  // round to a huge index.
  ASSERT_GT(good.size(), 200u);
  auto flipped = [&](size_t at) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0xff);
    return bytes;
  };
  const std::string cases[] = {
      good.substr(0, 10), good.substr(0, 60),       good.substr(0, good.size() / 2),
      flipped(30),        flipped(good.size() / 3), flipped(good.size() - 20)};
  for (const std::string& bytes : cases) {
    std::string error;
    auto clip = AudioClip::FromMemory("damaged", bytes, &error);
    // Both outcomes pass, since what can be decoded depends on where the damage lies. A clip that
    // loads may hold at most ten seconds of mono values, 220500 at 22050 Hz.
    if (!clip) {
      EXPECT_NE(error.find("'damaged'"), std::string::npos) << error;
    } else {
      EXPECT_LE(clip->data().size(), size_t(clip->frequency()) * 10);
    }
  }
}

TEST(AudioClipTest, SampleInputIsChecked) {
  std::string error;
  EXPECT_FALSE(AudioClip::FromSamples("a", {}, 1, 44100, &error));
  EXPECT_FALSE(AudioClip::FromSamples("b", {1, 2}, 0, 44100, &error));
  EXPECT_FALSE(AudioClip::FromSamples("c", {1, 2}, 1, 10, &error));
  auto odd = AudioClip::FromSamples("d", {1, 2, 3}, 2, 44100, &error);
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->samples(), 1) << "a half frame at the end is dropped";
  // Out-of-range values are clamped to a symmetric scale, so the lowest result is -32767 and not
  // -32768. NaN becomes silence.
  auto clamped = AudioClip::FromFloatSamples("e", {2.0f, -2.0f, NAN}, 1, 8000);
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->data(), (std::vector<int16_t>{32767, -32767, 0}));
}

TEST(AudioSynthTest, RenderedLengthIsTheDurationInWholeFrames) {
  struct Case {
    std::vector<float> durations;
    std::vector<float> starts;
    int rate;
    int frames;
  };
  // The length runs to the latest end of a voice, not to the sum of durations: 0.25 + 0.1 seconds
  // at 44100 Hz is 15435 frames. The last case is only 0.08 of a frame.
  const Case cases[] = {
      {{0.2f}, {0}, 44100, 8820},
      {{0.1f, 0.3f}, {0, 0}, 44100, 13230},
      {{0.1f, 0.1f}, {0, 0.25f}, 44100, 15435},  // a later layer sets the end
      {{0.12f}, {0}, 22050, 2646},
      {{0.00001f}, {0}, 8000, 0},  // rounds to nothing: rendered as one frame
  };
  for (const Case& k : cases) {
    std::vector<SynthVoice> voices;
    for (size_t i = 0; i < k.durations.size(); ++i) {
      SynthVoice v;
      v.duration = k.durations[i];
      v.startTime = k.starts[i];
      voices.push_back(v);
    }
    EXPECT_EQ(AudioSynth::FrameCount(voices, k.rate), k.frames);
    auto clip = AudioSynth::Render("s", voices, k.rate);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), std::max(1, k.frames));
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_DOUBLE_EQ(clip->lengthPrecise(), static_cast<double>(std::max(1, k.frames)) / k.rate);
    // The length was told before any sample was mixed; the mix has exactly that many.
    EXPECT_EQ(clip->data().size(), static_cast<size_t>(std::max(1, k.frames)));
  }
}

TEST(AudioClipTest, DeferredSamplesAreMadeOnceOnFirstReadAndKeepTheToldLength) {
  struct Case {
    const char* name;
    int frames, channels, rate;
    size_t rendered;  // what the render gives (too few or too many are evened out)
    bool valid;
  };
  // The short render gives 150 values where 100 stereo frames need 200, and the long one gives 40
  // where 10 are needed. The refused length is 1801 seconds, one over the limit.
  const Case cases[] = {
      {"exact", 100, 1, 8000, 100, true},
      {"short", 100, 2, 8000, 150, true},
      {"long", 10, 1, 8000, 40, true},
      {"no frames", 0, 1, 8000, 0, false},
      {"bad rate", 100, 1, 10, 100, false},
      {"too many channels", 100, 9, 8000, 900, false},
      {"longer than half an hour", 8000 * 1801, 1, 8000, 0, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    int renders = 0;
    std::string error;
    auto clip = AudioClip::Deferred(
        k.name, k.frames, k.channels, k.rate,
        [&renders, n = k.rendered] {
          // The counter is captured by reference, so it must outlive the clip; declaring it first
          // ensures that.
          ++renders;
          return std::vector<int16_t>(n, 7);
        },
        &error);
    if (!k.valid) {
      EXPECT_FALSE(clip);
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), k.frames);
    EXPECT_DOUBLE_EQ(clip->lengthPrecise(), static_cast<double>(k.frames) / k.rate);
    EXPECT_EQ(renders, 0) << "nothing is mixed until someone reads the samples";
    const size_t expected = static_cast<size_t>(k.frames * k.channels);
    EXPECT_EQ(clip->data().size(), expected);
    // The repeated read is deliberate: the count of 1 below shows that the first result was kept.
    EXPECT_EQ(clip->data().size(), expected);
    EXPECT_EQ(renders, 1);
    EXPECT_EQ(clip->data().front(), 7);
  }
}

TEST(AudioSynthTest, PresetsSoundAndAreRepeatable) {
  struct Case {
    const char* name;
    std::vector<SynthVoice> voices;
    float minLength, maxLength;
  };
  const Case presets[] = {
      {"Shot", AudioSynth::Shot(), 0.05f, 0.3f},
      {"Explosion", AudioSynth::Explosion(), 0.5f, 1.5f},
      {"Pickup", AudioSynth::Pickup(), 0.1f, 0.4f},
      {"Click", AudioSynth::Click(), 0.01f, 0.1f},
  };
  for (const Case& p : presets) {
    SCOPED_TRACE(p.name);
    auto a = AudioSynth::Render(p.name, p.voices);
    auto b = AudioSynth::Render(p.name, p.voices);
    ASSERT_TRUE(a && b);
    EXPECT_GE(a->length(), p.minLength);
    EXPECT_LE(a->length(), p.maxLength);
    EXPECT_EQ(a->data(), b->data()) << "the same settings give the same samples";
    int peak = 0;
    for (int16_t s : a->data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_LT(std::abs(static_cast<int>(a->data().back())), 100)
        << "the envelope ends near silence: no click";
  }
}

TEST(AudioSynthTest, EnvelopeShapesTheLoudness) {
  SynthVoice v;
  v.waveform = Waveform::Square;
  v.frequency = 100;
  v.duration = 1.0f;
  v.volume = 1.0f;
  // In order: attack, decay, sustain level, release. A square wave is at full swing throughout, so
  // a sample's magnitude is the envelope itself. The release ends with the sound and so starts at
  // 1.0 - 0.2 = 0.8 seconds; at 0.9 the sustain level of 0.5 has fallen by half, to 0.25.
  v.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
  auto clip = AudioSynth::Render("env", v, 1000);
  ASSERT_TRUE(clip);
  auto at = [&](double seconds) {
    return std::abs(clip->data()[static_cast<size_t>(seconds * 1000)]) / 32767.0;
  };
  EXPECT_NEAR(at(0.05), 0.5, 0.02) << "half way up the attack";
  EXPECT_NEAR(at(0.5), 0.5, 0.02) << "sustain";
  EXPECT_NEAR(at(0.9), 0.25, 0.02) << "half way through the release";
}

}  // namespace
}  // namespace rs
