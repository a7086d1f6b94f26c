/*
 * Enters the button components and the localised labels in the component registry, all in one
 * call.
 */
#include "game/ui/buttons/button_components.h"

#include "engine/data/component_registry.h"
#include "game/ui/buttons/ads_image.h"
#include "game/ui/buttons/audio_settings_button.h"
#include "game/ui/buttons/change_image_button_component.h"
#include "game/ui/buttons/gdpr_settings_button.h"
#include "game/ui/buttons/social_network_button.h"
#include "game/ui/localization/localization_item_text.h"

namespace roadsquad {

void RegisterButtonComponents() {
  rs::ComponentRegistry::Register<ChangeImageButtonComponent>();
  rs::ComponentRegistry::Register<AdsImage>();
  rs::ComponentRegistry::Register<AudioSettingsButton>();
  rs::ComponentRegistry::Register<LanguageSettingsButton>();
  rs::ComponentRegistry::Register<SocialNetworkButton>();
  rs::ComponentRegistry::Register<GDPRSettingsButton>();
  rs::ComponentRegistry::Register<LocalizationItemRichText>();
  // Passes its name explicitly, where the calls above leave it to the registry; the string differs
  // from the type's name, so renaming the type does not change it.
  rs::ComponentRegistry::Register<UiLocalizationItemText>("LocalizationItemRichText");
}

}  // namespace roadsquad
