#pragma once
// ContentReloader (`roadsquad --watch`): live content reload for the team. It watches the
// content folder (ContentWatcher), and when files have changed and a quarter of a second has
// passed without more changes (a tool writes several files), it checks the whole content with
// the validator:
//   - with errors, it keeps everything as it is, logs each error and shows them on screen in a
//     red panel at the top (which takes no touches) until a later change fixes them;
//   - without, it forgets the cached assets, applies a changed material in place (renderers
//     that hold it show the change), the project settings (physics layers), the localisation
//     tables and the default remote configuration, then raises OnReloaded so the game can
//     re-create what it built from changed templates (the current level, at its checkpoint).
// Scenes load their new file the next time they load.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event.h"
#include "engine/data/content_error.h"

namespace rs {

// What a reload brought, by kind.
struct ContentChange {
  std::vector<std::string> files;      // relative to the content folder
  std::vector<std::string> templates;  // resource paths of changed templates and levels
  std::vector<std::string> materials;  // resource paths of materials applied in place
  bool settings = false;               // project_settings.json
  bool localization = false;
  bool remoteConfig = false;
  bool scenes = false;
};

class ContentReloader : public EngineSystem {
 public:
  static constexpr float QUIET_SECONDS = 0.25f;

  // Starts watching the content folder; false (with `error`) when it cannot be watched.
  static bool Start(const std::filesystem::path& contentDir, std::string* error);
  static void Stop();
  static bool IsWatching();
  // The errors of the last check; empty while the content is sound.
  static const std::vector<ContentError>& Errors();

  static inline Event<const ContentChange&> OnReloaded;

  const char* Name() const override { return "ContentReloader"; }
  void EarlyFrame() override;
  void OnReset() override;
};

}  // namespace rs
