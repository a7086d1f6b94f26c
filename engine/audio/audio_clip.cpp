/*
 * Makes audio clips of interleaved 16-bit samples from files, bytes in memory, sample lists or a
 * render callback. FromFile reads the bytes and passes them to FromMemory, which picks a decoder
 * by the leading bytes and sends the result through FromSamples, where channels, rate and length
 * are checked. Deferred makes the same checks on a promised frame count and leaves the samples to
 * Render. A refused clip comes back as null with a message in the optional error string. Resolve
 * depends on a process-wide resolver that SetResolver must install first.
 */
#include "engine/audio/audio_clip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/audio/audio_voice.h"
#include "engine/core/log.h"
#include "engine/data/content_file.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace rs {
namespace {

// A static inside a function is set up on first use, so installing a resolver works even from
// another file's static initialisation.
AudioClip::Resolver& TheResolver() {
  static AudioClip::Resolver resolver = nullptr;
  return resolver;
}

// Longer than any sound the game plays; a larger header is a broken or hostile file.
constexpr double MAX_CLIP_SECONDS = 60.0 * 30.0;

// Always returns false so that a decoder can report and leave in one statement.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// Changes only the sample format, to 16-bit in the machine's byte order. Channels and rate are the
// same on both sides of the conversion and are handed back as the file gave them.
bool DecodeWav(const std::string& name, std::string_view bytes, std::vector<int16_t>& out,
               int& channels, int& rate, std::string* error) {
  // SDL reads the caller's bytes in place without copying. The cast to int holds because
  // FromMemory has already refused anything above INT32_MAX.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return Fail(error, "audio clip '" + name + "': " + SDL_GetError());
  SDL_AudioSpec source;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 tells SDL to close the stream itself, on failure as well, so no path here closes it.
  if (!SDL_LoadWAV_RW(rw, 1, &source, &buffer, &length))
    return Fail(error,
                "audio clip '" + name + "': not a readable WAV file (" + SDL_GetError() + ")");
  channels = source.channels;
  rate = source.freq;
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, source.format, source.channels, source.freq, AUDIO_S16SYS, source.channels,
                        source.freq) < 0) {
    SDL_FreeWAV(buffer);
    return Fail(error, "audio clip '" + name + "': unsupported WAV sample format");
  }
  // SDL converts in place, so the buffer needs room for the largest stage of the work: 1000 bytes
  // of 8-bit sound end up as 2000 bytes of 16-bit. The floor of 1 keeps space for at least the
  // source.
  std::vector<uint8_t> work(static_cast<size_t>(length) *
                            static_cast<size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(work.data(), buffer, length);
  SDL_FreeWAV(buffer);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  // SDL_ConvertAudio is what fills in len_cvt, so when no conversion is needed the source length
  // has to stand.
  size_t converted = length;
  if (cvt.needed) {
    if (SDL_ConvertAudio(&cvt) != 0)
      return Fail(error, "audio clip '" + name + "': WAV conversion failed");
    converted = static_cast<size_t>(cvt.len_cvt);
  }
  // Whole samples only: 5 bytes give 2 samples and the odd byte is dropped.
  out.resize(converted / sizeof(int16_t));
  std::memcpy(out.data(), work.data(), out.size() * sizeof(int16_t));
  return true;
}

bool DecodeOgg(const std::string& name, std::string_view bytes, std::vector<int16_t>& out,
               int& channels, int& rate, std::string* error) {
  short* samples = nullptr;
  // The count returned is per channel, so 100 stereo frames mean 200 values to copy. The buffer is
  // allocated by the decoder and must be freed here on every path; freeing null is harmless.
  int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()), &channels, &rate, &samples);
  if (frames < 0 || !samples) {
    std::free(samples);
    return Fail(error, "audio clip '" + name + "': not a readable OGG Vorbis file");
  }
  out.assign(samples,
             samples + static_cast<size_t>(frames) * static_cast<size_t>(std::max(channels, 0)));
  std::free(samples);
  return true;
}

}  // namespace

// Divides by channels and frequency without checking, so the factories must refuse zero
// beforehand. The frame count uses data_, as the data parameter has been moved from by then.
AudioClip::AudioClip(std::string name, std::vector<int16_t> data, int channels, int frequency)
    : name_(std::move(name)), data_(std::move(data)), channels_(channels), frequency_(frequency) {
  frames_ = static_cast<int>(data_.size() / static_cast<size_t>(channels_));
  length_ = static_cast<float>(static_cast<double>(frames_) / frequency_);
}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name,
                                                  std::vector<int16_t> interleaved, int channels,
                                                  int sampleRate, std::string* error) {
  // Must come before the divisions by channels and sampleRate below.
  if (channels < 1 || channels > 8) {
    Fail(error, "audio clip '" + name + "': " + std::to_string(channels) + " channels");
    return nullptr;
  }
  if (sampleRate < 1000 || sampleRate > 384000) {
    Fail(error, "audio clip '" + name + "': sample rate " + std::to_string(sampleRate) + " Hz");
    return nullptr;
  }
  if (interleaved.size() < static_cast<size_t>(channels)) {
    Fail(error, "audio clip '" + name + "': no samples");
    return nullptr;
  }
  // Values over channels over rate gives seconds, worked out in double. At 48000 Hz stereo the
  // limit of 1800 seconds is 172800000 values; exactly that many still passes.
  if (static_cast<double>(interleaved.size()) / channels / sampleRate > MAX_CLIP_SECONDS) {
    Fail(error, "audio clip '" + name + "': longer than half an hour");
    return nullptr;
  }
  // Cuts a broken last frame: 7 stereo values become 6, which is 3 frames. The check for no
  // samples above ensures that at least one whole frame is left.
  interleaved.resize(interleaved.size() / static_cast<size_t>(channels) *
                     static_cast<size_t>(channels));
  return std::shared_ptr<AudioClip>(
      new AudioClip(std::move(name), std::move(interleaved), channels, sampleRate));
}

// Scales by 32767 on both sides, so 1 gives 32767, -1 gives -32767 and 0.5 rounds up to 16384.
// Values beyond the range are clamped, while NaN and the infinities become silence.
std::vector<int16_t> AudioClip::ToSamples(const std::vector<float>& interleaved) {
  std::vector<int16_t> samples(interleaved.size());
  for (size_t i = 0; i < interleaved.size(); ++i) {
    float v = std::isfinite(interleaved[i]) ? std::clamp(interleaved[i], -1.0f, 1.0f) : 0.0f;
    samples[i] = static_cast<int16_t>(std::lround(v * 32767.0f));
  }
  return samples;
}

std::shared_ptr<AudioClip> AudioClip::FromFloatSamples(std::string name,
                                                       const std::vector<float>& interleaved,
                                                       int channels, int sampleRate,
                                                       std::string* error) {
  return FromSamples(std::move(name), ToSamples(interleaved), channels, sampleRate, error);
}

// The render function is only stored here, so frames and length are known before any sample
// exists. Frames count per channel, which is why the length is not divided by channels.
std::shared_ptr<AudioClip> AudioClip::Deferred(std::string name, int frames, int channels,
                                               int sampleRate,
                                               std::function<std::vector<int16_t>()> render,
                                               std::string* error) {
  if (channels < 1 || channels > 8) {
    Fail(error, "audio clip '" + name + "': " + std::to_string(channels) + " channels");
    return nullptr;
  }
  if (sampleRate < 1000 || sampleRate > 384000) {
    Fail(error, "audio clip '" + name + "': sample rate " + std::to_string(sampleRate) + " Hz");
    return nullptr;
  }
  if (frames < 1 || !render) {
    Fail(error, "audio clip '" + name + "': no samples");
    return nullptr;
  }
  if (static_cast<double>(frames) / sampleRate > MAX_CLIP_SECONDS) {
    Fail(error, "audio clip '" + name + "': longer than half an hour");
    return nullptr;
  }
  // Built with no data, the clip starts with 0 frames and length 0; the next lines put the
  // promised values in their place.
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), {}, channels, sampleRate));
  clip->frames_ = frames;
  clip->length_ = static_cast<float>(static_cast<double>(frames) / sampleRate);
  clip->render_ = std::move(render);
  return clip;
}

// Call it only while render_ is set. The function is moved out and cleared first, so it runs once
// and whatever it captured is released when this returns.
void AudioClip::Render() const {
  auto render = std::move(render_);
  render_ = nullptr;
  // For 100 stereo frames the clip holds 200 values: a render that gives 180 is filled up with 20
  // zeros, and one that gives 230 loses its last 30.
  data_ = render();
  // The clip promised its length before a sample was made: it keeps it.
  data_.resize(static_cast<size_t>(frames_) * static_cast<size_t>(channels_), 0);
}

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string name, std::string_view bytes,
                                                 std::string* error) {
  std::vector<int16_t> samples;
  int channels = 0;
  int rate = 0;
  bool ok = false;
  // Comes before decoding because both decoders pass the size on as an int.
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
    Fail(error, "audio clip '" + name + "': file too large");
    return nullptr;
  }
  // Bytes 4 to 7 of a RIFF file hold a size and are skipped, so 12 bytes are needed to see both
  // tags. The content decides, not the file's extension.
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
    ok = DecodeWav(name, bytes, samples, channels, rate, error);
  } else if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") {
    ok = DecodeOgg(name, bytes, samples, channels, rate, error);
  } else {
    Fail(error, "audio clip '" + name + "': neither a WAV nor an OGG file");
  }
  if (!ok) return nullptr;
  // The channels and rate come from the file's header, so they go through the same limits as
  // samples made in code.
  return FromSamples(std::move(name), std::move(samples), channels, rate, error);
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file,
                                               std::string* error) {
  std::string why;
  std::optional<std::string> bytes = ContentFile::Read(file, &why);
  if (!bytes) {
    Fail(error, "audio clip '" + file.string() + "': cannot be read (" + why + ")");
    return nullptr;
  }
  // The clip is named after the file without folder or extension, so sounds/boom.ogg becomes
  // "boom"; a read failure above names the full path instead.
  return FromMemory(file.stem().string(), *bytes, error);
}

void AudioClip::SetResolver(Resolver resolver) {
  TheResolver() = resolver;
}

// An empty path means no clip and gives null without a message. A missing resolver is logged,
// since the caller did ask for a sound.
std::shared_ptr<const AudioClip> AudioClip::Resolve(const std::string& path) {
  if (path.empty()) return nullptr;
  if (!TheResolver()) {
    Log::Warning("audio clip '", path, "' cannot be loaded: no clip loader is installed");
    return nullptr;
  }
  return TheResolver()(path);
}

}  // namespace rs
