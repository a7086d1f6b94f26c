#pragma once
// Helpers shared by the fuzz targets: the input as text, split into a chooser byte and the rest.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace roadsquad::fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The first byte picks among `choices` variants of a target; the rest is the text.
struct Chosen {
  int choice = 0;
  std::string_view text;
};
inline Chosen Choose(const uint8_t* data, size_t size, int choices) {
  if (size == 0) return {};
  return {data[0] % choices, AsText(data + 1, size - 1)};
}

}  // namespace roadsquad::fuzz
