/*
 * Connects audio to the data and resource systems: it registers the source component, a loader
 * that turns file contents into clips, and a resolver that sends clip paths back through that
 * loader.
 */
#include "engine/audio/audio_module.h"

#include "engine/audio/audio_score.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/resources.h"

namespace rs {

void RegisterAudioModule() {
  ComponentRegistry::Register<AudioSource>();
  Resources::RegisterLoader<AudioClip>(
      "AudioClip", {".wav", ".ogg", ".score"},
      [](const LoadedFile& file) -> std::shared_ptr<AudioClip> {
        std::string error;
        // Scores are notes the synthesiser plays once, at load.
        auto clip = file.extension == ".score"
                        ? AudioScore::Render(file.resourcePath, file.contents, &error)
                        : AudioClip::FromMemory(file.resourcePath, file.contents, &error);
        if (!clip) Log::Error(file.displayName, ": ", error);
        return clip;
      });
  // The lambda must stay without captures to convert to the plain function pointer Resolver.
  AudioClip::SetResolver([](const std::string& path) -> std::shared_ptr<const AudioClip> {
    return Resources::Load<AudioClip>(path);
  });
}

}  // namespace rs
