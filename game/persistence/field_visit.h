/*
 * VisitField picks a helper from the field's type at compile time, and the helpers for containers,
 * records and optionals call back into it, so nested shapes unwind until plain fields reach the
 * visitor. One path serves both directions, with v.Assigns() telling a read from a write. Some
 * helpers use dynamic_cast to find a RecordFieldVisitor, which takes wide numbers, tells absent
 * from null and accepts failure reports; other visitors get a narrower substitute. A Begin call
 * that returns false ends the visit of that field, without the matching End call.
 */
#pragma once
// VisitField: the one way records list their fields. It hands plain fields to the visitor
// and walks the shapes the engine's FieldVisitor has no slot for — ordered dictionaries,
// dictionaries with dictionary values, optional (absent) values, dates, wide integers and
// doubles — so a record's VisitFields serves the record texts and the data loader alike.
//
//   void LevelSavedInfo::VisitFields(rs::FieldVisitor& v) {
//     VisitField(v, "levelName", levelName);
//     VisitField(v, "gateResources", gateResources);  // OrderedDictionary<int,
//     OrderedDictionary<ResourceType, int>>
//   }
//
// Reading a list, dictionary or record that the data holds replaces the old contents with
// freshly built elements; a missing or null one keeps what the field had.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/field_visitor.h"
#include "game/persistence/date_time.h"
#include "game/persistence/ordered_dictionary.h"
#include "game/persistence/record_field_visitor.h"

namespace roadsquad {

namespace detail {
template <class T>
inline constexpr bool IS_OPTIONAL = false;
template <class T>
inline constexpr bool IS_OPTIONAL<std::optional<T>> = true;
template <class T>
inline constexpr bool IS_VECTOR = false;
template <class T, class A>
inline constexpr bool IS_VECTOR<std::vector<T, A>> = true;
template <class T>
inline constexpr bool IS_DICTIONARY = false;
template <class K, class V>
inline constexpr bool IS_DICTIONARY<OrderedDictionary<K, V>> = true;
template <class K, class V, class C, class A>
inline constexpr bool IS_DICTIONARY<std::map<K, V, C, A>> = true;
// Integers that need VisitWideInteger, such as short, unsigned and int64_t. An int goes to the
// visitor directly, and char and char16_t are handled as characters.
template <class T>
inline constexpr bool IS_WIDE_INTEGER =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, int> &&
    !std::is_same_v<T, char> && !std::is_same_v<T, char16_t>;
}  // namespace detail

// Declared ahead because the helpers below call it for their contents. For an int element,
// argument-dependent lookup searches only the visitor's namespace, so a later declaration would
// not be found.
template <class T>
void VisitField(rs::FieldVisitor& v, const char* name, T& value);

namespace detail {

// Each entry travels as a nameless record with the fields "key" and "value", so keys needn't be
// strings and the entries keep the dictionary's own iteration order.
template <class Dictionary>
void VisitDictionary(rs::FieldVisitor& v, const char* name, Dictionary& dictionary) {
  using K = typename Dictionary::key_type;
  using V = typename Dictionary::mapped_type;
  size_t count = dictionary.size();
  if (!v.BeginDictionary(name, count)) return;
  if (!v.Assigns()) {
    for (auto& [key, entry] : dictionary) {
      // VisitField takes a mutable reference while a dictionary's keys may be const, as those of
      // std::map are, hence the copy.
      K k = key;
      v.BeginRecord(nullptr);
      VisitField(v, "key", k);
      VisitField(v, "value", entry);
      v.EndRecord();
    }
  } else {
    // Cleared only once BeginDictionary has accepted, so a refused dictionary keeps its entries.
    // From here `count` is the number of entries in the data, no longer the old size.
    dictionary.clear();
    for (size_t i = 0; i < count; ++i) {
      K key{};
      V entry{};
      v.BeginRecord(nullptr);
      VisitField(v, "key", key);
      VisitField(v, "value", entry);
      v.EndRecord();
      dictionary[key] = std::move(entry);  // a repeated key keeps the last value
    }
  }
  v.EndDictionary();
}

template <class T>
void VisitList(rs::FieldVisitor& v, const char* name, std::vector<T>& list) {
  static_assert(!std::is_same_v<T, bool>,
                "std::vector<bool> has no element references; use a record");
  size_t count = list.size();
  if (!v.BeginList(name, count)) return;
  if (v.Assigns()) {
    // Clearing before resizing makes every element new. With resize alone the old elements would
    // survive, and a field missing from the data would keep its earlier value.
    list.clear();
    list.resize(count);
  }
  for (auto& element : list) VisitField(v, nullptr, element);
  v.EndList();
}

template <class T>
void VisitRecord(rs::FieldVisitor& v, const char* name, T& record) {
  if (!v.BeginRecord(name)) return;
  if (v.Assigns()) {
    // Fields that the data leaves out end up with T's own defaults rather than what `record` held
    // before.
    T fresh{};
    fresh.VisitFields(v);
    record = std::move(fresh);
  } else {
    record.VisitFields(v);
  }
  v.EndRecord();
}

void VisitDate(rs::FieldVisitor& v, const char* name, DateTime& date);

// When writing, an empty optional is reported through FieldAbsent to a RecordFieldVisitor, and
// other visitors get no call at all. When reading, the way to learn whether a value is there
// depends on the visitor, and so do the branches below.
template <class T>
void VisitOptional(rs::FieldVisitor& v, const char* name, std::optional<T>& value) {
  auto* record = dynamic_cast<RecordFieldVisitor*>(&v);
  if (!v.Assigns()) {
    if (value)
      VisitField(v, name, *value);
    else if (record)
      record->FieldAbsent(name);
    return;
  }
  if (record) {
    // Absent and null differ: a missing field keeps the current value, while an explicit null
    // empties the optional.
    switch (record->Peek(name)) {
      case RecordFieldVisitor::Presence::Absent:
        return;
      case RecordFieldVisitor::Presence::Null:
        record->SkipValue(name);
        value.reset();
        return;
      case RecordFieldVisitor::Presence::Value:
        break;
    }
    T fresh{};
    VisitField(v, name, fresh);
    value = std::move(fresh);
    return;
  }
  // Other loaders say whether a list or record is there only by starting it.
  if constexpr (IS_VECTOR<T>) {
    // BeginList sets the count, and the new list is built aside, so `value` is replaced only after
    // the list has been closed.
    size_t count = 0;
    if (!v.BeginList(name, count)) return;
    T list(count);
    for (auto& element : list) VisitField(v, nullptr, element);
    v.EndList();
    value = std::move(list);
  } else if constexpr (rs::VisitableRecord<T>) {
    if (!v.BeginRecord(name)) return;
    T fresh{};
    fresh.VisitFields(v);
    v.EndRecord();
    value = std::move(fresh);
  } else {
    // Starts from the value already held, so it survives if the visitor leaves the field alone.
    // The optional holds a value afterwards in either case.
    T fresh = value ? *value : T{};
    VisitField(v, name, fresh);
    value = std::move(fresh);
  }
}

// A RecordFieldVisitor carries the number in 64 bits, and the value is then checked against T's
// own range before it is stored.
template <class T>
void VisitWideInteger(rs::FieldVisitor& v, const char* name, T& value) {
  auto* record = dynamic_cast<RecordFieldVisitor*>(&v);
  if (!record) {
    // Other visitors carry 32-bit ints only: the value is clamped into that range.
    int narrow = 0;
    // The clamp is done in 64 bits before narrowing: 5,000,000,000 is passed on as 2,147,483,647
    // instead of losing its upper bits. Unsigned values need only the upper bound.
    if constexpr (std::is_signed_v<T>)
      narrow = static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
    else
      narrow =
          static_cast<int>(std::min<unsigned long long>(value, std::numeric_limits<int>::max()));
    v.Field(name, narrow);
    if (v.Assigns()) value = static_cast<T>(narrow);
    return;
  }
  if constexpr (std::is_signed_v<T>) {
    int64_t wide = value;
    record->FieldInt64(name, wide);
    if (!v.Assigns()) return;
    // An out-of-range number fails the record and leaves the field as it was: 40000 read into a
    // 16-bit short is refused, not wrapped to a negative number.
    if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
      record->Fail(std::string(name ? name : "a value") + " is out of range");
    else
      value = static_cast<T>(wide);
  } else {
    uint64_t wide = value;
    record->FieldUInt64(name, wide);
    if (!v.Assigns()) return;
    if (wide > std::numeric_limits<T>::max())
      record->Fail(std::string(name ? name : "a value") + " is out of range");
    else
      value = static_cast<T>(wide);
  }
}

template <class T>
void VisitCharacter(rs::FieldVisitor& v, const char* name, T& value) {
  auto* record = dynamic_cast<RecordFieldVisitor*>(&v);
  // Going through the unsigned type first stops sign extension where char is signed: the byte 0xE9
  // becomes 0x00E9, not 0xFFE9, which the one-byte check below would refuse on the way back.
  char16_t unit = static_cast<char16_t>(static_cast<std::make_unsigned_t<T>>(value));
  if (record) {
    record->FieldChar(name, unit);
    if (!v.Assigns()) return;
    if (std::is_same_v<T, char> && unit > 0xFF)
      record->Fail(std::string(name ? name : "a value") + " is not a one-byte character");
    else
      value = static_cast<T>(unit);
    return;
  }
  std::string text(1, static_cast<char>(unit));
  v.Field(name, text);
  // Only the first byte of the text counts, and an empty text leaves the character unchanged.
  if (v.Assigns() && !text.empty()) value = static_cast<T>(static_cast<unsigned char>(text[0]));
}

template <class T>
void VisitDouble(rs::FieldVisitor& v, const char* name, T& value) {
  auto* record = dynamic_cast<RecordFieldVisitor*>(&v);
  if (record) {
    double wide = static_cast<double>(value);
    record->FieldDouble(name, wide);
    if (v.Assigns()) value = static_cast<T>(wide);
    return;
  }
  // Other visitors carry 32-bit floats, so a double keeps only about seven significant digits
  // through them. The rounded number is stored back only on reading; a write leaves the field
  // exact.
  float narrow = static_cast<float>(value);
  v.Field(name, narrow);
  if (v.Assigns()) value = narrow;
}

}  // namespace detail

template <class T>
void VisitField(rs::FieldVisitor& v, const char* name, T& value) {
  // The first matching branch wins and the others are not compiled for that T, so each helper is
  // instantiated only for types it can handle. A type that reaches the last branch must be one
  // FieldVisitor::Field accepts, or the build fails.
  if constexpr (std::is_same_v<T, DateTime>)
    detail::VisitDate(v, name, value);
  else if constexpr (detail::IS_OPTIONAL<T>)
    detail::VisitOptional(v, name, value);
  else if constexpr (detail::IS_DICTIONARY<T>)
    detail::VisitDictionary(v, name, value);
  else if constexpr (detail::IS_VECTOR<T>)
    detail::VisitList(v, name, value);
  else if constexpr (rs::VisitableRecord<T>)
    detail::VisitRecord(v, name, value);
  else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, char16_t>)
    detail::VisitCharacter(v, name, value);
  else if constexpr (detail::IS_WIDE_INTEGER<T>)
    detail::VisitWideInteger(v, name, value);
  else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, long double>)
    detail::VisitDouble(v, name, value);
  else
    v.Field(name, value);  // bool, int, float, string, enums, vectors, colours, links
}

}  // namespace roadsquad
