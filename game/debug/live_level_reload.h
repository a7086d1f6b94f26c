#pragma once
// LiveLevelReload (`roadsquad --watch`): when the content reloader has taken in changed
// templates (a level re-run through the level tools, a unit or window template edited), the
// current level is made again from them at the crowd's saved checkpoint, with the world as it
// was saved. Materials and settings the engine applies in place need nothing from here.

#include "engine/core/component.h"
#include "engine/watch/content_reloader.h"

namespace roadsquad {

class LiveLevelReload : public rs::Component {
  RS_COMPONENT(LiveLevelReload)

 public:
  // Starts it for the whole run (it outlives scene loads).
  static LiveLevelReload* StartForRun();

  // How many times the level was made again (tests, the log).
  int RecreatedLevels() const { return recreatedLevels; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ContentReloader_OnReloaded(const rs::ContentChange& change);

  int recreatedLevels = 0;
};

}  // namespace roadsquad
