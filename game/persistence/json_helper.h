#pragma once
// JsonHelper: reads small plain records from outside JSON (the remotely configured level
// list, chunk path lists) with a fallback: an empty or unreadable text gives the caller's
// default, and development builds log which record it was meant for.
//
//   LevelPathList levels = JsonHelper::GetFromJson(remoteText, builtInLevels);

#include <string>
#include <string_view>

#include "game/common/custom_debug.h"
#include "game/persistence/record_json.h"
#include "game/persistence/record_type_name.h"

namespace roadsquad::JsonHelper {

template <class T>
T GetFromJson(std::string_view value, const T& defaultValue) {
  if (value.empty()) return defaultValue;
  T result{};
  std::string error;
  if (!RecordJson::Read(value, result, &error)) {
    CustomDebug::Log(RecordTypeName<T>(), " have error json info");
    return defaultValue;
  }
  return result;
}

}  // namespace roadsquad::JsonHelper
