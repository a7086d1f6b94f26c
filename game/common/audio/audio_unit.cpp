/*
 * Turns a unit's path into a clip the first time it is asked for, and draws the random numbers for
 * pitches.
 */
#include "game/common/audio/audio_unit.h"

namespace roadsquad {
namespace {

// The part must not be empty: find would match it at the same place for ever.
void RemoveAll(std::string& text, std::string_view part) {
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
}

}  // namespace

float AudioRandomRange(float min, float max) {
  static uint32_t state = 0x9E3779B9u;
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // Both ends can be reached to within rounding; a unit of 0.5 between 0.9 and 1.1 gives 1.0.
  const float unit = static_cast<float>(state) / 4294967295.0f;
  return min + (max - min) * unit;
}

const std::shared_ptr<const rs::AudioClip>& AudioUnit::Clip() {
  if (!clip && !clipLoaded && !clipPath.empty()) clip = AudioLoader::LoadObject(clipPath);
  // Set even when nothing was found, so this unit tries a bad path once, not on each call.
  clipLoaded = true;
  return clip;
}

std::string AudioLoader::PrepareObjectPath(std::string path) {
  RemoveAll(path, CHUNK_PRE_PATH);
  RemoveAll(path, MP3_EXTENSION);
  RemoveAll(path, WAV_EXTENSION);
  return path;
}

std::shared_ptr<const rs::AudioClip> AudioLoader::LoadObject(const std::string& path) {
  return rs::AudioClip::Resolve(PrepareObjectPath(path));
}

}  // namespace roadsquad
