#pragma once
// JsonValue<T>: a JSON text kept with its record type and parsed on first use (or at once),
// so remote texts that are never read cost nothing.
//
//   JsonValue<LevelPathList> levels(remoteText, builtInLevels, false);
//   for (const auto& level : levels.Value().levels) ...

#include <string>
#include <utility>

#include "game/persistence/json_helper.h"

namespace roadsquad {

template <class T>
class JsonValue {
 public:
  JsonValue(std::string jsonText, T defaultValueIn, bool isConvertOnStart)
      : json(std::move(jsonText)),
        currentValue(defaultValueIn),
        defaultValue(std::move(defaultValueIn)) {
    if (isConvertOnStart) Convert();
  }

  // The parsed record (the default when the text was empty or unreadable), parsed once.
  const T& Value() {
    if (!isJsonConverted) Convert();
    return currentValue;
  }

  std::string json;
  T currentValue;
  T defaultValue;
  bool isJsonConverted = false;

 private:
  void Convert() {
    currentValue = JsonHelper::GetFromJson(json, defaultValue);
    isJsonConverted = true;
  }
};

}  // namespace roadsquad
