#pragma once
// Texts the game's code puts on screen, in the player's language: a table key with the English
// text it stands for, used when a table lacks the key (a text never shows as its bare key).
//
//   label->SetText(LocalizedText("upgrade_level", "LEVEL {0}", std::to_string(level)));

#include <string>

namespace roadsquad {

std::string LocalizedText(const std::string& key, const std::string& english,
                          const std::string& value = "");

// The unit kind's and the parameter's names ("character_rocket_bomber", "parameter_health"),
// with the designers' display name as the English fallback.
std::string LocalizedCharacterName(int characterType, const std::string& english);
std::string LocalizedParameterName(int parameterType, const std::string& english);

}  // namespace roadsquad
