/*
 * Creates the splash screen as a child of this object on Awake; if its template is missing, an
 * error is logged and no splash appears.
 */
#include "game/flow/splash_screen_controller.h"

#include "engine/core/log.h"
#include "engine/data/instantiate.h"
#include "game/common/template_loader.h"

namespace roadsquad {

void SplashScreenController::Awake() {
  std::shared_ptr<rs::Template> splash =
      TemplateLoader::LoadObject<rs::Template>(SPLASH_SCREEN_PATH);
  if (!splash) {
    rs::Log::Error("SplashScreenController: no splash screen at '", SPLASH_SCREEN_PATH, "'");
    return;
  }
  rs::Instantiate(*splash, transform());
}

}  // namespace roadsquad
