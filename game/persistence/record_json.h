#pragma once
// RecordJson: records to record text and back — how saved records and analytics payloads
// are written. Any type VisitField knows can be written: records with VisitFields, lists,
// ordered dictionaries (keys written bare when they are numbers), optional values, dates,
// strings, numbers, bools, characters and enumerations (as their numbers).
//
//   std::string text = RecordJson::Write(levelSavedInfo);
//   LevelSavedInfo back;
//   if (!RecordJson::Read(text, back)) { /* keep the default */ }
//
// Reading starts from a freshly built T, so fields the text lacks keep the constructor's
// values; a text that isn't JSON, or whose values don't fit the fields, reads as nothing
// (Read returns false and leaves `value` alone).

#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/field_visit.h"
#include "game/persistence/json_node.h"
#include "game/persistence/record_json_reader.h"
#include "game/persistence/record_json_writer.h"

namespace roadsquad::RecordJson {

template <class T>
std::string Write(const T& value) {
  T copy = value;  // visitors take fields by reference; the writer never changes them
  RecordJsonWriter writer;
  VisitField(writer, nullptr, copy);
  return writer.Text();
}

inline std::string Write(std::nullptr_t) {
  return "null";
}

template <class T>
bool Read(std::string_view text, T& value, std::string* error = nullptr) {
  auto root = JsonNode::Parse(text, error);
  if (!root) return false;
  if constexpr (!detail::IS_OPTIONAL<T>) {
    if (root->IsNull()) {
      if (error) *error = "the text is null";
      return false;
    }
  }
  RecordJsonReader reader(*root);
  T fresh{};
  VisitField(reader, nullptr, fresh);
  if (reader.failed()) {
    if (error) *error = reader.error();
    return false;
  }
  value = std::move(fresh);
  return true;
}

template <class T>
std::optional<T> Parse(std::string_view text, std::string* error = nullptr) {
  T value{};
  if (!Read(text, value, error)) return std::nullopt;
  return value;
}

}  // namespace roadsquad::RecordJson
