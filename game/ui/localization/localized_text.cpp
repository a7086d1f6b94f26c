/*
 * Looks texts up by key and falls back to the caller's English, handing `value` to whichever is
 * used. The two name functions first turn an enum value into a key.
 */
#include "game/ui/localization/localized_text.h"

#include "game/ads/quillo_controller.h"
#include "game/common/character_parameter_type.h"
#include "game/common/character_type.h"
#include "game/common/extensions.h"
#include "game/ui/windows/window_text.h"

namespace roadsquad {

std::string LocalizedText(const std::string& key, const std::string& english,
                          const std::string& value) {
  std::string text = QuilloController::GetLocalizedString(key, value);
  // Getting the key itself back counts as a missing entry.
  if (text == key) text = FormatWithValue(english, value);
  return text;
}

namespace {

template <class E>
std::string KeyFor(const char* prefix, int value) {
  const int count = static_cast<int>(rs::EnumNames<E>::count);
  // Keeps the index inside the names array; an out-of-range value yields the bare prefix, so the
  // name falls back to English unless the table has that key.
  if (value < 0 || value >= count) return prefix;
  return prefix + Extensions::ToSnakeCase(rs::EnumNames<E>::names[value]);
}

}  // namespace

std::string LocalizedCharacterName(int characterType, const std::string& english) {
  return LocalizedText(KeyFor<CharacterType>("character_", characterType), english);
}

std::string LocalizedParameterName(int parameterType, const std::string& english) {
  return LocalizedText(KeyFor<CharacterParameterType>("parameter_", parameterType), english);
}

}  // namespace roadsquad
