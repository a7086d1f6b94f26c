#pragma once
// Small text helpers for the windows' designer-set labels: a label's format string holds
// "{0}" where the number goes ("LEVEL {0}", "{0}%").

#include <string>
#include <string_view>

namespace roadsquad {

// `format` with every "{0}" replaced by `value`; a format without "{0}" is returned as it is.
inline std::string FormatWithValue(std::string_view format, std::string_view value) {
  std::string result;
  result.reserve(format.size() + value.size());
  for (size_t i = 0; i < format.size();) {
    if (format.compare(i, 3, "{0}") == 0) {
      result.append(value);
      i += 3;
    } else {
      result.push_back(format[i++]);
    }
  }
  return result;
}

}  // namespace roadsquad
