#pragma once
// Extensions: small helpers the whole game calls — name conversions used for analytics and
// save names (ToSnakeCase), forgiving number parsing, plane rotation, screen to viewport
// positions, and list helpers with random picks (through the seeded rs::Random, so a run
// with the same seed picks the same things).
//
//   Extensions::ToSnakeCase("RocketBomber");          // "rocket_bomber"
//   auto picks = Extensions::RandomValues(spawnPoints, 3, false);

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"

namespace roadsquad::Extensions {

// Text.

// "_" before every upper-case letter after the first character and before every digit that
// follows a non-digit, then all lower case: "Level12" -> "level_12". ASCII letters only.
std::string ToSnakeCase(std::string_view text);
// Split on "_", trim the pieces, drop empty ones, capitalise each and join: "rocket_bomber"
// -> "RocketBomber".
std::string ToPascalCase(std::string_view text);
// Nearest integer, ties to even (2.5 -> 2, 3.5 -> 4); clamped to the int range, NaN gives 0.
int ToInt(float value);
// The integer in the text (surrounding spaces and a sign allowed), 0 when it isn't one.
int ToInt(std::string_view text);
// The number in the text (invariant: point as decimal separator), 0 when it isn't one.
float ToFloat(std::string_view text);
inline bool IsNullOrEmpty(std::string_view text) {
  return text.empty();
}
inline bool IsNullOrEmpty(const std::string* text) {
  return !text || text->empty();
}
// The pieces between separators that parse as integers, in order; isAllSuccess is false when
// any piece did not (so an empty text gives nothing and false).
std::vector<int> TryGetNumbersByString(std::string_view text, char separator, bool& isAllSuccess);

// Geometry.

// Rotates v about the y axis by `angle` radians: (x cos a - z sin a, y, x sin a + z cos a).
rs::Vector3 RotatePointByYAxis(rs::Vector3 v, float angle);
// A screen position in pixels as a viewport position (0..1 on each axis).
rs::Vector2 ScreenToPoint(rs::Vector2 screenPoint, rs::Vector2 screenSize);

// Lists.

template <class Container, class Predicate>
bool Contains(const Container& list, Predicate predicate) {
  return std::any_of(std::begin(list), std::end(list), predicate);
}

// A uniformly random element, nothing for an empty list; removed from the list when asked.
template <class T>
std::optional<T> RandomValue(std::vector<T>& list, bool isNeedRemoveValue = false) {
  if (list.empty()) return std::nullopt;
  const int index = rs::Random::Range(0, static_cast<int>(list.size()));
  T value = list[index];
  if (isNeedRemoveValue) list.erase(list.begin() + index);
  return value;
}
template <class T>
std::optional<T> RandomValue(const std::vector<T>& list) {
  if (list.empty()) return std::nullopt;
  return list[rs::Random::Range(0, static_cast<int>(list.size()))];
}

namespace detail {
// Dictionary entries are picked as plain (key, value) pairs.
template <class V>
struct PickType {
  using type = V;
};
template <class K, class V>
struct PickType<std::pair<const K, V>> {
  using type = std::pair<K, V>;
};
}  // namespace detail

// Up to `count` random picks. Without repeats every pick leaves the pool, so a shorter list
// gives fewer picks. Works on any container (a dictionary gives key-value pairs).
template <class Container>
auto RandomValues(const Container& list, int count, bool isRepeatAvailable) {
  using Element = typename detail::PickType<std::remove_cvref_t<decltype(*std::begin(list))>>::type;
  std::vector<Element> pool(std::begin(list), std::end(list));
  std::vector<Element> picks;
  for (int i = 0; i < count && !pool.empty(); ++i) {
    const int index = rs::Random::Range(0, static_cast<int>(pool.size()));
    picks.push_back(pool[index]);
    if (!isRepeatAvailable) pool.erase(pool.begin() + index);
  }
  return picks;
}

// Shuffles in place (Fisher-Yates from the end).
template <class T>
void Shuffle(std::vector<T>& list) {
  for (int i = static_cast<int>(list.size()) - 1; i > 0; --i) {
    const int j = rs::Random::Range(0, i + 1);
    std::swap(list[i], list[j]);
  }
}

// A shuffled copy.
template <class T>
std::vector<T> MixValues(const std::vector<T>& list) {
  std::vector<T> mixed = list;
  Shuffle(mixed);
  return mixed;
}

// Removes the first occurrence of each excluded element; returns the ones removed, in order.
template <class T>
std::vector<T> RemoveSequence(std::vector<T>& list, const std::vector<T>& excluded) {
  std::vector<T> removed;
  for (const T& value : excluded) {
    auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) continue;
    removed.push_back(*found);
    list.erase(found);
  }
  return removed;
}

// Removes the last element; an empty list stays empty.
template <class T>
void RemoveLast(std::vector<T>& list) {
  if (!list.empty()) list.pop_back();
}

template <class T, class Source>
void AddRange(std::vector<T>& target, const Source& source) {
  target.insert(target.end(), std::begin(source), std::end(source));
}

template <class Container>
requires(!std::is_same_v<Container, char>) bool IsNullOrEmpty(const Container* list) {
  return !list || std::empty(*list);
}
template <class T>
bool IsNullOrEmpty(const std::vector<T>& list) {
  return list.empty();
}

namespace detail {
template <class T>
rs::GameObject* OwnerObject(T* element) {
  if (!element) return nullptr;
  if constexpr (std::is_base_of_v<rs::GameObject, T>)
    return element;
  else
    return element->gameObject();
}
template <class T>
rs::GameObject* OwnerObject(const rs::Ref<T>& element) {
  return OwnerObject(element.Get());
}
}  // namespace detail

// Destroys the object of every element, last to first, skipping missing ones, then empties
// the list. Elements are game objects or components, as pointers or Refs.
template <class T>
void DestroyAllFromScene(std::vector<T>& list) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    rs::GameObject* object = detail::OwnerObject(*it);
    if (object && !object->IsDestroyed()) rs::Destroy(object);
  }
  list.clear();
}

// Destroys the component's object when there is a component.
inline void DestroyOwnerObject(const rs::Component* component) {
  if (component && component->gameObject()) rs::Destroy(component->gameObject());
}

}  // namespace roadsquad::Extensions
